// Written envelopes are well-formed and valid against the XML Schema generated
// from the same registries (checked with xmllint).

#include "XmlTree.h"

#include "ws/Bindings.h"
#include "ws/Types.h"

#include "soap/Envelope.h"
#include "soap/Schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ws;

// GoogleTest builds a new fixture object for each test, so each one gets its own temporary
// directory, which is removed together with the fixture.
class Schema : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { registerAllBindings(); }

    void SetUp() override
    {
        // Gives an empty string when the program is not on the search path. Skipping in SetUp
        // keeps the test body from running, so the bodies can rely on xmllint_ being set.
        xmllint_ = QStandardPaths::findExecutable("xmllint");
        if (xmllint_.isEmpty())
            GTEST_SKIP()
                << "xmllint is not installed (Debian package libxml2-utils); schema validation skipped";
        ASSERT_TRUE(dir_.isValid());
    }

    void writeFile(const QString& name, const QByteArray& data)
    {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // Validates envelopes of one contract; returns xmllint's complaints.
    QString validate(const QString& contract, const QList<QByteArray>& envelopes,
                     const QString& subdir = QString())
    {
        // Schemas and requests go into a directory named after the contract unless the caller
        // names another, which keeps the files of separate validations apart.
        const QDir sub(dir_.filePath(subdir.isEmpty() ? contract : subdir));
        QDir().mkpath(sub.path());
        QString schemaFile;
        // The first document is the one handed to xmllint as the schema; the others lie beside it
        // under their own file names. Each file closes at the end of its pass, so its content is
        // written out before xmllint starts.
        for (const soap::SchemaDocument& d : soap::contractSchemas(contract)) {
            QFile f(sub.filePath(d.fileName));
            if (!f.open(QIODevice::WriteOnly))
                return "cannot write " + f.fileName();
            f.write(d.text);
            if (schemaFile.isEmpty())
                schemaFile = f.fileName();
        }
        // One xmllint run checks the whole batch, so the schema is loaded once per contract and
        // not once per envelope.
        QStringList args{"--noout", "--schema", schemaFile};
        for (int i = 0; i < envelopes.size(); ++i) {
            const QString path = sub.filePath(QStringLiteral("request%1.xml").arg(i));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return "cannot write " + path;
            f.write(envelopes[i]);
            args << path;
        }
        QProcess p;
        p.start(xmllint_, args);
        // The limit is two minutes, given in milliseconds. As with the write failures above, the
        // text returned is not empty, so a caller comparing with "" fails and shows the cause.
        if (!p.waitForFinished(120000))
            return "xmllint did not finish";
        // A null string compares equal to "", which is how callers recognise success.
        if (p.exitCode() == 0)
            return {};
        // Cut to 4000 characters, because one schema problem can repeat for many envelopes and
        // flood the test output.
        return QString::fromUtf8(p.readAllStandardError()).left(4000);
    }

    QString xmllint_;
    QTemporaryDir dir_;
};

TEST_F(Schema, ExampleEnvelopeOfEveryOperationValidates)
{
    for (const soap::InterfaceEntry& c : soap::InvRegistry().interfaces()) {
        QList<QByteArray> envelopes;
        // These three lists are handed to sampleValue and live outside the inner loop, so whatever
        // it stores in them stays alive while the requests that refer to it are written.
        std::vector<std::unique_ptr<soap::TRemotable>> keep;
        std::vector<std::unique_ptr<soap::TXSDecimal>> decimals;
        std::vector<std::unique_ptr<soap::TXSDateTime>> dates;
        for (int i = 0; i < c.type->operationCount; ++i) {
            const soap::OperationType& op = c.type->operations[i];
            QList<soap::Value> args;
            for (int p = 0; p < op.paramCount; ++p)
                args << soap::sampleValue(op.params[p].type, keep, decimals, dates);
            const QByteArray env = soap::writeRequest(c.name, op.name, args).envelope;
            // Checked before validation so that a malformed envelope is reported with its
            // operation's name; xmllint would name just a numbered request file.
            ASSERT_NE(parseXml(env), nullptr) << op.name;
            envelopes << env;
        }
        EXPECT_EQ(validate(c.name, envelopes), "") << c.name.toStdString();
    }
}

