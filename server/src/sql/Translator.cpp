// The front end's passes: parse, resolve against the catalogue, rewrite, print.

#include <server/SqlTranslator.h>

#include "Parser.h"
#include "Resolver.h"
#include "Rewrites.h"
#include "SqlitePrinter.h"

namespace server {

QString sqliteFunctionName(const QString& qualifiedRoutine)
{
    QString n = qualifiedRoutine.toUpper();
    n.replace(u'.', QStringLiteral("__"));
    n.replace(u'$', u'_');
    n.replace(u'#', u'_');
    return QStringLiteral("rtn_") + n;
}

Translation translateOracle(const QString& text, const TranslationCatalog& catalog)
{
    auto statement = sql::parseStatement(text);
    sql::resolveStatement(*statement, catalog);
    sql::rewriteStatement(*statement);
    Translation t;
    sql::printSqlite(*statement, t);
    return t;
}

std::shared_ptr<const Translation> TranslationCache::get(const QString& text, const TranslationCatalog& catalog)
{
    {
        std::lock_guard lock(mutex);
        const auto it = entries.constFind(text);
        if (it != entries.constEnd()) {
            ++hitCount;
            return *it;
        }
    }
    auto translation = std::make_shared<const Translation>(translateOracle(text, catalog));
    std::lock_guard lock(mutex);
    entries.insert(text, translation);
    return translation;
}

void TranslationCache::clear()
{
    std::lock_guard lock(mutex);
    entries.clear();
}

size_t TranslationCache::size() const
{
    std::lock_guard lock(mutex);
    return size_t(entries.size());
}

} // namespace server
