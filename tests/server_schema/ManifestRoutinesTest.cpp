// Manifest text helpers, the customer's refused SIF numbers, and the
// accounting inconsistency procedures.

#include "SchemaFixture.h"

namespace {

class ManifestRoutinesTest : public SchemaTest
{
  protected:
    void SetUp() override
    {
        // The base opens the database and creates the tables the inserts need, so it runs first.
        SchemaTest::SetUp();
        // Orders 100 and 102 share agent 2, order 103 is in state 'C', and manifest 11 has neither
        // orders nor remarks. Order 101's blank remark and order 102's null one must both count as
        // no remark. The SIF numbers go in descending, so a sorted result can be told from
        // insertion order.
        exec(R"(
            INSERT INTO "ORVIK_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'UM'), (2, 'DOIS');
            INSERT INTO "ORVIK_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'C1');
            INSERT INTO "ORVIK_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA)
              VALUES (1, 'A1', 'RIBEIRO'), (2, 'A2', 'LF COMERCIAL'), (3, 'A3', 'CANCELADO');
            INSERT INTO "ORVIK_VEN.ROMANEIO" (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES)
              VALUES (10, 1, '2026-03-18T08:00:00', 'Carga mista.' || CHAR(13) || CHAR(10) || 'Conferir lacre.'),
                     (11, 1, '2026-03-18T09:00:00', NULL);
            INSERT INTO "ORVIK_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
                                            SEQUENCIAL_ROMANEIO, DATA_EMISSAO, SITUACAO, ORDEM_CARREGAMENTO, OBSERVACAO)
              VALUES (100, 1, 1, 2, 10, '2026-03-17T00:00:00', 'A', 2, 'Entregar cedo.'),
                     (101, 1, 1, 1, 10, '2026-03-17T00:00:00', 'A', 1, '   '),
                     (102, 1, 1, 2, 10, '2026-03-17T00:00:00', 'A', 3, NULL),
                     (103, 1, 1, 3, 10, '2026-03-17T00:00:00', 'C', 4, 'Cancelado.');
            INSERT INTO "ORVIK_VEN.LINHA" VALUES (1, 10, 'L', NULL, 0);
            INSERT INTO "ORVIK_VEN.LINHA_CLIENTE" VALUES (5, 1, 1, 10);
            INSERT INTO "ORVIK_VEN.LINHA_CLIENTE_SIF" VALUES (5, 3456), (5, 1234);
        )");
    }
};

TEST_F(ManifestRoutinesTest, AgentsOfLiveOrdersInCodeOrder)
{
    // Order 100 has the lower number, yet agent 1 of order 101 is listed first; agent 2 appears
    // once for two orders, and agent 3 is left out because its order is in state 'C'.
    EXPECT_EQ(callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", {10.0}).toString(),
              QStringLiteral("1 - RIBEIRO, 2 - LF COMERCIAL"));
    EXPECT_TRUE(callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", {qlonglong(11)}).isNull());
    EXPECT_TRUE(callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", {QVariant()}).isNull());
}

TEST_F(ManifestRoutinesTest, NumbersGivenAsTextAreAcceptedAndOtherTextRefused)
{
    EXPECT_EQ(callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", {QStringLiteral("10")}).toString(),
              QStringLiteral("1 - RIBEIRO, 2 - LF COMERCIAL"));
    try {
        callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", {QStringLiteral("dez")});
        FAIL() << "no error";
    } catch (const db::EngineError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("ORA-06502"))) << error.what();
    }
}

TEST_F(ManifestRoutinesTest, RemarksJoinTheManifestAndItsOrdersInLoadingOrder)
{
    // Loading order is 101, 100, 102, 103, but 101 is blank, 102 null and 103 in state 'C', so
    // order 100 adds the one line. The stored CR LF comes out as LF.
    EXPECT_EQ(callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS", {10.0}).toString(),
              QStringLiteral("Carga mista.\nConferir lacre.\nPedido 100: Entregar cedo."));
    EXPECT_TRUE(callFunction("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS", {11.0}).isNull());
}

TEST_F(ManifestRoutinesTest, RefusedSifsInAscendingOrder)
{
    // The argument is the key 5 that the LINHA_CLIENTE and LINHA_CLIENTE_SIF rows share, not
    // customer code 1.
    EXPECT_EQ(callFunction("ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO", {5.0}).toString(),
              QStringLiteral("1234,3456"));
    EXPECT_TRUE(callFunction("ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO", {6.0}).isNull());
    EXPECT_TRUE(callFunction("ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO", {QVariant()}).isNull());
}

class InconsistencyTest : public SchemaTest
{
  protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // For company 1, entries 1 and 2 end in 0 and are to be recorded, while entry 3 ends in 1
        // and must be left out; company 2 has entry 4 alone.
        exec(R"(
            INSERT INTO "ORVIK_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'UM'), (2, 'DOIS');
            INSERT INTO "ORVIK_FIS.CONTABILIZACAO_PENDENTE" VALUES
              (1, 1, '2026-03-17T00:00:00', 11, 'NF', 'NF 11', 'Conta não definida.', 0),
              (2, 1, '2026-03-16T00:00:00', 12, 'NF', 'NF 12', 'Centro de custo inativo.', 0),
              (3, 1, '2026-03-15T00:00:00', 13, 'DP', 'DP 13', 'Resolvido.', 1),
              (4, 2, '2026-03-17T00:00:00', 21, 'NF', 'NF 21', 'Lote fechado.', 0);
        )");
    }
    // Has no WHERE of its own, so a test can append one before count wraps the text as a subquery.
    const char* table = R"(SELECT * FROM "ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO")";
};

TEST_F(InconsistencyTest, RecordsThePendingProblemsOfTheSessionCompanyOnce)
{
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {});
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {});
    EXPECT_EQ(count(table), 2);
    // Key 12 is dated a day before key 11, so finding it at the lowest rowid shows that recording
    // goes by date and not by entry number.
    EXPECT_EQ(scalar(R"(SELECT CHAVE FROM "ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO" ORDER BY rowid)").toInt(),
              12);
    // callProcedure builds its RoutineCall from the fixture's session at the time of the call, so
    // the new company counts from the next call on: 2 rows of company 1 plus 1 of company 2 make
    // 3.
    session.company = 2;
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {});
    EXPECT_EQ(count(table), 3);
}

TEST_F(InconsistencyTest, ClearingTouchesOnlyTheSessionCompany)
{
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {});
    session.company = 2;
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {});
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {});
    // Three rows were recorded; with none left for company 2, the two that remain belong to
    // company 1.
    EXPECT_EQ(count(table), 2);
    EXPECT_EQ(count(QString::fromUtf8(table) + QStringLiteral(" WHERE CODIGO_EMPRESA = 2")), 0);
}

TEST_F(InconsistencyTest, AFailedRecordingKeepsWhatWasRecordedBefore)
{
    callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {});
    // With its source table gone the next run must fail, and the two rows from the first run must
    // survive that failure.
    exec(R"(DROP TABLE "ORVIK_FIS.CONTABILIZACAO_PENDENTE")");
    EXPECT_THROW(callProcedure("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}),
                 db::EngineError);
    EXPECT_EQ(count(table), 2);
}

} // namespace
