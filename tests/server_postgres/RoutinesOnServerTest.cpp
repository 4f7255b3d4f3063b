// The schema's routines on a server give what the embedded engine's give: each
// routine's cases run on a small cold store held by both back ends (the same
// rows, copied from the file to the server), and every statement the module
// and the host send runs on the demo company of both, with the results
// compared row by row, value by value and kind by kind, errors by their text.

#include "PostgresWire.h"
#include "ServerDatabase.h"
#include "Statements.h"

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {

// A small cold store. Manifest 1 (18/03/2026) of company 1:
//  order 10, customer 1 (line 1: at most 10 days old, SIF 2345 refused): 5 boxes of product 1
//  order 11, customer 2 (no preferences): 40 kg of product 1, and 1 box of product 2 of a
//            campaign that takes only February's production
//  order 12, customer 2: product 2 loaded with two entry lots, product 1 loaded without the reader
// Manifest 2 (10/03/2026): order 20 of customer 1, 1 box of product 1.
constexpr const char* kColdStore = R"SQL(
INSERT INTO "ORVIK_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'UM'), (2, 'DOIS');
INSERT INTO "ORVIK.USUARIO_EMPRESA" VALUES ('DEMO', 1);
INSERT INTO "ORVIK.MENSAGEM_ERRO" VALUES ('ORVIK_VEN.PK_TESTE', 'Pedido de teste já cadastrado.');
INSERT INTO "ORVIK_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'C1'), (2, 'C2');
INSERT INTO "ORVIK_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA)
  VALUES (5, 'Ana Souza', NULL), (3, 'Bruno Lima', 'Bruno');
INSERT INTO "ORVIK_VEN.LINHA" VALUES (1, 10, 'RESFRIADOS', 1, 1), (2, 20, 'CONGELADOS', 2, 2);
INSERT INTO "ORVIK_VEN.LINHA_CLIENTE" VALUES (7, 1, 1, 10);
INSERT INTO "ORVIK_VEN.LINHA_CLIENTE_SIF" VALUES (7, 2345), (7, 1111);
INSERT INTO "ORVIK_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, ESPECIE_VOLUME, PESO_LIQUIDO)
  VALUES (1, 1001, 'PICANHA', 1, 'CX', 20), (2, 2001, 'COXAO', 2, 'CX', 25);
INSERT INTO "ORVIK_VEN.CAMPANHA_FIFO" (ID_CAMPANHA_FIFO, DESCRICAO) VALUES (1, 'FEVEREIRO');
INSERT INTO "ORVIK_VEN.CAMPANHA_FIFO_ITEM" VALUES (1, 2, '01/02/2026', '28/02/2026');
INSERT INTO "ORVIK_VEN.ROMANEIO" (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES)
  VALUES (1, 1, '2026-03-18T08:00:00', ' Carga refrigerada' || char(13) || char(10)), (2, 1, '2026-03-10T08:00:00', NULL);
INSERT INTO "ORVIK_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, SITUACAO, ORDEM_CARREGAMENTO, OBSERVACAO)
  VALUES (10, 1, 1, 5, 1, '2026-03-17T00:00:00', 'A', 2, 'Entregar cedo' || char(13) || char(10) || 'na doca 3 '),
         (11, 1, 2, 3, 1, '2026-03-17T00:00:00', 'A', NULL, 'Ligar antes'),
         (12, 1, 2, 5, 1, '2026-03-17T00:00:00', 'A', 1, '   '),
         (13, 1, 2, 3, 1, '2026-03-17T00:00:00', 'C', 4, 'Cancelado'),
         (20, 1, 1, 3, 2, '2026-03-09T00:00:00', 'A', 1, NULL);
INSERT INTO "ORVIK_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, EXPEDIDO, ID_CAMPANHA_FIFO)
  VALUES (100, 10, 1, 'U', 5, NULL, NULL, 0, NULL), (110, 11, 1, 'P', 40, NULL, NULL, 0, NULL),
         (111, 11, 2, 'U', 1, NULL, NULL, 0, 1), (120, 12, 2, 'U', 2, NULL, NULL, 1, NULL),
         (121, 12, 1, 'U', 3, 61.5, 3, 1, NULL), (200, 20, 1, 'U', 1, NULL, NULL, 0, NULL);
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
         (10, 1, 1, NULL, '2026-03-15T00:00:00', '2026-04-14T00:00:00', NULL, NULL, 20.5),
         (11, 1, 2, NULL, '2026-02-06T00:00:00', '2026-09-30T00:00:00', NULL, 1234, 25),
         (12, 1, 2, NULL, '2026-02-06T00:00:00', '2026-09-30T00:00:00', NULL, 1234, 25),
         (13, 1, 2, NULL, '2026-03-13T00:00:00', '2026-05-01T00:00:00', NULL, 1234, 24),
         (14, 1, 2, NULL, '2026-03-13T00:00:00', '2026-05-01T00:00:00', NULL, 1234, 26),
         (15, 1, 2, 1, '2026-01-10T00:00:00', '2026-12-01T00:00:00', '2026-03-18T08:30:00', 1234, 10.5),
         (16, 1, 2, 1, '2026-01-10T00:00:00', '2026-12-01T00:00:00', '2026-03-18T08:30:00', 1234, 11);
INSERT INTO "ORVIK_FIS.CONTABILIZACAO_PENDENTE" (ID_CONTABILIZACAO_PENDENTE, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, RESOLVIDO)
  VALUES (1, 1, '2026-03-01T00:00:00', 10, 'NF', '123', 'Conta sem plano', 0),
         (2, 1, '2026-02-01T00:00:00', 11, NULL, '124', 'Histórico vazio', 0),
         (3, 1, '2026-02-01T00:00:00', 12, 'NF', '125', 'Resolvida', 1),
         (4, 2, '2026-01-01T00:00:00', 13, 'NF', '126', 'Outra empresa', 0);
)SQL";

