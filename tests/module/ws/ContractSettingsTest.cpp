// Contract, operation and parameter settings as the units register them.

#include "ws/Bindings.h"

#include "soap/Error.h"
#include "soap/InvokableRegistry.h"

#include <gtest/gtest.h>

namespace {

// Compared character by character with the registered values, so the closing slash of the first
// one matters: contract names are appended straight to it.
const QString kTempuri = "http://tempuri.org/";
const QString kSgt = "http://schemas.datacontract.org/2004/07/SGT.WebService";
const QString kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
const QString kMessage = "http://schemas.microsoft.com/Message";
const QString kEnumeradores =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores";
const QString kWsCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

// The bindings are registered once for the suite, before its first test. The tests only read the
// registry, so they can run in any order.
class Settings : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { ws::registerAllBindings(); }
};

// The four freight contracts differ only in the name inside their action template. The insurance
// contract has its own namespace, encoding and separator, and default options instead of document
// style.
TEST_F(Settings, ContractSettings)
{
    for (const char* name : {"ICargas", "ICTe", "IMDFe", "INFe"}) {
        const soap::InterfaceEntry* e = soap::InvRegistry().findInterface(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->ns, kTempuri);
        EXPECT_EQ(e->wsdlEncoding, "utf-8");
        EXPECT_EQ(e->soapActionTemplate, kTempuri + name + "/%operationName%");
        EXPECT_EQ(e->invokeOptions, soap::ioDocument);
    }
    const soap::InterfaceEntry* atm = soap::InvRegistry().findInterface("ATMWebSvrPortType");
    ASSERT_NE(atm, nullptr);
    EXPECT_EQ(atm->ns, "urn:ATMWebSvr");
    EXPECT_EQ(atm->wsdlEncoding, "ISO-8859-1");
    EXPECT_EQ(atm->soapActionTemplate, "urn:ATMWebSvr#%operationName%");
    EXPECT_EQ(atm->invokeOptions, soap::ioDefault);
    // No operation of this contract has settings of its own, yet binding still finds them, as
    // SoapActionReplacesTheOperationName shows with averbaCTe.
    for (const auto& m : atm->methods) {
        EXPECT_FALSE(m.registered) << m.name.toStdString();
        EXPECT_TRUE(m.params.isEmpty());
    }
}

// The result name is the operation name plus "Result": BuscarCTes returns BuscarCTesResult. An
// operation added without these settings fails here, since the loop goes through all the
// registered methods.
TEST_F(Settings, EveryFreightOperationReturnsANamedNillableResultInSgtWebService)
{
    for (const char* name : {"ICargas", "ICTe", "IMDFe", "INFe"}) {
        for (const auto& m : soap::InvRegistry().findInterface(name)->methods) {
            const QString ret = m.name + "Result";
            EXPECT_TRUE(m.registered);
            EXPECT_TRUE(m.externalName.isEmpty());
            EXPECT_EQ(m.settingsText, "[ReturnName=\"" + ret + "\"]");
            EXPECT_EQ(m.flags, 5u);
            // The return element is stored among the parameters, under its own name, and is looked
            // up like one of them.
            const soap::ParamInfo* r = soap::InvRegistry().findParamInfo(name, m.name, ret);
            ASSERT_NE(r, nullptr) << m.name.toStdString();
            EXPECT_EQ(r->settingsText, "[Namespace=\"" + kSgt + "\"]");
            EXPECT_EQ(r->flags, unsigned(soap::IS_NLBL));
            EXPECT_EQ(m.params.last().name, ret) << "the return element is registered last";
        }
    }
}

