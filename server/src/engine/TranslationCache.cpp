/*
 * Keeps the most recently used translations, keyed by the exact SQL text. The list holds the
 * entries, newest first, and the hash maps each text to its list position, so both must change
 * together.
 */
#include <server/SqlTranslator.h>

#include <algorithm>

namespace server {

TranslationCache::TranslationCache(size_t capacity, SqlDialect dialect)
    : maximum(std::max<size_t>(capacity, 1)), dialect(dialect)
{
}

std::shared_ptr<const Translation> TranslationCache::get(const QString& text,
                                                         const TranslationCatalog& catalog)
{
    const auto it = entries.constFind(text);
    // A hit doesn't look at the catalog, so an entry stays as first translated until it is evicted
    // or cleared.
    if (it != entries.constEnd()) {
        ++hitCount;
        // Splicing moves the node without invalidating the iterator kept in the hash.
        recent.splice(recent.begin(), recent, *it);
        return (*it)->second;
    }
    auto translation = std::make_shared<const Translation>(translateOracle(text, catalog, dialect));
    recent.emplace_front(text, translation);
    entries.insert(text, recent.begin());
    while (recent.size() > maximum) {
        // The hash entry goes first, while the list still holds its key.
        entries.remove(recent.back().first);
        recent.pop_back();
    }
    return translation;
}

void TranslationCache::clear()
{
    entries.clear();
    recent.clear();
}

size_t TranslationCache::size() const
{
    return recent.size();
}

size_t TranslationCache::hits() const
{
    return hitCount;
}

bool TranslationCache::contains(const QString& text) const
{
    return entries.contains(text);
}

} // namespace server
