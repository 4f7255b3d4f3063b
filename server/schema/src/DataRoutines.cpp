// Registration of the data routines under their fully qualified names.

#include <server/Schema.h>

#include "AccountingRoutines.h"
#include "BoxesShipped.h"
#include "ErrorMessages.h"
#include "ManifestRoutines.h"
#include "RoutineSupport.h"
#include "ShippingAllocation.h"
#include <server/SqliteStatement.h>

namespace server {

namespace {

using namespace server::schema;

// Oracle has no empty string: an empty result is NULL.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A NULL message gives NULL without a lookup, and an empty translation also becomes NULL through
// textOrNull.
QVariant errorMessage(RoutineCall& call)
{
    requireArgumentCount(call, 1, "MENSAGEM_ERRO");
    const QVariant& text = call.args.at(0);
    if (text.isNull())
        return {};
    return textOrNull(userMessageFor(call.db, text.toString()));
}

QVariant recordInconsistencies(RoutineCall& call)
{
    requireArgumentCount(call, 0, "GRAVA_INCONSISTENCIA");
    // Clearing and recording again share one savepoint, and commit is reached only when both have
    // succeeded. The company comes from the session, not from an argument, and the row count is
    // dropped because a procedure returns nothing.
    RoutineSavepoint savepoint(call.db);
    recordAccountingInconsistencies(call.db, call.session.company);
    savepoint.commit();
    return {};
}

QVariant clearInconsistencies(RoutineCall& call)
{
    requireArgumentCount(call, 0, "ZERA_INCONSISTENCIA");
    RoutineSavepoint savepoint(call.db);
    clearAccountingInconsistencies(call.db, call.session.company);
    savepoint.commit();
    return {};
}

// A text function of one key (manifest, customer line): NULL in, NULL out.
template <typename TextOfKey> QVariant textOfKey(RoutineCall& call, const char* name, TextOfKey textOf)
{
    requireArgumentCount(call, 1, name);
    const auto key = integerArgument(call, 0, name);
    // This tests whether a key was given, not its value: key 0 is still looked up, and only NULL
    // skips the call.
    return key ? textOrNull(textOf(call, *key)) : QVariant();
}

QVariant agents(RoutineCall& call)
{
    return textOfKey(call, "CONCATENA_AGENTE", manifestAgents);
}

QVariant remarks(RoutineCall& call)
{
    return textOfKey(call, "CONCATENA_OBSERVACAO_TODAS", manifestRemarks);
}

QVariant sifs(RoutineCall& call)
{
    return textOfKey(call, "SIF_BLOQUEADO", blockedSifs);
}

// Arguments are company, first date, last date, order and product, in that order. Only the company
// is required in all cases; a NULL order or product becomes 0 and a NULL date becomes an empty
// string in the scope.
QVariant shippingStock(RoutineCall& call)
{
    constexpr const char* name = "CALCULA_ESTOQUE_EMBARQUE";
    requireArgumentCount(call, 5, name);
    const auto company = integerArgument(call, 0, name);
    if (!company)
        throw db::EngineError(
            QStringLiteral("ORA-20010: Empresa não informada para o cálculo do estoque de embarque."));
    DemandScope scope;
    scope.company = *company;
    scope.order = integerArgument(call, 3, name).value_or(0);
    scope.product = integerArgument(call, 4, name).value_or(0);
    scope.firstDate = dateArgument(call, 1, name).value_or(QString());
    scope.lastDate = dateArgument(call, 2, name).value_or(QString());

    RoutineSavepoint savepoint(call.db);
    {
        // The inner block ends the life of the counting statement before the computation starts,
        // so this read does not stay open until the commit.
        SqliteStatement marked(call.db, R"(SELECT COUNT(*) FROM "ORVIK.CLAUSULA_IN" WHERE CHAVE = 0)");
        marked.next();
        scope.markedManifests = marked.integer(0) > 0;
    }
    // Marked manifests can stand in for the period. Without them both dates are needed: a first
    // date with a NULL last date ends in ORA-20011, before anything is computed.
    if (!scope.markedManifests && (scope.firstDate.isEmpty() || scope.lastDate.isEmpty()))
        throw db::EngineError(
            QStringLiteral("ORA-20011: Período não informado para o cálculo do estoque de embarque."));
    computeShippingStock(call.db, scope, call.statements);
    savepoint.commit();
    return {};
}

db::ResultSet boxes(RoutineCall& call)
{
    requireArgumentCount(call, 1, "PPL_CAIXA_EXPEDIDA");
    const auto manifest = integerArgument(call, 0, "PPL_CAIXA_EXPEDIDA");
    // No manifest has the number 0, so a NULL argument gives the empty table with its columns.
    return boxesShipped(call.db, manifest.value_or(0), call.statements);
}

} // namespace

// The kind of registration follows the handler's result: functions return a value, procedures
// return an empty QVariant, and the table function returns a ResultSet. The short names inside the
// handlers serve their argument checks and must be kept in step with these by hand.
void registerDataRoutines(RoutineRegistry& registry)
{
    registry.addFunction(QStringLiteral("ORVIK.PKG_ERRO.MENSAGEM_ERRO"), errorMessage);
    registry.addProcedure(QStringLiteral("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                          recordInconsistencies);
    registry.addProcedure(QStringLiteral("ORVIK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                          clearInconsistencies);
    registry.addFunction(QStringLiteral("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_AGENTE"), agents);
    registry.addFunction(QStringLiteral("ORVIK_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS"), remarks);
    registry.addFunction(QStringLiteral("ORVIK_FIN.PKG_CLIENTE.SIF_BLOQUEADO"), sifs);
    registry.addProcedure(QStringLiteral("ORVIK_VEN.CALCULA_ESTOQUE_EMBARQUE"), shippingStock);
    registry.addTableFunction(QStringLiteral("ORVIK_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"), boxes);
}

} // namespace server
