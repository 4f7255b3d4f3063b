// The demo data: deterministic, and rich enough to reach every printout branch.

#include "SchemaFixture.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>

namespace {

// Generates the demo data into in-memory SQLite databases and checks it with plain SQL and a
// digest of its content. The fixture fills one database per test; tests that compare two, or need
// one without tables, open and close their own. The digest shows that two runs agree and that a
// refused run changed nothing, while the other checks count rows that must, or must not, exist.
// The day is fixed because it is an input of the generator, and some queries below spell it out as
// '2026-03-18', so the two change together.
const QDate kToday(2026, 3, 18);

// Walks every table and feeds its name and then its rows to one running SHA-256, so two databases
// give the same hex digest when their tables hold the same values in the same order. Both ORDER BY
// clauses matter: SQLite promises no order without them, and equal data could then hash
// differently.
QByteArray contentHash(sqlite3* db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &tables,
                       nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        // Copied into a QByteArray because SQLite's pointer is good only until the statement steps
        // again or is finalized.
        const QByteArray table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        // The name goes in as well, so an empty table still counts and the same rows under another
        // table change the digest.
        hash.addData(table);
        sqlite3_stmt* rows = nullptr;
        // The quotes are needed because a name such as ORVIK_VEN.PEDIDO is a single identifier
        // with a dot in it; unquoted, SQLite would read it as a schema and a table.
        const QByteArray sql = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                // Fetched in a statement of its own, before the size: reading a number as a blob
                // first turns it into text, and sqlite3_column_bytes then gives the length of that
                // text. As two arguments of one call, their order would not be fixed.
                const void* data = sqlite3_column_blob(rows, i);
                hash.addData(QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(rows, i)));
                // The separator keeps neighbouring columns apart: 1 and 23 hash as "1|23|", 12 and
                // 3 as "12|3|", where both would otherwise be "123".
                hash.addData(QByteArrayView("|"));
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    return hash.result().toHex();
}

// GoogleTest builds a new fixture for each test, so each one starts from newly generated data of
// scale 1 and may not count on what another test left.
class DemoDataTest : public SchemaTest
{
  protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the generator throws on a database without the
        // schema.
        SchemaTest::SetUp();
        server::generateDemo(db, 1, kToday);
    }
};

TEST_F(DemoDataTest, SameScaleAndDayGiveTheSameContent)
{
    // Every open of ":memory:" gives a separate private database, so nothing is shared with the
    // fixture's one except the arguments of the generator.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    server::createSchema(other);
    server::generateDemo(other, 1, kToday);
    EXPECT_EQ(contentHash(db), contentHash(other));
    sqlite3_close(other);
}

// SetUp has already filled the database, so the same call again must throw. The equal digests
// before and after show that the refusal left no partial rows behind.
TEST_F(DemoDataTest, RefusesADatabaseThatHoldsData)
{
    const QByteArray before = contentHash(db);
    EXPECT_THROW(server::generateDemo(db, 1, kToday), db::EngineError);
    EXPECT_EQ(contentHash(db), before);
}

TEST_F(DemoDataTest, RefusesBadScaleAndMissingSchema)
{
    EXPECT_THROW(server::generateDemo(db, 0, kToday), db::EngineError);
    EXPECT_THROW(server::generateDemo(db, 1001, kToday), db::EngineError);
    // This database has no tables at all. Scale 1 and this day are accepted in SetUp, so here it
    // is the missing schema that makes the call throw.
    sqlite3* empty = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &empty), SQLITE_OK);
    EXPECT_THROW(server::generateDemo(empty, 1, kToday), db::EngineError);
    sqlite3_close(empty);
}

TEST_F(DemoDataTest, CompaniesHaveLogosThatAreWindowsBitmaps)
{
    EXPECT_GE(count(R"(SELECT 1 FROM "ORVIK_FIS.EMPRESA" WHERE LOGOTIPO IS NOT NULL)"), 3);
    // Exactly one company goes without a logo, so the case of a missing image is present too.
    EXPECT_EQ(count(R"(SELECT 1 FROM "ORVIK_FIS.EMPRESA" WHERE LOGOTIPO IS NULL)"), 1);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, R"(SELECT LOGOTIPO FROM "ORVIK_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1)", -1, &stmt,
                       nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The bytes are copied here because the blob belongs to the statement and is gone after
    // sqlite3_finalize.
    const QByteArray bmp(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                         sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    // "BM" is the signature that opens a Windows bitmap file. It says nothing of the rest, so the
    // next check has Qt decode the whole image, which yields a null image on failure.
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_FALSE(QImage::fromData(bmp, "BMP").isNull());
}