// One statement of a case, and the error it must raise (a prefix of the text;
// null: none).
struct Step
{
    // Read as UTF-8 in run(), so accented letters may stand in the literals. The pointer is not
    // owned: the text must outlive the case list, which string literals and the constants above
    // the list do.
    const char* sql;
    db::BoundParams params = {};
    // Held against the start of the error's text, so "ORA-06502" accepts whatever message follows
    // it. With null here, an error raised by the step fails the test, just as a missing error does
    // when a prefix is given.
    const char* error = nullptr;
};

// A routine's case: its steps on a fresh session of each back end, then a
// query whose rows must be the same on both.
struct RoutineCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold letters,
    // digits and underscores alone, as GoogleTest demands. checkParams also looks its values up by
    // this name, so a case renamed here must be renamed there.
    const char* name;
    // Run in this order on one session, and a step that raises an error does not keep the next
    // ones from running. What a step leaves in the session is there for the following steps and
    // for the check.
    std::vector<Step> steps;
    // Null ends the test after the steps, with their errors as the one thing compared. A query
    // given here must find at least one row, or the test fails.
    const char* check = nullptr;
};

// Reads what kCalculate left in the session's working tables. The outer joins keep stock that was
// allocated to no order, with NULL in the order's columns. The row ids are selected too, so both
// back ends must number their rows alike, and the order by is needed because rows are compared by
// position.
constexpr const char* kAllocation = R"(
select e.sequencial_produto, e.data_producao, e.data_validade, e.codigo_sif, e.quantidade_estoque,
       e.peso_estoque, e.quantidade_disponivel, r.sequencial_pedido, r.quantidade_pedida,
       r.id_linha_cliente, a.quantidade_alocada, e.id_estoque_produto_pedido, r.id_embarque_pedidos_rest
  from orvik_ven.estoque_produto_pedido_tmp e, orvik_ven.estoque_alocado_embarque_tmp a,
       orvik_ven.embarque_pedidos_restricao_tmp r
 where a.id_estoque_produto_pedido (+) = e.id_estoque_produto_pedido
   and r.id_embarque_pedidos_rest (+) = a.id_embarque_pedidos_rest
 order by e.id_estoque_produto_pedido, a.id_estoque_alocado_embarque)";

// The bind names are the ones allocation() fills in. The call gives back no rows of its own: its
// result is read afterwards with kAllocation, in the same session.
constexpr const char* kCalculate = R"(BEGIN
  ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE(:P_CODIGO_EMPRESA, :P_DATA_INICIAL, :P_DATA_FINAL, :P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_PRODUTO);
END;)";

// With this row in place a calculation may be given a NULL period, as
// AllocationRerunReplacesThePrevious does. Without it, AllocationWithoutPeriod expects ORA-20011
// for a NULL first day.
constexpr const char* kMarkManifest1 = "insert into orvik.clausula_in (chave, numero) values (0, 1)";

// The arguments are QVariants so that a case can pass a number, a date, a date written as text or
// NULL in the same place. Numbers go in as doubles (1.0, not 1). Order and product stay 0.0 in the
// cases that do not name one.
db::BoundParams allocation(const QVariant& company, const QVariant& first, const QVariant& last,
                           const QVariant& order = 0.0, const QVariant& product = 0.0)
{
    return {{"P_CODIGO_EMPRESA", company},
            {"P_DATA_INICIAL", first},
            {"P_DATA_FINAL", last},
            {"P_SEQUENCIAL_PEDIDO", order},
            {"P_SEQUENCIAL_PRODUTO", product}};
}

