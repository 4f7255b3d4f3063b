// The inspection commands over the registered bindings.

#include "ws/Bindings.h"

#include "soap/Envelope.h"
#include "soap/Inspect.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct InspectRun
{
    // Takes just two values: 0 with the printed text in out, or 1 with the error's text in out.
    int code;
    QString out;
};

// What one inspection printed (code 0), or the reason it refused (code 1).
template <typename Print> InspectRun inspect(Print print)
{
    // Runs before each inspection, so a test needs no fixture and works on its own or in any
    // order. Repeating it is harmless, because a second registration in the same process adds no
    // entries to the registries.
    ws::registerAllBindings();
    QString out;
    // The stream writes into out by pointer, so out is declared first and outlives it.
    QTextStream o(&out);
    try {
        print(o);
    } catch (const soap::Error& e) {
        // Text printed before the throw is dropped, so a caller sees either a full listing or a
        // reason, not a mix. Exceptions of other types pass through and fail the test.
        return {1, QString::fromUtf8(e.what())};
    }
    // Text still held by the stream has to reach out before out is copied into the result.
    o.flush();
    return {0, out};
}

InspectRun contracts()
{
    return inspect([](QTextStream& o) { soap::printContracts(o); });
}
InspectRun operations(const QString& contract)
{
    return inspect([&](QTextStream& o) { soap::printOperations(contract, o); });
}
InspectRun describe(const QString& contract, const QString& operation)
{
    return inspect([&](QTextStream& o) { soap::printOperation(contract, operation, o); });
}
InspectRun types(const QString& ns)
{
    return inspect([&](QTextStream& o) { soap::printTypes(ns, o); });
}
InspectRun envelope(const QString& contract, const QString& operation)
{
    return inspect([&](QTextStream& o) { soap::printExampleEnvelope(contract, operation, o); });
}

TEST(Inspect, ListsContractsOperationsAndTypes)
{
    InspectRun r = contracts();
    EXPECT_EQ(r.code, 0);
    // Each contract takes one line ending in a newline, so counting newlines counts contracts. The
    // fields of a line are separated by tabs: name, unit, number of operations.
    EXPECT_EQ(r.out.count('\n'), 5);
    EXPECT_TRUE(r.out.startsWith("ATMWebSvrPortType\tU_AverbacaoSeguroATM\t7 operations"));

    r = operations("IMDFe");
    EXPECT_EQ(r.code, 0);
    // One line per operation, so this count has to match the 11 that RegistryCountsTest expects
    // for IMDFe.
    EXPECT_EQ(r.out.count('\n'), 11);
    EXPECT_TRUE(r.out.contains("EnviarArquivoXMLMDFe(arquivo: StreamBody) -> RetornoOfstring"));

    r = types("Dominio.ObjetosDeValor.Embarcador.Documentos");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("complex\t{http://schemas.datacontract.org/2004/07/"
                               "Dominio.ObjetosDeValor.Embarcador.Documentos}Protocolos\t1 members"));
    EXPECT_EQ(r.out.count('\n'), 4);
    // The tail of a namespace is enough to select it: "Embarcador.Documentos" prints the same four
    // lines as the longer name above.
    EXPECT_EQ(types("Embarcador.Documentos").out, r.out); // short form
    EXPECT_EQ(types("arrays").out.count('\n'), 3);
}

TEST(Inspect, DescribesTheRegisteredSettings)
{
    InspectRun r = describe("ICTe", "VerificarSituacaoCTe");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("SOAPAction: http://tempuri.org/ICTe/VerificarSituacaoCTe"));
    EXPECT_TRUE(r.out.contains("[ReturnName=\"VerificarSituacaoCTeResult\"], flags 5 (optional, nillable)"));
    EXPECT_TRUE(r.out.contains("ArrayItemName=\"string\"]"));
}

TEST(Inspect, WritesAnExampleEnvelope)
{
    InspectRun r = envelope("ICargas", "AtualizarPedido");
    EXPECT_EQ(r.code, 0);
    // Standard output holds the XML document and nothing else.
    EXPECT_TRUE(r.out.startsWith("<?xml"));
    // atEnd also turns true on a parse error, so the loop stops on malformed text too, and
    // hasError afterwards tells the two endings apart.
    QXmlStreamReader xml(r.out.trimmed());
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(r.out.contains("protocoloCarga"));
}

TEST(Inspect, RefusesNamesTheRegistriesDoNotHold)
{
    const struct
    {
        // The inspections run while the array is being filled, and the loop below just compares
        // stored results. For INope with operation Nope the contract is looked up first, so the
        // reason names the contract and not the operation.
        InspectRun run;
        const char* reason;
    } cases[] = {
        {operations("INope"), "unknown contract INope"},
        {describe("ICTe", "Nope"), "contract ICTe has no operation Nope"},
        {describe("INope", "Nope"), "unknown contract INope"},
        {envelope("ICTe", "Nope"), "contract ICTe has no operation Nope"},
        {types("nowhere"), "no types in namespace nowhere"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run.code, 1) << c.reason;
        EXPECT_EQ(c.run.out, QString::fromUtf8(c.reason));
    }
}

} // namespace
