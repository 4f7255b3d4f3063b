// What the binding units register at start-up, read back from the registries.

#include "ws/Bindings.h"

#include "soap/InvokableRegistry.h"
#include "soap/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

class Registered : public ::testing::Test
{
  protected:
    // Runs once before the first test of the suite. The registries belong to the process, so the
    // tests read the same content and must not change it.
    static void SetUpTestSuite() { ws::registerAllBindings(); }
};

TEST_F(Registered, HoldsTheOperationsOfEveryContractInStartUpOrder)
{
    const auto& ifs = soap::InvRegistry().interfaces();
    struct Expected
    {
        const char* contract;
        const char* unit;
        int operations;
    };
    // The rows are in registration order, because the loop compares them with the registry by
    // index.
    const Expected expected[] = {{"ATMWebSvrPortType", "U_AverbacaoSeguroATM", 7},
                                 {"ICTe", "WSCTe", 42},
                                 {"IMDFe", "WSMDFe", 11},
                                 {"INFe", "WSNFe", 34},
                                 {"ICargas", "WSCargas", 101}};
    // Asserted, not just expected, because the loop indexes five entries and would read past the
    // end of a shorter list.
    ASSERT_EQ(ifs.size(), 5);
    // Sums the contracts after the first one, the insurance contract: 42 + 11 + 34 + 101 = 188.
    int freight = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ifs[i].name, expected[i].contract);
        EXPECT_EQ(ifs[i].unit, expected[i].unit);
        EXPECT_EQ(ifs[i].methods.size(), expected[i].operations) << expected[i].contract;
        if (i > 0)
            freight += int(ifs[i].methods.size());
    }
    EXPECT_EQ(freight, 188);
}

TEST_F(Registered, HoldsTheCatalogueTotals)
{
    // Without a unit name the counts cover the whole registry. They are smaller than the sums of
    // the per-unit counts in the next test (234 + 119 + 47 + 87 = 487 complex types against 295
    // here), because a type used by several units counts once here but once in each of those units
    // there.
    const auto c = soap::RemClassRegistry().counts();
    EXPECT_EQ(c.complexTypes, 295);
    EXPECT_EQ(c.members, 2539);
    EXPECT_EQ(c.enumerations, 105);
    EXPECT_EQ(c.enumValues, 739);
    EXPECT_EQ(c.arrays, 109);
    EXPECT_EQ(soap::RemClassRegistry().externalPropNames().size(), 223);
}

TEST_F(Registered, HoldsEachUnitsTypes)
{
    struct Expected
    {
        const char* unit;
        int complexTypes, enums, arrays;
    };
    for (const Expected& e : {Expected{"WSCargas", 234, 91, 89}, Expected{"WSCTe", 119, 62, 49},
                              Expected{"WSMDFe", 47, 32, 17}, Expected{"WSNFe", 87, 50, 30}}) {
        const auto c = soap::RemClassRegistry().counts(e.unit);
        EXPECT_EQ(c.complexTypes, e.complexTypes) << e.unit;
        EXPECT_EQ(c.enumerations, e.enums) << e.unit;
        EXPECT_EQ(c.arrays, e.arrays) << e.unit;
    }
    // The insurance contract registers no types.
    EXPECT_EQ(soap::RemClassRegistry().counts("U_AverbacaoSeguroATM").complexTypes, 0);
}

TEST_F(Registered, RunsEachUnitOncePerProcess)
{
    // The suite set-up has already registered everything, so these sizes are the full ones and the
    // call below is a repeat that must leave them unchanged.
    const auto classes = soap::RemClassRegistry().classRegistrations().size();
    const auto infos = soap::RemClassRegistry().infoRegistrations().size();
    ws::registerAllBindings();
    EXPECT_EQ(soap::InvRegistry().interfaces().size(), 5);
    EXPECT_EQ(soap::RemClassRegistry().classRegistrations().size(), classes);
    EXPECT_EQ(soap::RemClassRegistry().infoRegistrations().size(), infos);
}

TEST_F(Registered, NumbersClassNamesThatClashWithinAUnit)
{
    const QString ecte = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe";
    const QString wcte = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe";
    // Collects the class names that share the XML name CTe within one unit, in registration order,
    // each tagged with its namespace: E or W for the two above, "?" for any other, which would
    // fail the comparison.
    QStringList cteNames;
    for (const auto& r : soap::RemClassRegistry().classRegistrations())
        if (r.unit == "WSCTe" && r.xmlName == "CTe")
            cteNames << r.className + "@" + (r.ns == ecte ? "E" : r.ns == wcte ? "W" : "?");
    // Two namespaces with two classes each need four distinct names, so the numbers run up to 4.
    // The order of the list is part of the check.
    EXPECT_EQ(cteNames, QStringList({"CTe3@E", "CTe@E", "CTe4@W", "CTe2@W"}));

    // Stays null when nothing matches, and the assertion below then stops the test before the
    // pointer is used. With several matches the last one wins.
    const soap::XSInfoRegistration* unidade = nullptr;
    for (const auto& r : soap::RemClassRegistry().infoRegistrations())
        if (r.unit == "WSCTe" && r.xmlName == "UnidadeMedida")
            unidade = &r;
    ASSERT_NE(unidade, nullptr);
    // The number goes into the class name alone; the entry was found by its unchanged XML name,
    // UnidadeMedida.
    EXPECT_EQ(unidade->typeName, "UnidadeMedida2");
    EXPECT_EQ(unidade->ns, "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores");

    // Without a clash: element class under the XML name, type class numbered 2.
    QStringList cargaNames;
    for (const auto& r : soap::RemClassRegistry().classRegistrations())
        if (r.unit == "WSCargas" && r.xmlName == "CargaIntegracao")
            cargaNames << r.className;
    EXPECT_EQ(cargaNames, QStringList({"CargaIntegracao2", "CargaIntegracao"}));
}

} // namespace
