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
    {
        std::lock_guard lock(mutex);
        const auto it = entries.constFind(text);
        if (it != entries.constEnd()) {
            ++hitCount;
            recent.splice(recent.begin(), recent, *it);
            return (*it)->second;
        }
    }
    // Translated outside the lock: a long text does not hold up other threads.
    auto translation = std::make_shared<const Translation>(translateOracle(text, catalog, dialect));
    std::lock_guard lock(mutex);
    const auto it = entries.constFind(text);
    if (it != entries.constEnd()) // another thread was quicker
        return (*it)->second;
    recent.emplace_front(text, translation);
    entries.insert(text, recent.begin());
    while (recent.size() > maximum) {
        entries.remove(recent.back().first);
        recent.pop_back();
    }
    return translation;
}

void TranslationCache::clear()
{
    std::lock_guard lock(mutex);
    entries.clear();
    recent.clear();
}

size_t TranslationCache::size() const
{
    std::lock_guard lock(mutex);
    return recent.size();
}

size_t TranslationCache::hits() const
{
    std::lock_guard lock(mutex);
    return hitCount;
}

bool TranslationCache::contains(const QString& text) const
{
    std::lock_guard lock(mutex);
    return entries.contains(text);
}

} // namespace server
