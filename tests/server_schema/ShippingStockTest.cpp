// Shipping-stock allocation (CALCULA_ESTOQUE_EMBARQUE) and the boxes of a
// manifest by production date (PPL_CAIXA_EXPEDIDA), on a small cold store.

#include "SchemaFixture.h"

#include "FreeStock.h"

namespace {

// Manifest 1 (18/03/2026) of company 1:
//  order 10, customer 1 (line 1: at most 10 days old, SIF 2345 refused): 5 boxes of product 1, not loaded
//  order 11, customer 2 (no preferences): 2 boxes of product 1 and 1 box of product 2, not loaded
//  order 12, customer 2: product 2 loaded with two entry lots
// Stock of product 1 (line 1, oldest production first):
//  A produced 28/02 SIF 1234, 3 boxes; B produced 13/03 SIF 2345, 3 boxes; C produced 15/03 SIF 1234, 4 boxes
// Stock of product 2 (line 2, earliest validity first):
//  D produced 06/02 valid to 30/09, 2 boxes; E produced 13/03 valid to 01/05, 2 boxes
class ShippingStockTest : public SchemaTest
{
  protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        exec(R"(
            INSERT INTO "ORVIK_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'UM');
            INSERT INTO "ORVIK_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'C1'), (2, 'C2');
            INSERT INTO "ORVIK_VEN.LINHA" VALUES (1, 10, 'RESFRIADOS', 1, 1), (2, 20, 'CONGELADOS', 2, 2);
            INSERT INTO "ORVIK_VEN.LINHA_CLIENTE" VALUES (7, 1, 1, 10);
            INSERT INTO "ORVIK_VEN.LINHA_CLIENTE_SIF" VALUES (7, 2345);
            INSERT INTO "ORVIK_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, ESPECIE_VOLUME, PESO_LIQUIDO)
              VALUES (1, 1001, 'PICANHA', 1, 'CX', 20), (2, 2001, 'COXAO', 2, 'CX', 25);
            INSERT INTO "ORVIK_VEN.ROMANEIO" (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA)
              VALUES (1, 1, '2026-03-18T08:00:00'), (2, 1, '2026-03-10T08:00:00');
            INSERT INTO "ORVIK_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, SITUACAO, ORDEM_CARREGAMENTO)
              VALUES (10, 1, 1, 1, '2026-03-17T00:00:00', 'A', 1), (11, 1, 2, 1, '2026-03-17T00:00:00', 'A', 2),
                     (12, 1, 2, 1, '2026-03-17T00:00:00', 'A', 3), (20, 1, 1, 2, '2026-03-09T00:00:00', 'A', 1);
            INSERT INTO "ORVIK_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, EXPEDIDO)
              VALUES (100, 10, 1, 'U', 5, 0), (110, 11, 1, 'P', 40, 0), (111, 11, 2, 'U', 1, 0),
                     (120, 12, 2, 'U', 2, 1), (200, 20, 1, 'U', 1, 0);
            INSERT INTO "ORVIK_VEN.ITEM_PEDIDO_LOTE" VALUES (1, 120, 2, 21.5);
            INSERT INTO "ORVIK_PCP.LOTE_ENTRADA" (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, ID_ITEM_PEDIDO_LOTE, DATA_PRODUCAO, DATA_VALIDADE, DATA_MOVIMENTACAO_SAIDA, CODIGO_SIF, PESO)
              VALUES (1, 1, 1, NULL, '2026-02-28T00:00:00', '2026-03-30T00:00:00', NULL, 1234, 20),
                     (2, 1, 1, NULL, '2026-02-28T00:00:00', '2026-03-30T00:00:00', NULL, 1234, 20),
                     (3, 1, 1, NULL, '2026-02-28T00:00:00', '2026-03-30T00:00:00', NULL, 1234, 20),
                     (4, 1, 1, NULL, '2026-03-13T00:00:00', '2026-04-12T00:00:00', NULL, 2345, 20),
                     (5, 1, 1, NULL, '2026-03-13T00:00:00', '2026-04-12T00:00:00', NULL, 2345, 20),
                     (6, 1, 1, NULL, '2026-03-13T00:00:00', '2026-04-12T00:00:00', NULL, 2345, 20),
                     (7, 1, 1, NULL, '2026-03-15T00:00:00', '2026-04-14T00:00:00', NULL, 1234, 19),
                     (8, 1, 1, NULL, '2026-03-15T00:00:00', '2026-04-14T00:00:00', NULL, 1234, 21),
                     (9, 1, 1, NULL, '2026-03-15T00:00:00', '2026-04-14T00:00:00', NULL, 1234, 20),
                     (10, 1, 1, NULL, '2026-03-15T00:00:00', '2026-04-14T00:00:00', NULL, 1234, 20),
                     (11, 1, 2, NULL, '2026-02-06T00:00:00', '2026-09-30T00:00:00', NULL, 1234, 25),
                     (12, 1, 2, NULL, '2026-02-06T00:00:00', '2026-09-30T00:00:00', NULL, 1234, 25),
                     (13, 1, 2, NULL, '2026-03-13T00:00:00', '2026-05-01T00:00:00', NULL, 1234, 24),
                     (14, 1, 2, NULL, '2026-03-13T00:00:00', '2026-05-01T00:00:00', NULL, 1234, 26),
                     (15, 1, 2, 1, '2026-01-10T00:00:00', '2026-12-01T00:00:00', '2026-03-18T08:30:00', 1234, 10.5),
                     (16, 1, 2, 1, '2026-01-10T00:00:00', '2026-12-01T00:00:00', '2026-03-18T08:30:00', 1234, 11);
        )");
    }