// Midnight in local time, which is what QDateTime takes a date and a time to be when no zone is
// given.
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// Building the list opens no connection, so the cases can be listed, and then skipped, where there
// is no server. Cases that share a query or a block use the strings named at the top, so a change
// to one of those changes several cases.
std::vector<RoutineCase> routineCases()
{
    const char* currentCompany = "select orvik.pkg_orvik.get_empresa from dual";
    const char* setCompany = "BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(:empresa); END;";
    // The value of :1 is not in the case itself: checkParams supplies it by the case's name.
    const char* message = "select orvik.pkg_erro.mensagem_erro(:1) mensagem from dual";
    const char* inconsistencies = "select codigo_empresa, data, chave, especie, documento, descricao_erro "
                                  "from orvik_fis.inconsistencia_contabilizacao order by data, chave";
    // Several cases end with a step that must fail and then check what it left.
    // AllocationWithoutCompany calculates once, calls again without a company and expects
    // ORA-20010; as the check must find rows, the first allocation has to survive the failed call.
    // Checks that could come up empty are written to give a row all the same: nvl(..., 'nada')
    // turns a NULL into text, and count(*) gives one row even for no manifest.
    return {
        {"CompanyIsOneUntilSet", {}, currentCompany},
        {"CompanySetFromTextWithComma",
         {{setCompany, {{"empresa", QStringLiteral("12,5")}}}},
         currentCompany},
        {"CompanySetToNullIsZero", {{setCompany, {{"empresa", QVariant()}}}}, currentCompany},
        {"CompanyOfTextThatIsNoNumber",
         {{setCompany, {{"empresa", QStringLiteral("abc")}}, "ORA-06502"}},
         currentCompany},
        // A package's state is not undone with the transaction, as in Oracle.
        {"CompanyStaysSetThroughARollback",
         {{"BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(5); ROLLBACK; END;"}},
         currentCompany},
        {"CompanyStaysSetWhenTheBlockFailsAfterSettingIt",
         {{"BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(6); ORVIK.PKG_ORVIK.SET_EMPRESA('x'); END;", {}, "ORA-06502"}},
         currentCompany},
        {"CompanyWithTwoArguments", {{"BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(1, 2); END;", {}, "ORA-06550"}}},
        {"PermissionOfTheSessionUser",
         {},
         "select orvik.permissao_empresa(1) || '/' || orvik.permissao_empresa(2) || '/' || "
         "orvik.permissao_empresa(null) from dual"},
        {"NlsParameters", {{"BEGIN ORVIK.SET_NLS_PARAMETERS; END;"}}, currentCompany},
        {"NlsParametersWithAnArgument", {{"BEGIN ORVIK.SET_NLS_PARAMETERS(1); END;", {}, "ORA-06550"}}},
        {"MessageByConstraintName", {}, message},
        {"MessageOfAnApplicationErrorWithoutItsStack", {}, message},
        {"MessageByErrorCode", {}, message},
        {"MessageOfAnEngineConstraint", {}, message},
        {"MessageOfAnUnknownErrorWithoutItsStack", {}, message},
        {"MessageOfNullAndBlank",
         {},
         "select nvl(orvik.pkg_erro.mensagem_erro(null), 'nada') || '/' || "
         "nvl(orvik.pkg_erro.mensagem_erro('   '), 'nada') from dual"},
        {"MessageWithTwoArguments",
         {{"select orvik.pkg_erro.mensagem_erro('a', 'b') from dual", {}, "ORA-06553"}}},
        {"InconsistenciesRecordedForTheSessionCompany",
         {{"BEGIN ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"},
          {"BEGIN ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"}},
         inconsistencies},
        {"InconsistenciesCleared",
         {{"BEGIN ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"},
          {"BEGIN ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"}},
         "select count(*) from orvik_fis.inconsistencia_contabilizacao"},
        {"InconsistenciesOfAnotherCompany",
         {{setCompany, {{"empresa", 2.0}}},
          {"BEGIN ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"}},
         inconsistencies},
        {"AgentsOfManifests",
         {},
         "select orvik_ven.pkg_romaneio.concatena_agente(1) || '|' || "
         "orvik_ven.pkg_romaneio.concatena_agente(2) "
         "|| '|' || nvl(orvik_ven.pkg_romaneio.concatena_agente(99), 'nada') || '|' || "
         "nvl(orvik_ven.pkg_romaneio.concatena_agente(null), 'nada') from dual"},
        {"AgentsOfAManifestWrittenAsText",
         {},
         "select orvik_ven.pkg_romaneio.concatena_agente(' 1,4 ') from dual"},
        {"AgentsOfTextThatIsNoNumber",
         {{"select orvik_ven.pkg_romaneio.concatena_agente('um') from dual", {}, "ORA-06502"}}},
        {"RemarksOfManifests",
         {},
         "select orvik_ven.pkg_romaneio.concatena_observacao_todas(1) || '|' || "
         "nvl(orvik_ven.pkg_romaneio.concatena_observacao_todas(2), 'nada') from dual"},
        {"BlockedSifs",
         {},
         "select orvik_fin.pkg_cliente.sif_bloqueado(7) || '|' || "
         "nvl(orvik_fin.pkg_cliente.sif_bloqueado(8), "
         "'nada') from dual"},
        {"AllocationForTheMarkedManifest",
         {{kMarkManifest1}, {kCalculate, allocation(1.0, at(2026, 3, 18), at(2026, 3, 18))}},
         kAllocation},
        {"AllocationForAPeriodGivenAsText",
         {{kCalculate, allocation(1.0, QStringLiteral("10/03/2026"), QStringLiteral("2026-03-18"))}},
         kAllocation},
        {"AllocationOfOneOrderAndProduct",
         {{kCalculate, allocation(1.0, at(2026, 3, 1), at(2026, 3, 31), 10.0, 1.0)}},
         kAllocation},
        {"AllocationRerunReplacesThePrevious",
         {{kMarkManifest1},
          {kCalculate, allocation(1.0, QVariant(), QVariant())},
          {kCalculate, allocation(1.0, QVariant(), QVariant())}},
         kAllocation},
        {"AllocationWithoutCompany",
         {{kMarkManifest1},
          {kCalculate, allocation(1.0, QVariant(), QVariant())},
          {kCalculate, allocation(QVariant(), QVariant(), QVariant()), "ORA-20010"}},
         kAllocation},
        {"AllocationWithoutPeriod",
         {{kCalculate, allocation(1.0, at(2026, 3, 18), at(2026, 3, 18))},
          {kCalculate, allocation(1.0, QVariant(), at(2026, 3, 18)), "ORA-20011"}},
         kAllocation},
        {"AllocationWithADayThatIsNone",
         {{kMarkManifest1},
          {kCalculate, allocation(1.0, QVariant(), QVariant())},
          {kCalculate, allocation(1.0, QStringLiteral("18 de março"), QStringLiteral("2026-03-18")),
           "ORA-01858"}},
         kAllocation},
        {"AllocationWithTooFewArguments",
         {{"BEGIN ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE(1, NULL); END;", {}, "ORA-06553"}}},
        {"BoxesShippedOfAManifest",
         {},
         "select t.codigo_produto, t.sequencial_produto, t.data_producao, t.data_validade, t.total_caixas, "
         "t.peso_data_producao from table(orvik_pcp.pkg_lote_entrada.ppl_caixa_expedida(:m)) t "
         "order by t.codigo_produto, t.data_producao, t.data_validade"},
        {"BoxesShippedOfAnotherManifest",
         {},
         "select * from table(orvik_pcp.pkg_lote_entrada.ppl_caixa_expedida(2)) t"},
        {"BoxesShippedOfNoManifest",
         {},
         "select count(*) from table(orvik_pcp.pkg_lote_entrada.ppl_caixa_expedida(null)) t"},
    };
}

