// The inspection commands over the registered bindings.

#include "ws/Bindings.h"

#include "soap/Inspect.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct InspectRun
{
    int code;
    QString out, err;
};

InspectRun inspect(const QStringList& args)
{
    ws::registerAllBindings();
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = soap::runInspectCommand(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

TEST(Inspect, ListsContractsOperationsAndTypes)
{
    InspectRun r = inspect({"contracts"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.count('\n'), 5);
    EXPECT_TRUE(r.out.startsWith("ATMWebSvrPortType\tU_AverbacaoSeguroATM\t7 operations"));

    r = inspect({"operations", "IMDFe"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.count('\n'), 11);
    EXPECT_TRUE(r.out.contains("EnviarArquivoXMLMDFe(arquivo: StreamBody) -> RetornoOfstring"));

    r = inspect({"types", "--namespace", "Dominio.ObjetosDeValor.Embarcador.Documentos"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("complex\t{http://schemas.datacontract.org/2004/07/"
                               "Dominio.ObjetosDeValor.Embarcador.Documentos}Protocolos\t1 members"));
    EXPECT_EQ(r.out.count('\n'), 4);
    EXPECT_EQ(inspect({"types", "--namespace", "Embarcador.Documentos"}).out, r.out); // short form
    EXPECT_EQ(inspect({"types", "--namespace", "arrays"}).out.count('\n'), 3);
}

TEST(Inspect, DescribesTheRegisteredSettings)
{
    InspectRun r = inspect({"describe", "ICTe", "VerificarSituacaoCTe"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("SOAPAction: http://tempuri.org/ICTe/VerificarSituacaoCTe"));
    EXPECT_TRUE(r.out.contains("[ReturnName=\"VerificarSituacaoCTeResult\"], flags 5 (optional, nillable)"));
    EXPECT_TRUE(r.out.contains("ArrayItemName=\"string\"]"));
}

TEST(Inspect, WritesAnExampleEnvelope)
{
    InspectRun r = inspect({"envelope", "ICargas", "AtualizarPedido"});
    EXPECT_EQ(r.code, 0);
    // Standard output holds the XML document and nothing else.
    EXPECT_TRUE(r.out.startsWith("<?xml"));
    QXmlStreamReader xml(r.out.trimmed());
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(r.out.contains("protocoloCarga"));
}

TEST(Inspect, RejectsUnknownNamesWithUsage)
{
    for (const QStringList& args :
         {QStringList{}, QStringList{"operations", "INope"}, QStringList{"describe", "ICTe", "Nope"},
          QStringList{"envelope", "ICTe"}, QStringList{"types", "--namespace", "nowhere"},
          QStringList{"frobnicate"}}) {
        InspectRun r = inspect(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage: ws contracts")) << args.join(' ').toStdString();
    }
}

} // namespace