    void markManifest(int manifest)
    {
        exec(QStringLiteral(R"(INSERT INTO "ORVIK.CLAUSULA_IN" (CHAVE, NUMERO) VALUES (0, %1))")
                 .arg(manifest)
                 .toUtf8()
                 .constData());
    }

    void calculate(const QVariant& company, const QVariant& first, const QVariant& last)
    {
        callProcedure("ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE", {company, first, last, 0.0, 0.0});
    }
};

QString row(const db::ResultSet& result, std::size_t index)
{
    QStringList values;
    for (const QVariant& value : result.rows.at(index))
        values << (value.typeId() == QMetaType::QDateTime
                       ? value.toDateTime().toString(QStringLiteral("dd/MM"))
                       : value.toString());
    return values.join(QLatin1Char(' '));
}

TEST_F(ShippingStockTest, RestrictedOrdersGetOnlyStockThatFitsTheirCustomer)
{
    markManifest(1);
    calculate(1.0, QDateTime(QDate(2026, 3, 18), QTime()), QDateTime(QDate(2026, 3, 18), QTime()));
    // Only order 10 falls under restrictions; of its 5 boxes only group C (4 boxes) fits.
    EXPECT_EQ(count(R"(SELECT * FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP")"), 1);
    EXPECT_EQ(
        scalar(
            R"(SELECT SEQUENCIAL_PEDIDO || '/' || QUANTIDADE_PEDIDA FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP")")
            .toString(),
        QStringLiteral("10/5"));
    EXPECT_EQ(scalar(R"(
        SELECT SUM(A.QUANTIDADE_ALOCADA) || ' ' || MIN(E.DATA_PRODUCAO)
          FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP" EMB
          JOIN "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP" A ON A.ID_EMBARQUE_PEDIDOS_REST = EMB.ID_EMBARQUE_PEDIDOS_REST
          JOIN "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP" E ON E.ID_ESTOQUE_PRODUTO_PEDIDO = A.ID_ESTOQUE_PRODUTO_PEDIDO)")
                  .toString(),
              QStringLiteral("4 2026-03-15T00:00:00"));
    // Order 11 then took 2 boxes (40 kg at 20 kg a box) of the oldest group A.
    EXPECT_EQ(scalar(R"(SELECT QUANTIDADE_DISPONIVEL FROM "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
                         WHERE SEQUENCIAL_PRODUTO = 1 AND DATA_PRODUCAO = '2026-02-28T00:00:00')")
                  .toInt(),
              1);
}

TEST_F(ShippingStockTest, WithoutMarkedManifestsTheDateRangeChooses)
{
    calculate(1.0, QStringLiteral("2026-03-10"), QStringLiteral("2026-03-10"));
    // Only manifest 2 of 10/03: order 20 of customer 1 is restricted; measured from that day
    // group A (10 days old) still fits and, being the oldest, is picked.
    EXPECT_EQ(scalar(R"(SELECT SEQUENCIAL_PEDIDO FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP")").toInt(),
              20);
    EXPECT_EQ(scalar(R"(SELECT E.DATA_PRODUCAO || ' ' || A.QUANTIDADE_ALOCADA
                          FROM "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP" A
                          JOIN "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP" E USING (ID_ESTOQUE_PRODUTO_PEDIDO))")
                  .toString(),
              QStringLiteral("2026-02-28T00:00:00 1"));
}

TEST_F(ShippingStockTest, ARerunReplacesThePreviousAllocation)
{
    markManifest(1);
    calculate(1.0, QVariant(), QVariant());
    calculate(1.0, QVariant(), QVariant());
    EXPECT_EQ(count(R"(SELECT * FROM "ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP")"), 1);
    EXPECT_EQ(count(R"(SELECT * FROM "ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP")"), 5);
}

TEST_F(ShippingStockTest, RefusesMissingCompanyOrPeriodAndKeepsTheTables)
{
    markManifest(1);
    calculate(1.0, QVariant(), QVariant());
    const int before = count(R"(SELECT * FROM "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP")");
    EXPECT_THROW(calculate(QVariant(), QVariant(), QVariant()), db::EngineError);
    exec(R"(DELETE FROM "ORVIK.CLAUSULA_IN")");
    try {
        calculate(1.0, QVariant(), QVariant());
        FAIL() << "no error";
    } catch (const db::EngineError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("ORA-20011"))) << error.what();
    }
    EXPECT_THROW(calculate(1.0, QStringLiteral("18 de março"), QStringLiteral("2026-03-18")),
                 db::EngineError);
    EXPECT_EQ(count(R"(SELECT * FROM "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP")"), before);
}