// The parameters of the check query of the message and box cases.
db::BoundParams checkParams(const std::string& name)
{
    // Keyed by the names in routineCases. The texts keep their doubled blanks, mixed line ends
    // (\r\n and \n) and ORA-06512 stack lines on purpose, since the cases are about what the
    // routine makes of them; tidying them would empty the cases of their point.
    const std::pair<const char*, const char*> messages[] = {
        {"MessageByConstraintName", "ORA-00001: unique constraint (ORVIK_VEN.PK_TESTE) violated"},
        {"MessageOfAnApplicationErrorWithoutItsStack", "ORA-20001:  Pedido bloqueado\r\n  pelo financeiro "
                                                       "\r\nORA-06512: at \"ORVIK_VEN.PKG_PEDIDO\", line 12\n"
                                                       "ORA-06512: at line 1"},
        {"MessageByErrorCode", "ORA-06512: at line 1\nORA-01400: cannot insert NULL"},
        {"MessageOfAnEngineConstraint", "NOT NULL constraint failed: ORVIK_VEN.PEDIDO.SITUACAO"},
        {"MessageOfAnUnknownErrorWithoutItsStack",
         "  ORA-99999: algo deu errado\r\nORA-06512: at line 4\n\n  segunda linha  "},
    };
    // name is a std::string, so this compares the characters and not two pointers.
    for (const auto& [test, text] : messages)
        if (name == test)
            return {{"1", QString::fromUtf8(text)}};
    // The other two box cases write their manifest into the query; this one binds it, so that a
    // bound number is tried as the argument too.
    if (name == "BoxesShippedOfAManifest")
        return {{"m", 1.0}};
    return {};
}

// Values as both back ends must give them: the same kind, and the same value
// (doubles within their last digits: a decimal's nearest double either way).
bool sameValue(const QVariant& a, const QVariant& b)
{
    // Two NULLs match whatever type each variant carries, so this must come before the comparison
    // of types: a NULL date on one side and a NULL text on the other are the same value here. A
    // NULL against anything else is a difference.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // The number 12 as a qlonglong and 12.0 as a double are different here, though QVariant's own
    // comparison could convert one to the other.
    if (a.typeId() != b.typeId())
        return false;
    // The server clock (SYSDATE) is read a moment apart on the two.
    if (a.typeId() == QMetaType::QDateTime &&
        std::abs(a.toDateTime().secsTo(QDateTime::currentDateTime())) < 600)
        return std::abs(a.toDateTime().secsTo(b.toDateTime())) <= 5;
    // The margin grows with the value but does not shrink below 1e-9: for 61.5 it is 6.15e-8, for
    // 0.001 it is 1e-9. The outer max keeps values near zero from needing an exact match.
    if (a.typeId() == QMetaType::Double)
        return std::fabs(a.toDouble() - b.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(a.toDouble()));
    // Texts, whole numbers and dates away from the present must match exactly. A date counts as a
    // clock reading when it lies under 600 seconds from now: 300 seconds ago, the other side may
    // differ by 5 seconds; 1200 seconds ago, it comes down to this line and may not differ at all.
    return a == b;
}

// Serves both the failure messages and the sort key of sortRows. The type name is part of the
// text, so equal digits of different kinds can be told apart, and a real NULL (shown bare) differs
// from the text 'NULL', which is shown as QString(NULL).
QString shown(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName()), v.toString());
}

// The file's rows are the expected ones and the rows are matched by position, so a caller whose
// query defines no order has to sort both sides first. The assertions here leave this function
// alone: the calling test goes on after a failure.
void expectSameRows(const db::ResultSet& server, const db::ResultSet& file, const std::string& what)
{
    // Has to stop here when the counts differ, since the loop below indexes the server's rows by
    // the file's count.
    ASSERT_EQ(server.rows.size(), file.rows.size()) << what;
    // The number of columns is compared, not their labels; a label appears below just to name the
    // column in a message.
    EXPECT_EQ(server.columns.size(), file.columns.size()) << what;
    for (std::size_t r = 0; r < file.rows.size(); ++r) {
        ASSERT_EQ(server.rows[r].size(), file.rows[r].size()) << what << " row " << r;
        for (std::size_t c = 0; c < file.rows[r].size(); ++c)
            EXPECT_TRUE(sameValue(server.rows[r][c], file.rows[r][c]))
                << what << " row " << r << " column " << file.columns.value(qsizetype(c)).toStdString()
                << ": server " << shown(server.rows[r][c]).toStdString() << ", file "
                << shown(file.rows[r][c]).toStdString();
    }
}

// Puts the rows into an order that depends on their content alone, so two results holding the same
// rows line up. It is an order of texts, not of values: qlonglong(10) comes before qlonglong(9).
// That does no harm, as both sides are sorted by the same rule.
void sortRows(db::ResultSet& result)
{
    std::sort(result.rows.begin(), result.rows.end(), [](const auto& a, const auto& b) {
        QStringList x, y;
        for (const QVariant& v : a)
            x << shown(v);
        for (const QVariant& v : b)
            y << shown(v);
        return x.join(u'\t') < y.join(u'\t');
    });
}

