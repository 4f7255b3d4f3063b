// The front end's passes: parse, resolve against the catalogue, rewrite, print.

#include <server/SqlTranslator.h>

#include "Parser.h"
#include "PostgresPrinter.h"
#include "Resolver.h"
#include "Rewrites.h"
#include "SqlitePrinter.h"

namespace server {

// Upper-casing first gives every spelling of a routine one name, and SqlitePrinter writes its
// calls with it: pkg.get$x becomes rtn_PKG__GET_X.
QString sqliteFunctionName(const QString& qualifiedRoutine)
{
    QString n = qualifiedRoutine.toUpper();
    n.replace(u'.', QStringLiteral("__"));
    n.replace(u'$', u'_');
    n.replace(u'#', u'_');
    return QStringLiteral("rtn_") + n;
}

Translation translateOracle(const QString& text, const TranslationCatalog& catalog, SqlDialect dialect)
{
    auto statement = sql::parseStatement(text);
    sql::resolveStatement(*statement, catalog);
    // Works in place on the tree and needs it resolved; the printers come after, since they write
    // only the plain forms left here.
    sql::rewriteStatement(*statement);
    Translation t;
    if (dialect == SqlDialect::Postgres)
        sql::printPostgres(*statement, t);
    else
        sql::printSqlite(*statement, t);
    return t;
}

} // namespace server