TEST_F(ShippingStockTest, BoxesOfAManifestByProductionDate)
{
    const db::ResultSet result = callTable("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", {1.0});
    EXPECT_EQ(result.columns, QStringList({"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DATA_PRODUCAO",
                                           "DATA_VALIDADE", "TOTAL_CAIXAS", "PESO_DATA_PRODUCAO"}));
    ASSERT_EQ(result.rows.size(), 4u);
    // Planned: order 10 takes group C (4 of 5 boxes), order 11 two boxes of group A;
    // product 2 by earliest validity (group E); loaded lots counted as they are.
    EXPECT_EQ(row(result, 0), QStringLiteral("1001 1 28/02 30/03 2 40"));
    EXPECT_EQ(row(result, 1), QStringLiteral("1001 1 15/03 14/04 4 80"));
    EXPECT_EQ(row(result, 2), QStringLiteral("2001 2 10/01 01/12 2 21.5"));
    EXPECT_EQ(row(result, 3), QStringLiteral("2001 2 13/03 01/05 1 25"));
}

TEST_F(ShippingStockTest, BoxesLoadedWithoutTheReaderComeWithoutDates)
{
    exec(R"(UPDATE "ORVIK_VEN.ITEM_PEDIDO" SET EXPEDIDO = 1, MODO_EMBARQUE = 'B', QUANTIDADE_EXPEDIDO = 5,
                   QUANTIDADE_PESO = 101.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 100)");
    const db::ResultSet result = callTable("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", {1.0});
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_TRUE(result.rows[0][2].isNull());
    EXPECT_EQ(row(result, 0), QStringLiteral("1001 1   5 101.5"));
    // Order 11 now takes the oldest group A, as before.
    EXPECT_EQ(row(result, 1), QStringLiteral("1001 1 28/02 30/03 2 40"));
}