// One company database twice: a file, and a server database holding its rows.
class BothCompanyDatabases
{
  public:
    // The server database is the process's own (tests run side by side), and
    // is dropped with this; its sessions must be closed by then.
    ~BothCompanyDatabases()
    {
        // Still empty when create() was not called, and then there is nothing to drop and no
        // reason to connect.
        if (database.isEmpty())
            return;
        // An exception that left a destructor would end the whole test program, so a failed drop
        // is swallowed.
        try {
            // Goes through the server's test address and not through uri, because PostgreSQL does
            // not drop the database that the session asking for it is connected to.
            server::PostgresConnection::open(serverTestUri())
                ->runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        } catch (const db::EngineError&) {
            // Left for the next run to drop.
        }
    }

    // fill writes the rows into the file (SQLite's SQL) before they are copied.
    template <typename Fill> void create(const QString& name, Fill fill)
    {
        // With process id 4711 the routines' database is quintara_routines_on_server_4711. The
        // name goes unquoted into the SQL below, where PostgreSQL folds it to lower case, but as
        // it stands into the address; so name must be in lower case, with letters, digits and
        // underscores.
        const QString serverDatabase = name + u'_' + QString::number(QCoreApplication::applicationPid());
        // Noted before anything below can fail, so that the destructor also drops a database that
        // was created but not filled.
        database = serverDatabase;
        file = directory.filePath(QStringLiteral("company.db"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        // The tables must be there before fill runs, as fill inserts into them.
        server::createSchema(db);
        fill(db);
        auto admin = server::PostgresConnection::open(serverTestUri());
        // A database of this name can be left from an earlier process that had the same id, and
        // CREATE DATABASE would fail on it. The two commands go as separate scripts because
        // PostgreSQL refuses both inside a transaction block, which several statements sent in one
        // string amount to.
        admin->runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(serverDatabase));
        admin->runScript(QStringLiteral("CREATE DATABASE %1").arg(serverDatabase));
        QUrl url(serverTestUri());
        // Replaces just the database in the address; user, host, port and options stay those of
        // the test server. The path needs its leading slash.
        url.setPath(u'/' + serverDatabase);
        uri = url.toString();
        // Takes the rows from the open SQLite handle, so the handle may be closed only after this
        // call. The connection is a temporary and ends with the statement.
        server::PostgresConnection::open(uri, serverOptions())->createSchema(false, db);
        sqlite3_close(db);
    }

    // A new session at each call, owned by the caller. It must be closed before this object goes,
    // since the file lies in the temporary directory that is removed with it.
    std::unique_ptr<db::Connection> openFile() const
    {
        return server::EmbeddedConnection::open(file, server::companySchema());
    }
    std::unique_ptr<db::Connection> openServer() const
    {
        return server::PostgresConnection::open(uri, serverOptions());
    }
    const QString& serverUri() const { return uri; }

  private:
    // Used both for creating the database and for each later session, so that all of them work
    // with the same settings and the same schema as openFile(). The options hold the schema's
    // address, not a copy.
    static server::PostgresOptions serverOptions()
    {
        server::PostgresOptions options;
        options.settings.clockOffsetDays = 0;
        options.schema = &server::companySchema();
        return options;
    }

    // Deletes itself and the SQLite file in it when this object is destroyed.
    QTemporaryDir directory;
    QString file;
    QString database;
    // Empty until the server database has been created, so openServer() is of use only after
    // create() has run to its end.
    QString uri;
};

// The two databases are made once for the suite, and each case opens its own sessions on them.
// ReadSnapshotOnServer inherits this set-up but is a suite of its own to GoogleTest, so it gets
// newly filled databases, and the rows it changes do not reach the routine cases.
class RoutinesOnServer : public ::testing::TestWithParam<RoutineCase>
{
  protected:
    // Without a server, databases stays null. Each test must therefore skip before it touches the
    // pointer.
    static void SetUpTestSuite()
    {
        if (serverTestUri().isEmpty())
            return;
        databases = new BothCompanyDatabases;
        databases->create(QStringLiteral("quintara_routines_on_server"), [](sqlite3* db) {
            char* error = nullptr;
            ASSERT_EQ(sqlite3_exec(db, kColdStore, nullptr, nullptr, &error), SQLITE_OK)
                << (error ? error : "");
        });
    }
    static void TearDownTestSuite()
    {
        // The destructor drops the server database. The pointer is then cleared because a derived
        // suite uses the same static member and sets it anew.
        delete databases;
        databases = nullptr;
    }

    // The case's steps on a fresh session; the error texts the steps raised.
    static QStringList run(db::Connection& c, const RoutineCase& routineCase)
    {
        // Gets one entry for each step, an empty one where no error came, so the lists of the two
        // back ends line up step by step. If step 1 passes and step 2 fails, the list is an empty
        // text and then the error's text.
        QStringList errors;
        for (const Step& step : routineCase.steps) {
            // One try for each step, so that the steps after an expected error still run.
            try {
                c.execute(QString::fromUtf8(step.sql), step.params);
                errors << QString();
                EXPECT_EQ(step.error, nullptr) << "no error on " << c.engineName().toStdString();
            } catch (const db::EngineError& e) {
                errors << e.text();
                // Just the beginning is held against the case here; the calling test then compares
                // the full texts of the two back ends with each other.
                EXPECT_TRUE(step.error && e.text().startsWith(QLatin1String(step.error)))
                    << c.engineName().toStdString() << ": " << e.what();
            }
        }
        return errors;
    }