// Each row: what a printout branch needs, as a query that must return rows.
TEST_F(DemoDataTest, ReachesThePrintoutBranches)
{
    // A case passes when its query gives at least one row, so thresholds sit inside the SQL. LIMIT
    // 1 OFFSET 6 over groups by day gives a row only from seven different days on, and OFFSET 2
    // over freight types needs three. A comparison with NULL is never true in SQL, so ORIGEM <>
    // 'A' passes over notes without an origin, and these have a case of their own.
    const struct
    {
        // Printed when the case fails, as the shared assertion in the loop would not otherwise
        // tell which one it was.
        const char* what;
        const char* sql;
    } kCases[] = {
        {"sealed manifest", R"(SELECT 1 FROM "ORVIK_VEN.ROMANEIO" WHERE NUMERO_LACRE IS NOT NULL)"},
        {"unsealed manifest today",
         R"(SELECT 1 FROM "ORVIK_VEN.ROMANEIO" WHERE NUMERO_LACRE IS NULL AND SUBSTR(DATA,1,10) = '2026-03-18')"},
        {"manifests on each of the last days",
         R"(SELECT 1 FROM "ORVIK_VEN.ROMANEIO" GROUP BY SUBSTR(DATA,1,10) HAVING COUNT(*) > 0 LIMIT 1 OFFSET 6)"},
        {"country 5860 company", R"(SELECT 1 FROM "ORVIK_FIS.EMPRESA" WHERE CODIGO_PAIS = 5860)"},
        {"configuration country 5860",
         R"(SELECT 1 FROM "ORVIK.CONFIG_ORVIK" WHERE CODIGO_PAIS_EMPRESA = 5860)"},
        {"FIFO setting 0", R"(SELECT 1 FROM "ORVIK_VEN.LINHA" WHERE HABILITA_PEPS = 0)"},
        {"FIFO setting 1", R"(SELECT 1 FROM "ORVIK_VEN.LINHA" WHERE HABILITA_PEPS = 1)"},
        {"FIFO setting 2", R"(SELECT 1 FROM "ORVIK_VEN.LINHA" WHERE HABILITA_PEPS = 2)"},
        {"line without loading place", R"(SELECT 1 FROM "ORVIK_VEN.LINHA" WHERE LOCAL_EMBARQUE IS NULL)"},
        {"line preferences", R"(SELECT 1 FROM "ORVIK_VEN.LINHA_CLIENTE" WHERE LIMITE_DATA_PRODUCAO > 0)"},
        {"refused SIF", R"(SELECT 1 FROM "ORVIK_VEN.LINHA_CLIENTE_SIF")"},
        {"pieces by weight",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" I JOIN "ORVIK_VEN.PRODUTO" P USING (SEQUENCIAL_PRODUTO) WHERE P.ESPECIE_VOLUME = 'PC' AND I.TIPO_UNIDADE_MEDIDA = 'P')"},
        {"pieces by unit",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" I JOIN "ORVIK_VEN.PRODUTO" P USING (SEQUENCIAL_PRODUTO) WHERE P.ESPECIE_VOLUME = 'PC' AND I.TIPO_UNIDADE_MEDIDA = 'U')"},
        {"boxes by weight",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" I JOIN "ORVIK_VEN.PRODUTO" P USING (SEQUENCIAL_PRODUTO) WHERE P.ESPECIE_VOLUME <> 'PC' AND I.TIPO_UNIDADE_MEDIDA = 'P')"},
        {"boxes by unit",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" I JOIN "ORVIK_VEN.PRODUTO" P USING (SEQUENCIAL_PRODUTO) WHERE P.ESPECIE_VOLUME <> 'PC' AND I.TIPO_UNIDADE_MEDIDA = 'U')"},
        {"product without packaging", R"(SELECT 1 FROM "ORVIK_VEN.PRODUTO" WHERE ID_EMBALAGEM IS NULL)"},
        {"item with lots", R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO_LOTE")"},
        {"loaded without reader",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" WHERE MODO_EMBARQUE = 'B' AND EXPEDIDO = 1)"},
        {"FIFO campaign item", R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" WHERE ID_CAMPANHA_FIFO IS NOT NULL)"},
        {"cancelled item", R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" WHERE ROTULO IS NOT NULL)"},
        {"dead orders", R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" WHERE SITUACAO IN ('E','C'))"},
        {"consignment order",
         R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" P JOIN "ORVIK_VEN.CATEGORIA_PEDIDO" C USING (SEQUENCIAL_CATEGORIA_PEDIDO) WHERE C.GERAR_NOTA_REMESSA = 1 AND P.CODIGO_CLIENTE_REMESSA IS NOT NULL)"},
        {"order without sales team", R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" WHERE ID_EQUIPE_VENDA IS NULL)"},
        {"order with remark of blanks",
         R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" WHERE OBSERVACAO IS NOT NULL AND TRIM(OBSERVACAO) = '')"},
        {"manifest with invoice and container",
         R"(SELECT 1 FROM "ORVIK_VEN.CONTAINER" C JOIN "ORVIK_VEN.INVOICE" I USING (ID_INVOICE))"},
        {"manifest with several agents",
         R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" GROUP BY SEQUENCIAL_ROMANEIO HAVING COUNT(DISTINCT CODIGO_REPRESENTANTE) > 1)"},
        {"zero net weight product sold by weight",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" I JOIN "ORVIK_VEN.PRODUTO" P USING (SEQUENCIAL_PRODUTO) WHERE P.PESO_LIQUIDO = 0 AND I.QUANTIDADE = 0 AND I.TIPO_UNIDADE_MEDIDA = 'P')"},
        {"manifest over sixty item lines",
         R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" P JOIN "ORVIK_VEN.ITEM_PEDIDO" I USING (SEQUENCIAL_PEDIDO) GROUP BY P.SEQUENCIAL_ROMANEIO HAVING COUNT(*) > 60)"},
        {"slaughter lots of a manifest", R"(SELECT 1 FROM "ORVIK_VEN.V_LOTE_ABATE_ROMANEIO")"},
        {"foreign customer",
         R"(SELECT 1 FROM "ORVIK_FIN.CLIENTE" WHERE TIPO_PESSOA = 'E' AND UF IS NULL AND CGC IS NULL)"},
        {"person customer", R"(SELECT 1 FROM "ORVIK_FIN.CLIENTE" WHERE TIPO_PESSOA = 'F')"},
        {"valid Suframa registration",
         R"(SELECT 1 FROM "ORVIK_FIN.CLIENTE" WHERE SUFRAMA IS NOT NULL AND DATA_VALIDADE_SUFRAMA > '2026-03-18')"},
        {"note of origin A",
         R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA" N JOIN "ORVIK_VEN.ITEM_SAIDA_PRODUTO" I USING (SEQUENCIAL_NOTA_SAIDA) WHERE N.ORIGEM = 'A')"},
        {"note of another origin",
         R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA" N JOIN "ORVIK_VEN.ITEM_SAIDA_SERVICO" I USING (SEQUENCIAL_NOTA_SAIDA) WHERE N.ORIGEM <> 'A')"},
        {"note without origin", R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA" WHERE ORIGEM IS NULL)"},
        {"load-order text row", R"(SELECT 1 FROM "ORVIK_VEN.ITEM_SAIDA_SERVICO" WHERE TIPO = 3)"},
        {"Suframa discount", R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA_SUFRAMA")"},
        {"note over forty item rows",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_SAIDA_PRODUTO" GROUP BY SEQUENCIAL_NOTA_SAIDA HAVING COUNT(*) > 40)"},
        {"both discounts",
         R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA" WHERE DESCONTO_PROMOCIONAL > 0 AND DESCONTO_CONCEDIDO > 0)"},
        {"body text over 280 characters",
         R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA" WHERE LENGTH(OBSERVACOES_CORPO) > 280)"},
        {"observations with line breaks",
         R"(SELECT 1 FROM "ORVIK_FIS.GRUPO_TRIBUTARIO" WHERE OBSERVACAO LIKE '%' || CHAR(13) || '%')"},
        {"ICMS lines", R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA_ICMS")"},
        {"freight tables of each type",
         R"(SELECT 1 FROM "ORVIK_VEN.TABELA_FRETE" GROUP BY TIPO_FRETE LIMIT 1 OFFSET 2)"},
        {"note without carrier",
         R"(SELECT 1 FROM "ORVIK_MAT.NOTA_SAIDA" WHERE CODIGO_TRANSPORTADORA IS NULL)"},
        {"tax list price above sale price",
         R"(SELECT 1 FROM "ORVIK_VEN.ITEM_PRECO" P JOIN "ORVIK.CONFIG_ORVIK" C ON C.TABELA_PAUTA = P.SEQUENCIAL_TABELA_PRECO)"},
        {"company printing IPI",
         R"(SELECT 1 FROM "ORVIK_VEN.PARAMETROS_VENDA" WHERE IMPRIME_IPI_NOTA = 1 AND PERCENTUAL_BASE > 0)"},
        {"line of business SOAP", R"(SELECT 1 FROM "ORVIK_FIS.EMPRESA" WHERE RAMO_ATIVIDADE = 'SOAP')"},
        {"pending accounting", R"(SELECT 1 FROM "ORVIK_FIS.CONTABILIZACAO_PENDENTE" WHERE RESOLVIDO = 0)"},
        {"user limited to regions",
         R"(SELECT 1 FROM "ORVIK_RH.FUNCIONARIO" F JOIN "ORVIK_FIN.REGIAO_USUARIO" R ON R.USUARIO = F.USERNAME WHERE F.VISUALIZAR_REGIOES = 0)"},
        {"stock to allocate", R"(SELECT 1 FROM "ORVIK_PCP.LOTE_ENTRADA" WHERE ID_ITEM_PEDIDO_LOTE IS NULL)"},
    };
    // EXPECT rather than ASSERT, so one run reports every branch that lacks data instead of
    // stopping at the first.
    for (const auto& check : kCases)
        EXPECT_GT(count(QString::fromUtf8(check.sql)), 0) << check.what;
}

