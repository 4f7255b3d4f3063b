/*
 * Registers the routines that read or change the session's own state. Each handler gets a
 * RoutineCall and works on call.session: SET_EMPRESA stores the company that GET_EMPRESA later
 * returns, while PERMISSAO_EMPRESA looks up a given company for the session's user without
 * changing the session.
 */
#include "SessionRoutines.h"

#include <server/SqliteStatement.h>

#include "../functions/NumberText.h"

#include <cmath>

namespace server {
namespace {

qlonglong companyArgument(const RoutineCall& call, const char* routine)
{
    if (call.args.size() != 1)
        throw db::EngineError(
            QStringLiteral("ORA-06550: PLS-00306: wrong number or types of arguments in call to '%1'")
                .arg(QString::fromLatin1(routine)));
    const QVariant& v = call.args.first();
    // NULL becomes company 0, so SET_EMPRESA(NULL) stores 0.
    if (v.isNull())
        return 0;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) {
        // Text that Qt can't convert gets a second try with the engine's own number parser before
        // the call fails with ORA-06502.
        const auto parsed = parseNumberText(v.toString());
        if (!parsed)
            throw db::EngineError(QStringLiteral(
                "ORA-06502: PL/SQL: numeric or value error: character to number conversion error"));
        d = *parsed;
    }
    // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return qlonglong(std::llround(d));
}

} // namespace

void registerSessionRoutines(RoutineRegistry& registry)
{
    registry.addFunction(QStringLiteral("ORVIK.PKG_ORVIK.GET_EMPRESA"),
                         [](RoutineCall& call) -> QVariant { return QVariant(call.session.company); });
    registry.addProcedure(QStringLiteral("ORVIK.PKG_ORVIK.SET_EMPRESA"), [](RoutineCall& call) -> QVariant {
        call.session.company = companyArgument(call, "SET_EMPRESA");
        return {};
    });
    registry.addFunction(QStringLiteral("ORVIK.PERMISSAO_EMPRESA"), [](RoutineCall& call) -> QVariant {
        const qlonglong company = companyArgument(call, "PERMISSAO_EMPRESA");
        SqliteStatement permission(
            call, "SELECT 1 FROM \"ORVIK.USUARIO_EMPRESA\" WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
        permission.bind(1, call.session.user).bind(2, company);
        // One step is enough, since only the existence of a row matters. The answer is the number
        // 1 or 0, not a boolean.
        return QVariant(qlonglong(permission.next() ? 1 : 0));
    });
    registry.addProcedure(QStringLiteral("ORVIK.SET_NLS_PARAMETERS"), [](RoutineCall& call) -> QVariant {
        if (!call.args.isEmpty())
            throw db::EngineError(QStringLiteral(
                "ORA-06550: PLS-00306: wrong number or types of arguments in call to 'SET_NLS_PARAMETERS'"));
        // Dates as DD/MM/YYYY and Brazilian number separators are what our functions
        // use when converting implicitly; the flag records that the session asked for them.
        call.session.nlsSet = true;
        return {};
    });
}

} // namespace server