    static inline BothCompanyDatabases* databases = nullptr;
};

TEST_P(RoutinesOnServer, GiveWhatTheEmbeddedEngineGives)
{
    SKIP_WITHOUT_TEST_SERVER();
    const RoutineCase& c = GetParam();
    // New sessions for each case keep the company that one case sets, or the working rows it
    // leaves in its session, out of the next one.
    auto file = databases->openFile();
    auto onServer = databases->openServer();
    const QStringList fileErrors = run(*file, c);
    const QStringList serverErrors = run(*onServer, c);
    EXPECT_EQ(serverErrors, fileErrors);
    if (!c.check)
        return;
    const QString check = QString::fromUtf8(c.check);
    const db::BoundParams params = checkParams(c.name);
    // A failure of the check on the file is not caught here: the exception goes to GoogleTest,
    // which reports it. On the server it is caught, so that the message says which side failed.
    const db::ResultSet expected = file->execute(check, params);
    db::ResultSet got;
    try {
        got = onServer->execute(check, params);
    } catch (const db::EngineError& e) {
        FAIL() << "the check failed on the server: " << e.what();
    }
    expectSameRows(got, expected, c.name);
    // Two empty results would agree without having shown anything.
    EXPECT_FALSE(expected.rows.empty()) << "the check finds nothing to compare";
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutinesOnServer, ::testing::ValuesIn(routineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A report reads one moment of the company database: inside a read snapshot
// the boxes of a manifest stay what they were when it began, whatever another
// clerk commits meanwhile, writing is refused without ending it, and the next
// report sees the other clerk's work (what it kept is not taken for it).
class ReadSnapshotOnServer : public RoutinesOnServer
{
};

TEST_F(ReadSnapshotOnServer, AReportReadsOneMomentAndTheNextOneSeesWhatChanged)
{
    SKIP_WITHOUT_TEST_SERVER();
    auto file = databases->openFile();
    auto clerk = databases->openServer();
    auto otherClerk = databases->openServer();
    // Turns the whole answer into one string, so that answers taken at different moments can be
    // compared with a single EXPECT_EQ and read side by side when they differ.
    const auto boxes = [](db::Connection& c) {
        const db::ResultSet result = c.execute(
            QStringLiteral("select * from table(orvik_pcp.pkg_lote_entrada.ppl_caixa_expedida(1))"), {});
        QStringList rows;
        for (const auto& row : result.rows) {
            QStringList values;
            for (const QVariant& value : row)
                values << shown(value);
            rows << values.join(u' ');
        }
        return rows.join(QStringLiteral(" | ")).toStdString();
    };
    // The lots of 15/03 go out: order 10 finds nothing that fits its customer.
    const QString goneOut =
        QStringLiteral("update orvik_pcp.lote_entrada set data_movimentacao_saida = "
                       "to_date('17/03/2026', 'DD/MM/YYYY') where id_lote_entrada between 7 and 10");
    const std::string before = boxes(*clerk);
    // Both back ends must agree before anything changes; a difference further down then comes from
    // the snapshot or from the update.
    ASSERT_EQ(before, boxes(*file));
    {
        db::ReadSnapshot report(*clerk);
        EXPECT_EQ(boxes(*clerk), before);
        otherClerk->execute(goneOut, {});
        EXPECT_EQ(boxes(*clerk), before) << "the report saw a change committed after it began";
        {
            // Begins and ends within these braces, while the outer report is still open.
            db::ReadSnapshot nested(*clerk);
        }
        EXPECT_EQ(boxes(*clerk), before) << "a nested snapshot's end ended the report's";
        // In PostgreSQL an error normally spoils the transaction, and further queries fail until
        // it is rolled back. The read that follows the refused write shows that the report can go
        // on in spite of that.
        EXPECT_THROW(clerk->execute(goneOut, {}), db::EngineError);
        EXPECT_EQ(boxes(*clerk), before) << "after a refused write";
    }
    // The same update on the file, so that the expected new answer comes from the embedded engine
    // and not from the server under test.
    file->execute(goneOut, {});
    const std::string after = boxes(*file);
    // Guards the comparisons: had the update left the answer as it was, a stale answer would pass
    // for a new one. It must change because lots 7 to 10 were what customer 1 could take: on 18/03
    // lots 1 to 3, of 28/02, are 18 days old against a limit of 10, and lots 4 to 6 carry the
    // refused SIF 2345.
    ASSERT_NE(after, before);
    EXPECT_EQ(boxes(*clerk), after);
    {
        // Opened on the very session that read the old boxes in its first report, as another
        // session would have nothing kept to give by mistake.
        db::ReadSnapshot nextReport(*clerk);
        EXPECT_EQ(boxes(*clerk), after) << "the next report was given what the first one kept";
    }
}

// The routines come with the server's own objects of the newest version: a
// database of an older version gets the newer scripts when a clerk connects,
// one of a newer version than the program is refused.
TEST(ServerObjectVersions, AnOlderDatabaseIsUpgradedAndANewerOneRefused)
{
    SKIP_WITHOUT_TEST_SERVER();
    // A database of its own, since the test removes a function and changes the recorded version.
    const QString uri = freshServerDatabase();
    const QString message = QStringLiteral("select orvik.pkg_erro.mensagem_erro('falhou') from dual");
    // Opens the database once, then makes it look old: a function is taken away and the recorded
    // version set back to 1. The session ends with the statement, so the next open is a new
    // connect that meets this state.
    server::PostgresConnection::open(uri)->runScript(
        QStringLiteral(R"(DROP FUNCTION public."ORVIK.PKG_ERRO.MENSAGEM_ERRO"(VARIADIC text[]);
                          UPDATE ora.schema_version SET version = 1 WHERE component = 'functions')"));
    auto upgraded = server::PostgresConnection::open(uri);
    // Calls the function dropped above, so an answer shows that connecting has put it back.
    EXPECT_EQ(upgraded->execute(message, {}).rows.at(0).at(0), QVariant(QStringLiteral("falhou")));
    upgraded->runScript(
        QStringLiteral("UPDATE ora.schema_version SET version = version + 1 WHERE component = 'functions'"));
    upgraded.reset();
    try {
        server::PostgresConnection::open(uri);
        // FAIL records the failure and returns; it does not throw an EngineError, so the handler
        // below does not take it for the refusal.
        FAIL() << "opened";
    } catch (const db::EngineError& e) {
        // The text is checked as well, so that some other error, such as a lost connection, does
        // not count as the refusal.
        EXPECT_TRUE(e.text().contains(QStringLiteral("server functions of version"))) << e.what();
    }
}

// Every statement of the module and the host, in their order, in one session
// of each back end on the demo company (as a clerk's window sends them); after
// each, what the session's scratch tables and the inconsistencies hold too.
class StatementsOnServer : public ::testing::TestWithParam<statements::Case>
{
  protected:
    // The two sessions are opened once and kept for all the cases of the suite, because a
    // statement works on what the earlier ones left in its session. release() hands them to plain
    // static pointers, which TearDownTestSuite deletes.
    static void SetUpTestSuite()
    {
        if (serverTestUri().isEmpty())
            return;
        databases = new BothCompanyDatabases;
        databases->create(QStringLiteral("quintara_statements_on_server"),
                          [](sqlite3* db) { server::generateDemo(db, 1); });
        fileSession = databases->openFile().release();
        serverSession = databases->openServer().release();
    }
    static void TearDownTestSuite()
    {
        // The sessions go before the databases: the destructor of databases drops the server
        // database and needs them closed. Without a server all three pointers are null, and
        // deleting them does nothing.
        delete fileSession;
        delete serverSession;
        delete databases;
        fileSession = serverSession = nullptr;
        databases = nullptr;
    }

    // The rows of sql on both, in any order unless it says ORDER BY.
    static void expectSameOnBoth(db::Connection& file, db::Connection& onServer, const QString& sql,
                                 const db::BoundParams& params, const std::string& what)
    {
        db::ResultSet expected = file.execute(sql, params);
        db::ResultSet got;
        try {
            got = onServer.execute(sql, params);
        } catch (const db::EngineError& e) {
            FAIL() << what << " failed on the server: " << e.what();
        }
        // Without ORDER BY the rows come in no defined order (Oracle's too).
        if (!sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive)) {
            // Both sides are sorted or neither is. The words are looked for anywhere in the text,
            // so an ORDER BY in an inner query also leaves the rows as they came.
            sortRows(got);
            sortRows(expected);
        }
        expectSameRows(got, expected, what);
        // For a statement that returns no rows, such as an insert, this count is what the
        // comparison rests on.
        EXPECT_EQ(got.rowsAffected, expected.rowsAffected) << what;
    }

    // The largest temp table or index of the database's sessions, in pages.
    static long largestSessionTablePages()
    {
        // A connection of its own, since the question is about the database and not about one
        // session: pg_class lists the temp tables and indexes of all its sessions. A size of
        // 524288 bytes comes out as 64 pages of 8192, and the coalesce makes it 0 where there are
        // none.
        PGconn* conn = PQconnectdb(databases->serverUri().toUtf8().constData());
        server::wire::ResultGuard r{PQexec(conn, "SELECT coalesce(max(pg_relation_size(oid)), 0) / 8192 "
                                                 "FROM pg_class WHERE relpersistence = 't'")};
        const long pages = PQresultStatus(r.r) == PGRES_TUPLES_OK ? std::atol(PQgetvalue(r.r, 0, 0)) : -1;
        PQfinish(conn);
        return pages;
    }

    static inline BothCompanyDatabases* databases = nullptr;
    static inline db::Connection* fileSession = nullptr;
    static inline db::Connection* serverSession = nullptr;
};

TEST_P(StatementsOnServer, GiveWhatTheEmbeddedFileGives)
{
    SKIP_WITHOUT_TEST_SERVER();
    const statements::Case& c = GetParam();
    // Runs on the suite's shared sessions, so a case run alone through a filter can meet other
    // rows than in a full run. Both back ends go through the same statements either way, and that
    // is what the comparison needs.
    expectSameOnBoth(*fileSession, *serverSession, c.sql(), c.params, c.name);
    // A statement can give the right answer and still leave wrong rows behind, which would show up
    // only in some later case. Reading the tables after each one pins the difference to the
    // statement that made it. These queries have no ORDER BY, so their rows are sorted before they
    // are compared.
    for (const char* table :
         {"orvik.clausula_in", "orvik_ven.estoque_produto_pedido_tmp",
          "orvik_ven.embarque_pedidos_restricao_tmp", "orvik_ven.estoque_alocado_embarque_tmp",
          "orvik_fis.inconsistencia_contabilizacao"})
        expectSameOnBoth(*fileSession, *serverSession,
                         QStringLiteral("select * from ") + QLatin1String(table), {},
                         std::string(c.name) + " then " + table);
}

INSTANTIATE_TEST_SUITE_P(ModuleAndHost, StatementsOnServer, ::testing::ValuesIn(statements::all()),
                         [](const auto& info) { return std::string(info.param.name); });

// The routines over the whole demo company: the texts of every manifest and
// customer line, the stock allocation of two months, and the boxes shipped of
// every manifest.
TEST_F(StatementsOnServer, RoutinesOverTheWholeDemoCompany)
{
    SKIP_WITHOUT_TEST_SERVER();
    // Sessions of the test's own, so that the allocation calculated below starts from empty
    // working tables and not from what the suite's shared sessions hold.
    auto file = databases->openFile();
    auto onServer = databases->openServer();
    expectSameOnBoth(
        *file, *onServer,
        QStringLiteral(
            "select r.sequencial_romaneio, orvik_ven.pkg_romaneio.concatena_agente(r.sequencial_romaneio), "
            "orvik_ven.pkg_romaneio.concatena_observacao_todas(r.sequencial_romaneio) "
            "from orvik_ven.romaneio r order by 1"),
        {}, "texts of the manifests");
    expectSameOnBoth(
        *file, *onServer,
        QStringLiteral("select lc.id_linha_cliente, orvik_fin.pkg_cliente.sif_bloqueado(lc.id_linha_cliente) "
                       "from orvik_ven.linha_cliente lc order by 1"),
        {}, "blocked SIFs of the customer lines");
    // Must come before the next comparison, which reads the working tables that this call fills in
    // the same two sessions.
    expectSameOnBoth(*file, *onServer, QString::fromUtf8(kCalculate),
                     allocation(1.0, statements::day(-60), statements::day(30)), "stock allocation");
    expectSameOnBoth(*file, *onServer, QString::fromUtf8(kAllocation), {}, "allocated stock");
    const db::ResultSet manifests =
        file->execute(QStringLiteral("select sequencial_romaneio from orvik_ven.romaneio order by 1"), {});
    // Without manifests the loops below would compare nothing and pass.
    ASSERT_FALSE(manifests.rows.empty());
    // The file is asked again at each round, so an answer the server kept inside the snapshot is
    // always held against one worked out anew. where tells the rounds apart in a failure message.
    const auto boxesOfEveryManifest = [&](const std::string& where) {
        for (const auto& manifest : manifests.rows)
            expectSameOnBoth(
                *file, *onServer,
                QStringLiteral("select * from table(orvik_pcp.pkg_lote_entrada.ppl_caixa_expedida(:m)) t "
                               "order by t.codigo_produto, t.data_producao, t.data_validade"),
                {{"m", manifest.at(0)}},
                "boxes shipped of manifest " + manifest.at(0).toString().toStdString() + where);
    };
    boxesOfEveryManifest("");
    // In a report's read snapshot the server reads each product's free stock
    // and works each manifest out once, for all the manifests it plans.
    db::ReadSnapshot report(*onServer);
    boxesOfEveryManifest(" in a read snapshot");
    // The second round asks for manifests already answered in this snapshot. report is declared
    // after onServer and so ends before that connection is closed.
    boxesOfEveryManifest(" asked again in the same snapshot");
}

// A clerk's session empties and fills its working tables on every preview,
// all day long, and the server never vacuums a session's temp tables: emptying
// them must give their space back once they have grown, and leave in them what
// a fresh session would.
TEST_F(StatementsOnServer, ADayOfPreviewsLeavesTheSessionsWorkingTablesSmall)
{
    SKIP_WITHOUT_TEST_SERVER();
    auto file = databases->openFile();
    auto clerk = databases->openServer();
    const db::BoundParams months = allocation(1.0, statements::day(-60), statements::day(30));
    const QString boxes =
        QStringLiteral("select * from table(orvik_pcp.pkg_lote_entrada.ppl_caixa_expedida(:m)) t "
                       "order by t.codigo_produto, t.data_producao, t.data_validade");
    const db::ResultSet manifests =
        file->execute(QStringLiteral("select sequencial_romaneio from orvik_ven.romaneio order by 1"), {});
    ASSERT_FALSE(manifests.rows.empty());
    // The calculation stands before the snapshot because it writes, and a snapshot refuses
    // writing. The snapshot ends with each call, so the next preview can calculate again.
    const auto preview = [&] {
        clerk->execute(QString::fromUtf8(kCalculate), months);
        db::ReadSnapshot report(*clerk);
        for (const auto& manifest : manifests.rows)
            clerk->execute(boxes, {{"m", manifest.at(0)}});
    };
    for (int previews = 0; previews < 60; ++previews)
        preview();
    // 64 pages are 512 KiB. The size has to be taken while clerk is still open, since PostgreSQL
    // drops a session's temp tables when the session ends.
    EXPECT_LE(largestSessionTablePages(), 64);
    // The file's session calculates here for the first time, the clerk's for the sixty-first;
    // equal rows show that nothing of the sixty previews was left over.
    expectSameOnBoth(*file, *clerk, QString::fromUtf8(kCalculate), months, "stock allocation");
    expectSameOnBoth(*file, *clerk, QString::fromUtf8(kAllocation), {}, "allocated stock");
    db::ReadSnapshot report(*clerk);
    for (const auto& manifest : manifests.rows)
        expectSameOnBoth(*file, *clerk, boxes, {{"m", manifest.at(0)}},
                         "boxes shipped of manifest " + manifest.at(0).toString().toStdString());
}

} // namespace
