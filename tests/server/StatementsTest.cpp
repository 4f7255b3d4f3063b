// Every statement the module and the host send translates and runs on the real
// schema with its demo data.

#include "Statements.h"

#include <server/EmbeddedConnection.h>

#ifdef QUINTARA_HAVE_SCHEMA
#include <server/Schema.h>
#endif

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

class SpecStatements : public ::testing::TestWithParam<statements::Case>
{
  protected:
    static void SetUpTestSuite()
    {
#ifdef QUINTARA_HAVE_SCHEMA
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("demo.db"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        server::createSchema(db);
        server::generateDemo(db, 1);
        sqlite3_close(db);
#endif
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
};

TEST_P(SpecStatements, TranslateAndRun)
{
#ifndef QUINTARA_HAVE_SCHEMA
    GTEST_SKIP() << "the schema library is not part of this build";
#else
    const statements::Case& c = GetParam();
    auto connection = server::EmbeddedConnection::open(path, server::companySchema());
    try {
        const db::ResultSet r = connection->execute(c.sql(), c.params);
        const QString sql = c.sql().trimmed();
        if (sql.startsWith(u"select", Qt::CaseInsensitive)) {
            EXPECT_FALSE(r.columns.isEmpty()) << c.name;
        }
    } catch (const db::EngineError& e) {
        FAIL() << c.name << ": " << e.what() << "\n" << connection->translate(c.sql()).toStdString();
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(All, SpecStatements, ::testing::ValuesIn(statements::all()),
                         [](const ::testing::TestParamInfo<statements::Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

namespace {

#ifdef QUINTARA_HAVE_SCHEMA
class DemoReports : public SpecStatements
{
};

// The manifest window lists today's manifests and its report finds their items.
TEST_F(DemoReports, ManifestListAndReportFindDemoRows)
{
    auto connection = server::EmbeddedConnection::open(path, server::companySchema());
    const auto all = statements::all();
    auto find = [&](const char* name) {
        for (const auto& c : all)
            if (std::string(c.name) == name)
                return c;
        return all.front();
    };
    const statements::Case list = find("ManifestListFiltered");
    const db::ResultSet manifests = connection->execute(list.sql(), list.params);
    ASSERT_FALSE(manifests.rows.empty());
    const int column = int(manifests.columns.indexOf(QStringLiteral("SEQUENCIAL_ROMANEIO")));
    ASSERT_GE(column, 0);
    connection->execute(QStringLiteral("DELETE ORVIK.CLAUSULA_IN WHERE CHAVE = :Chave"), {{"Chave", 0}});
    for (const auto& row : manifests.rows)
        connection->execute(
            QStringLiteral("INSERT INTO ORVIK.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )"),
            {{"CHAVE", 0}, {"DADOS", row[size_t(column)].toString()}});
    const statements::Case report = find("ManifestReport");
    const db::ResultSet items = connection->execute(report.sql(), report.params);
    EXPECT_FALSE(items.rows.empty());
    EXPECT_TRUE(items.columns.contains(QStringLiteral("DESCRICAO_ORDEM_CARREGAMENTO")));
    EXPECT_TRUE(items.columns.contains(QStringLiteral("SIF_BLOQUEADO")));
}
#endif

} // namespace
