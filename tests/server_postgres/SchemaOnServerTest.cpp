// The company schema on a server: made from the same definitions as the
// embedded file's, refused twice without force, scratch tables per session,
// and a schema newer than the program refused.

#include "ServerDatabase.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

class SchemaOnServer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVER();
        databaseUri = freshServerDatabase();
    }

    static server::PostgresOptions options()
    {
        server::PostgresOptions o;
        o.user = QStringLiteral("tester");
        o.settings.clockOffsetDays = 0;
        o.schema = &server::companySchema();
        return o;
    }

    std::unique_ptr<server::PostgresConnection> openDatabase()
    {
        return server::PostgresConnection::open(databaseUri, options());
    }

    static qlonglong count(db::Connection& c, const QString& table)
    {
        const auto r = c.execute(QStringLiteral("select count(*) from ") + table, {});
        return r.rows.at(0).at(0).toLongLong();
    }

    QString databaseUri;
};

// Every table and view of the embedded schema is there, with the reference rows.
TEST_F(SchemaOnServer, HoldsEveryTableAndViewOfTheEmbeddedSchema)
{
    auto c = openDatabase();
    EXPECT_FALSE(c->hasSchema());
    c->createSchema(false);
    ASSERT_TRUE(c->hasSchema());

    auto embedded = server::EmbeddedConnection::openInMemory(server::companySchema());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  embedded->handle(),
                  "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name LIKE '%.%'", -1,
                  &st, nullptr),
              SQLITE_OK);
    int tables = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        EXPECT_EQ(count(*c, name), count(*embedded, name)) << name.toStdString();
        ++tables;
    }
    sqlite3_finalize(st);
    EXPECT_GT(tables, 30);
    EXPECT_GT(count(*c, QStringLiteral("orvik.mensagem_erro")), 0);
}

TEST_F(SchemaOnServer, ASecondCreateIsRefusedUnlessForced)
{
    auto c = openDatabase();
    c->createSchema(false);
    c->execute(QStringLiteral("insert into orvik.config_orvik (id_config, nome_instalacao) values (1, 'x')"),
               {});
    try {
        c->createSchema(false);
        FAIL() << "created twice";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("ORA-00955"))) << e.what();
    }
    EXPECT_EQ(count(*c, QStringLiteral("orvik.config_orvik")), 1);
    c->createSchema(true);
    EXPECT_EQ(count(*c, QStringLiteral("orvik.config_orvik")), 0);
}

// Rows of the IN-list table belong to the session that wrote them.
TEST_F(SchemaOnServer, ScratchTablesBelongToTheirSession)
{
    openDatabase()->createSchema(false);
    auto first = openDatabase();
    auto second = openDatabase();
    first->execute(QStringLiteral("insert into orvik.clausula_in (chave, numero) values (0, 42)"), {});
    EXPECT_EQ(count(*first, QStringLiteral("orvik.clausula_in")), 1);
    EXPECT_EQ(count(*second, QStringLiteral("orvik.clausula_in")), 0);
}

// The session's statements, prepared on the server, keep working when the
// schema is made again under them, and the server's own indexes come back
// with the tables.
TEST_F(SchemaOnServer, ASchemaMadeAgainKeepsTheSessionsStatementsAndTheServersIndexes)
{
    auto c = openDatabase();
    c->createSchema(false);
    const QString statement =
        QStringLiteral("select count(*) from orvik_pcp.lote_entrada where sequencial_produto = :p");
    const db::BoundParams product = {{QStringLiteral("p"), QVariant(qlonglong(1))}};
    for (int run = 0; run < 7; ++run) // past the runs the server plans one by one
        c->execute(statement, product);
    c->createSchema(true);
    EXPECT_EQ(c->execute(statement, product).rows.at(0).at(0).toLongLong(), 0);
    EXPECT_NO_THROW(c->runScript(QStringLiteral(
        "DO $$ BEGIN IF to_regclass('public.\"ORVIK_PCP.IX_LOTE_ENTRADA_LIVRE\"') IS NULL THEN "
        "RAISE EXCEPTION 'the free-stock index is missing'; END IF; END $$")));
}

// The manifest list's orders and items are read from the schema's two indexes
// alone: the server's copies carry the columns the list reads besides their
// keys, on a schema made afresh and on a database of version 7 when a clerk
// connects; the keys and the names stay the schema's.
TEST_F(SchemaOnServer, TheIndexesOfAManifestsOrdersAndItemsCarryWhatTheListReads)
{
    const QString carried = QStringLiteral(R"(DO $$ BEGIN
        IF pg_get_indexdef(to_regclass('public."ORVIK_VEN.IX_PEDIDO_ROMANEIO"')) NOT LIKE
             '%("SEQUENCIAL_ROMANEIO", "SITUACAO") INCLUDE ("SEQUENCIAL_PEDIDO", "CODIGO_REPRESENTANTE")' OR
           pg_get_indexdef(to_regclass('public."ORVIK_VEN.IX_ITEM_PEDIDO_PEDIDO"')) NOT LIKE
             '%("SEQUENCIAL_PEDIDO", "EXPEDIDO") INCLUDE ("SEQUENCIAL_ITEM_PEDIDO")' THEN
          RAISE EXCEPTION 'an index of the manifests'' orders or items carries no columns';
        END IF; END $$)");
    auto c = openDatabase();
    c->createSchema(false);
    EXPECT_NO_THROW(c->runScript(carried)) << "made afresh";
    c->runScript(QStringLiteral(R"(
        DROP INDEX "ORVIK_VEN.IX_PEDIDO_ROMANEIO";
        CREATE INDEX "ORVIK_VEN.IX_PEDIDO_ROMANEIO" ON "ORVIK_VEN.PEDIDO" ("SEQUENCIAL_ROMANEIO", "SITUACAO");
        DROP INDEX "ORVIK_VEN.IX_ITEM_PEDIDO_PEDIDO";
        CREATE INDEX "ORVIK_VEN.IX_ITEM_PEDIDO_PEDIDO" ON "ORVIK_VEN.ITEM_PEDIDO" ("SEQUENCIAL_PEDIDO", "EXPEDIDO");
        UPDATE ora.schema_version SET version = 7 WHERE component = 'functions')"));
    c.reset();
    c = openDatabase();
    EXPECT_NO_THROW(c->runScript(carried)) << "upgraded";
    c->createSchema(true);
    EXPECT_NO_THROW(c->runScript(carried)) << "made again";
}

TEST_F(SchemaOnServer, ASchemaNewerThanTheProgramIsRefused)
{
    auto c = openDatabase();
    c->createSchema(false);
    c->runScript(
        QStringLiteral("UPDATE ora.schema_version SET version = version + 1 WHERE component = 'company'"));
    c.reset();
    try {
        openDatabase();
        FAIL() << "opened";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(
            e.text().contains(QStringLiteral("quintara_schemaonserver_aschemanewerthantheprogramisrefused")))
            << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("version"))) << e.what();
    }
}

} // namespace
