#pragma once

#include "Ast.h"

#include <server/SqlTranslator.h>

namespace server::sql {

// Binds a parsed statement to the catalogue: tables get their physical names,
// routines their qualified names (a routine written without parentheses becomes
// a call), SYSDATE, USER, ROWID and ROWNUM become pseudo-columns, and columns
// are bound to the FROM item that holds them. Every expression gets the type of
// its value where it can be told (columns by their declared types, literals,
// built-in functions); bind parameters stay unknown.
// Throws TranslationError for a table or routine that does not exist, a routine
// of the wrong kind, or a built-in function called with a wrong number of arguments.
void resolveStatement(Statement& statement, const TranslationCatalog& catalog);

// Oracle's built-in functions the front end knows, whatever the dialect printed.
struct BuiltinFunction
{
    enum class Result { Number, Text, Date, FirstArgument, Unknown };
    int minArgs;
    int maxArgs; // -1: any
    Result result;
    bool aggregate = false; // also a window function with OVER
    bool windowOnly = false;
};
const BuiltinFunction* oracleBuiltin(const QString& name);

// Oracle's one-row table: DUAL or SYS.DUAL.
bool isDualTable(const QStringList& name);

// The type a declared column type ("NUMBER(10)", "DATE", "VARCHAR2(30)") holds.
ValueType declaredValueType(const QString& declaredType);

} // namespace server::sql