TEST_F(DemoDataTest, LoadedItemsAgreeWithTheirLots)
{
    // Looks for loaded items of mode 'L' whose loaded quantity differs from the stock rows tied to
    // their lots. An item with two lots of 3 and 2 stock rows must say 5; if it said 4, the query
    // would return it and the test would fail. Mode 'B' is left out.
    EXPECT_EQ(count(R"(
        SELECT 1 FROM "ORVIK_VEN.ITEM_PEDIDO" I
         WHERE I.EXPEDIDO = 1 AND I.MODO_EMBARQUE = 'L'
           AND I.QUANTIDADE_EXPEDIDO <> (SELECT COUNT(*) FROM "ORVIK_VEN.ITEM_PEDIDO_LOTE" IL
                                           JOIN "ORVIK_PCP.LOTE_ENTRADA" LT USING (ID_ITEM_PEDIDO_LOTE)
                                          WHERE IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO))"),
              0);
    // Orders whose agent does not exist. NOT EXISTS also catches an order with a NULL agent,
    // because the comparison inside then matches no row.
    EXPECT_EQ(count(R"(SELECT 1 FROM "ORVIK_VEN.PEDIDO" P
                        WHERE NOT EXISTS (SELECT 1 FROM "ORVIK_FIN.REPRESENTANTE" A
                                           WHERE A.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE))"),
              0);
}

TEST_F(DemoDataTest, ForeignKeysHold)
{
    EXPECT_EQ(count("SELECT * FROM pragma_foreign_key_check"), 0);
}

// Stands outside the fixture because it needs two scales, and a database already filled cannot be
// generated into again; each scale gets its own.
TEST(DemoScale, LargerScaleGivesMoreManifests)
{
    sqlite3* small = nullptr;
    sqlite3* large = nullptr;
    sqlite3_open(":memory:", &small);
    sqlite3_open(":memory:", &large);
    server::createSchema(small);
    server::createSchema(large);
    server::generateDemo(small, 1, kToday);
    server::generateDemo(large, 3, kToday);
    // COUNT(*) without GROUP BY gives exactly one row, even for an empty table, so a single step
    // is enough.
    auto manifests = [](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, R"(SELECT COUNT(*) FROM "ORVIK_VEN.ROMANEIO")", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const int n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    };
    // Three times the scale must give more than twice the manifests, not exactly three times: with
    // 10 in the small database, the large one needs at least 21.
    EXPECT_GT(manifests(large), 2 * manifests(small));
    sqlite3_close(small);
    sqlite3_close(large);
}

} // namespace
