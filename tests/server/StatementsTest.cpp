// Every statement the module sends translates and runs on the real schema with
// its demo data.

#include "Statements.h"

#include <frame/GlobalRoutines.h>
#include <frame/Statements.h>
#include <rtl/Variant.h>

#include <server/EmbeddedConnection.h>

#ifdef QUINTARA_HAVE_SCHEMA
#include <server/Schema.h>
#endif

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// The database file is made once per suite and every test opens its own connection to it, so
// whatever a statement commits is still there for the cases that follow.
class ModuleStatements : public ::testing::TestWithParam<statements::Case>
{
  protected:
    static void SetUpTestSuite()
    {
#ifdef QUINTARA_HAVE_SCHEMA
        // Held by pointer because the directory must outlive the single tests and go away in
        // TearDownTestSuite.
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("demo.db"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // The tables come first, since the demo rows are written into them. The handle is closed
        // before a test opens the file.
        server::createSchema(db);
        server::generateDemo(db, 1);
        sqlite3_close(db);
#endif
    }
    static void TearDownTestSuite()
    {
        // Deleting the object removes the directory and the database in it. Without the schema
        // library the pointer is still null, and deleting null does nothing.
        delete dir;
        dir = nullptr;
    }

    // Shared with DemoReports, which derives from this class: suites run one after another, and
    // each set-up fills both members again.
    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
};

TEST_P(ModuleStatements, TranslateAndRun)
{
#ifndef QUINTARA_HAVE_SCHEMA
    GTEST_SKIP() << "the schema library is not part of this build";
#else
    const statements::Case& c = GetParam();
    auto connection = server::EmbeddedConnection::open(path, server::companySchema());
    try {
        const db::ResultSet r = connection->execute(c.sql(), c.params);
        const QString sql = c.sql().trimmed();
        // Only the columns are checked, so a select that finds no rows passes. A statement that
        // begins with anything else, even a comment, just has to run without an error.
        if (sql.startsWith(u"select", Qt::CaseInsensitive)) {
            EXPECT_FALSE(r.columns.isEmpty()) << c.name;
        }
    } catch (const db::EngineError& e) {
        // The translated text is printed too, because the engine's error refers to that and not to
        // the text the module sent.
        FAIL() << c.name << ": " << e.what() << "\n" << connection->translate(c.sql()).toStdString();
    }
#endif
}

// Every statement among the module's resources is run above: by its own case,
// or, for a fragment, inside the statement it is appended to.
TEST(ModuleStatements, EveryResourceIsRun)
{
    // Needs no database, so it also runs in a build without the schema library.
    const std::vector<statements::Case> cases = statements::all();
    const QStringList parts = frame::statementParts();
    // Without these checks an empty list of parts would pass, as the loop below would have nothing
    // to look at.
    EXPECT_TRUE(parts.contains(QStringLiteral("frame")));
    EXPECT_TRUE(parts.contains(QStringLiteral("loading_manifest")));
    EXPECT_TRUE(parts.contains(QStringLiteral("mirror_invoice")));
    for (const QString& part : parts) {
        const QStringList names = frame::statementNames(part);
        EXPECT_FALSE(names.isEmpty()) << part.toStdString();
        for (const QString& name : names) {
            const QString text = frame::statement(part, name);
            // A resource counts as run if a case of the same part names its file or contains its
            // text. OrdenacaoRelatorio has no case of its own and is found inside
            // loading_manifest_Q_Relatorio_ordenado. An empty resource would match any case of its
            // part.
            bool run = false;
            for (const auto& c : cases)
                run = run || (c.part == part && (c.file == name || c.sql().contains(text)));
            EXPECT_TRUE(run) << part.toStdString() << "/" << name.toStdString() << " is run by no case";
        }
    }
}

// A statement the module does not have is an error, never an empty text sent.
TEST(ModuleStatements, MissingStatementIsAnError)
{
    // First an unknown name in a known part, then a name that exists, but under another part.
    EXPECT_THROW(frame::statement(QStringLiteral("frame"), QStringLiteral("NaoExiste")), rtl::Exception);
    EXPECT_THROW(frame::statement(QStringLiteral("nenhuma"), QStringLiteral("NomeEmpresa")), rtl::Exception);
}

// The case's name replaces the default index, so a failure reads TranslateAndRun/frame_NomeEmpresa
// rather than a number that shifts when the list changes.
INSTANTIATE_TEST_SUITE_P(All, ModuleStatements, ::testing::ValuesIn(statements::all()),
                         [](const ::testing::TestParamInfo<statements::Case>& info) {
                             return info.param.name;
                         });

} // namespace

namespace {

#ifdef QUINTARA_HAVE_SCHEMA
// Reuses the set-up of the parameterized fixture for plain TEST_F tests. These have no parameter,
// so GetParam() must not be called in them.
class DemoReports : public ModuleStatements
{
};

// The manifest window lists today's manifests and its report finds their items.
TEST_F(DemoReports, ManifestListAndReportFindDemoRows)
{
    auto connection = server::EmbeddedConnection::open(path, server::companySchema());
    const statements::Case list = statements::named("loading_manifest_Q_Romaneio_naoExpedidos");
    const db::ResultSet manifests = connection->execute(list.sql(), list.params);
    ASSERT_FALSE(manifests.rows.empty());
    // indexOf gives -1 for a missing column; the assertion below stops the test before that is
    // used as an index.
    const int column = int(manifests.columns.indexOf(QStringLiteral("SEQUENCIAL_ROMANEIO")));
    ASSERT_GE(column, 0);
    // The report case binds no parameters: the manifests are handed over through the list under
    // key 0. It is emptied first so that only the manifests found above are in it.
    connection->execute(frame::statement(QStringLiteral("frame"), QStringLiteral("LimpaClausulaIn")),
                        {{"Chave", 0}});
    // The 1.0 only selects the form of the statement for numbers. The text is built once, and each
    // manifest's own number is bound as DADOS.
    const QString insert = frame::SqlGravaClausulaIn(rtl::Variant(1.0)).join(u'\n');
    for (const auto& row : manifests.rows)
        connection->execute(insert, {{"CHAVE", 0}, {"DADOS", row[size_t(column)].toString()}});
    const statements::Case report = statements::named("loading_manifest_Q_Relatorio_ordenado");
    const db::ResultSet items = connection->execute(report.sql(), report.params);
    EXPECT_FALSE(items.rows.empty());
    EXPECT_TRUE(items.columns.contains(QStringLiteral("DESCRICAO_ORDEM_CARREGAMENTO")));
    EXPECT_TRUE(items.columns.contains(QStringLiteral("SIF_BLOQUEADO")));
}
#endif

} // namespace