// The settings follow the kind of parameter. Text is nillable and has no namespace, objects and
// arrays carry a namespace, arrays also name their item element, and the enumeration has a
// namespace but is not nillable.
TEST_F(Settings, ParameterSettingsByKind)
{
    // When registered is false the lookup has to return null, and settings and flags are not
    // compared.
    struct Case
    {
        const char* contract;
        const char* op;
        const char* param;
        bool registered;
        QString settings;
        unsigned flags;
    };
    // The same parameter name can differ between operations: faixaInicial has an entry in
    // AtualizarFaixaTemperatura and none in CriarFaixaTemperatura. Look entries up by contract,
    // operation and parameter together.
    const Case cases[] = {
        {"ICTe", "BuscarCTesTk", "token", true, "", soap::IS_NLBL}, // text
        {"ICTe", "BuscarCTes", "inicio", false, "", 0},             // plain int
        {"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", true, "", soap::IS_NLBL},
        {"ICargas", "AtualizarFaixaTemperatura", "faixaFinal", true, "", soap::IS_NLBL},
        {"ICargas", "CriarFaixaTemperatura", "faixaInicial", false, "", 0}, // the twin: plain
        {"ICargas", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true, "",
         soap::IS_NLBL},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", true, "", soap::IS_NLBL},
        {"INFe", "EnviarImagemCanhoto", "numeroNota", false, "", 0},
        {"ICargas", "AtualizarPedido", "dadosIntegracao", true, "[Namespace=\"" + kWsCarga + "\"]",
         soap::IS_NLBL},
        {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", true, "[Namespace=\"" + kEnumeradores + "\"]", 0},
        {"ICTe", "VerificarSituacaoCTe", "chavesCTe", true,
         "[Namespace=\"" + kArrays + "\", ArrayItemName=\"string\"]", soap::IS_NLBL},
        {"ICargas", "AgruparCargas", "ProtocoloCargas", true,
         "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", soap::IS_NLBL},
        {"ICargas", "VincularCargas", "protocolos", true,
         "[Namespace=\"" + kWsCarga + "\", ArrayItemName=\"Protocolos\"]", soap::IS_NLBL},
        {"ICTe", "EnviarArquivoXMLCTe", "arquivo", true, "[Namespace=\"" + kMessage + "\"]", 0},
    };
    for (const Case& c : cases) {
        const soap::ParamInfo* p = soap::InvRegistry().findParamInfo(c.contract, c.op, c.param);
        // Presence is compared first. A missing entry then ends the case, since there is nothing
        // to read the settings from.
        EXPECT_EQ(p != nullptr, c.registered) << c.op << "." << c.param;
        if (!p)
            continue;
        EXPECT_EQ(p->settingsText, c.settings) << c.op << "." << c.param;
        EXPECT_EQ(p->flags, c.flags) << c.op << "." << c.param;
    }
}

// The action comes from the contract's template with %operationName% replaced, so the separator is
// a slash for the freight contract and # for the insurance one.
TEST_F(Settings, SoapActionReplacesTheOperationName)
{
    EXPECT_EQ(soap::InvRegistry().binding("ICTe", "BuscarCTes").soapAction,
              "http://tempuri.org/ICTe/BuscarCTes");
    EXPECT_EQ(soap::InvRegistry().binding("ATMWebSvrPortType", "averbaCTe").soapAction,
              "urn:ATMWebSvr#averbaCTe");
}

// The operation element is in the contract's namespace but its result is not, so a reader that
// uses one namespace for both would not find the result.
TEST_F(Settings, ReturnElementIsLookedUpInSgtWebService)
{
    const auto b = soap::InvRegistry().binding("ICargas", "AdicionarCarga");
    EXPECT_EQ(b.result.name, "AdicionarCargaResult");
    EXPECT_EQ(b.result.ns, kSgt);
    EXPECT_EQ(QString(b.result.type.name), "RetornoOfProtocolosVQbIXuKl");
}

// An unknown operation or contract is an error, while an unknown parameter gives null. Null is
// also the normal answer for a plain parameter without settings, so it cannot be told from a
// misspelt name.
TEST_F(Settings, UnknownNamesAreRejected)
{
    EXPECT_THROW(soap::InvRegistry().binding("ICTe", "NoSuchOperation"), soap::Error);
    EXPECT_THROW(soap::InvRegistry().binding("INoSuchContract", "BuscarCTes"), soap::Error);
    EXPECT_EQ(soap::InvRegistry().findParamInfo("ICTe", "BuscarCTes", "nope"), nullptr);
}

} // namespace