TEST_F(Schema, RichLoadRecordValidates)
{
    WebService_Carga::CargaIntegracao carga;
    carga.setNumeroCarga("C-42");
    carga.setAcondicionamentoCarga(Embarcador_Enumeradores::AcondicionamentoCarga::Paletizado);
    carga.setCubagemTotal(soap::TXSDecimal::fromDouble(12.5));
    // Nine billion does not fit in 32 bits, so this value shows that the member is written with
    // its full 64-bit width.
    carga.setProtocoloCotacao(Q_INT64_C(9000000000));
    carga.setDiasRestricaoEntrega(
        {Embarcador_Enumeradores::DiaSemana::Sabado, Embarcador_Enumeradores::DiaSemana::Domingo});
    carga.setLacres({"L1", "L2"});
    carga.setVeiculo(nullptr); // specified without a value: xsi:nil
    auto remetente = std::make_unique<Embarcador_Pessoas::Pessoa2>();
    // Accented letters, an ampersand and angle brackets exercise both the encoding and the
    // escaping; the parsed text is compared with the same string below.
    remetente->setRazaoSocial("Frigorífico Ção & Cia <ltda>");
    remetente->setTipoPessoa(Dominio_Enumeradores::TipoPessoa::Juridica);
    remetente->setExigeAgendamento(true);
    auto endereco = std::make_unique<Embarcador_Localidade::Endereco2>();
    endereco->setCEP("01000-000");
    remetente->setEndereco(std::move(endereco));
    carga.setRemetente(std::move(remetente));
    std::vector<std::unique_ptr<Embarcador_NFe::NotaFiscal2>> notas;
    for (int i = 0; i < 2; ++i) {
        auto n = std::make_unique<Embarcador_NFe::NotaFiscal2>();
        n->setChave(QStringLiteral("NF%1").arg(i));
        // The loop index gives 01/03/2024 and 02/03/2024, and the amounts in the next statement
        // are 10.25 and 20.5.
        n->setDataEmissao(QStringLiteral("0%1/03/2024").arg(i + 1));
        n->setBaseCalculoICMS(soap::TXSDecimal::fromDouble(10.25 * (i + 1)));
        notas.push_back(std::move(n));
    }
    // A null entry keeps its place in the array: it is written as a third NotaFiscal element,
    // which the check on the child names counts.
    notas.push_back(nullptr);
    carga.setNotasFiscais(std::move(notas));

    WebService_Carga::Protocolos protocolo;
    protocolo.setprotocoloIntegracaoCarga(1);
    // The casts pass both objects as pointers to the common base. The request borrows them, so
    // carga and protocolo must live until the envelope is written.
    const QByteArray env = soap::writeRequest("ICargas", "AtualizarCarga",
                                              {static_cast<const soap::TRemotable*>(&carga),
                                               static_cast<const soap::TRemotable*>(&protocolo)})
                               .envelope;
    auto doc = parseXml(env);
    ASSERT_NE(doc, nullptr);
    // c points into the tree owned by doc, so doc has to stay alive through the checks below.
    const XmlNode* c = bodyContent(doc.get())->child("cargaIntegracao");
    EXPECT_EQ(c->child("Remetente")->child("RazaoSocial")->text, "Frigorífico Ção & Cia <ltda>");
    EXPECT_TRUE(c->child("Veiculo")->isNil());
    EXPECT_EQ(c->child("NotasFiscais")->childNames(),
              QStringList({"NotaFiscal", "NotaFiscal", "NotaFiscal"}));
    EXPECT_EQ(validate("ICargas", {env}, "rich"), "");
}

} // namespace