TEST_F(ShippingStockTest, BoxesOfAnUnknownManifestAreNone)
{
    EXPECT_TRUE(callTable("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", {99.0}).rows.empty());
    EXPECT_TRUE(callTable("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", {QVariant()}).rows.empty());
}

// The free stock is read once per connection and kept while the entry lots
// stay as they were: each write between two calls shows in the second, also
// a write that a savepoint takes back after the cache has seen it.
TEST_F(ShippingStockTest, BoxesFollowEveryChangeOfTheStockBetweenCalls)
{
    const auto boxes = [this] {
        const db::ResultSet result = callTable("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA", {1.0});
        QStringList rows;
        for (std::size_t i = 0; i < result.rows.size(); ++i)
            rows << row(result, i);
        return rows.join(QStringLiteral(" | ")).toStdString();
    };
    const std::string before = boxes();
    const int reads = server::schema::FreeStock::of(db).reads();
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(server::schema::FreeStock::of(db).reads(), reads) << "the stock was read again without a write";

    const struct
    {
        const char* write;
        const char* undo;
        const char* boxes; // product 1's planned rows after the write
    } cases[] = {
        // Group C goes out: order 10 finds nothing that fits; order 11 still takes group A.
        {R"(UPDATE "ORVIK_PCP.LOTE_ENTRADA" SET DATA_MOVIMENTACAO_SAIDA = '2026-03-17T10:00:00'
             WHERE ID_LOTE_ENTRADA BETWEEN 7 AND 10)",
         R"(UPDATE "ORVIK_PCP.LOTE_ENTRADA" SET DATA_MOVIMENTACAO_SAIDA = NULL WHERE ID_LOTE_ENTRADA BETWEEN 7 AND 10)",
         "1001 1 28/02 30/03 2 40"},
        // Group A is gone: order 11 takes the next oldest, group B.
        {R"(DELETE FROM "ORVIK_PCP.LOTE_ENTRADA" WHERE ID_LOTE_ENTRADA BETWEEN 1 AND 3)",
         R"(INSERT INTO "ORVIK_PCP.LOTE_ENTRADA" (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF, PESO)
             VALUES (1, 1, 1, '2026-02-28T00:00:00', '2026-03-30T00:00:00', 1234, 20),
                    (2, 1, 1, '2026-02-28T00:00:00', '2026-03-30T00:00:00', 1234, 20),
                    (3, 1, 1, '2026-02-28T00:00:00', '2026-03-30T00:00:00', 1234, 20))",
         "1001 1 13/03 12/04 2 40 | 1001 1 15/03 14/04 4 80"},
        // An older lot comes in: order 11 takes it first.
        {R"(INSERT INTO "ORVIK_PCP.LOTE_ENTRADA" (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF, PESO)
             VALUES (30, 1, 1, '2026-02-20T00:00:00', '2026-03-22T00:00:00', 1234, 30))",
         R"(DELETE FROM "ORVIK_PCP.LOTE_ENTRADA" WHERE ID_LOTE_ENTRADA = 30)",
         "1001 1 20/02 22/03 1 30 | 1001 1 28/02 30/03 1 20 | 1001 1 15/03 14/04 4 80"},
    };
    const auto productOne = [](const std::string& rows) {
        QStringList mine;
        for (const QString& r : QString::fromStdString(rows).split(QStringLiteral(" | ")))
            if (r.startsWith(QStringLiteral("1001 ")))
                mine << r;
        return mine.join(QStringLiteral(" | ")).toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        exec(c.write);
        EXPECT_EQ(productOne(boxes()), c.boxes);
        exec(c.undo);
        EXPECT_EQ(boxes(), before);

        // Seen inside a savepoint, then taken back: the stock is as it was.
        exec("BEGIN; SAVEPOINT S1;");
        exec(c.write);
        EXPECT_EQ(productOne(boxes()), c.boxes);
        exec("ROLLBACK TO S1; RELEASE S1;");
        EXPECT_EQ(boxes(), before);
        exec("COMMIT");
        EXPECT_EQ(boxes(), before);
    }
}

} // namespace
