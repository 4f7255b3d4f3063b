/*
 * Holds one optional message per thread; setting overwrites it, taking empties it.
 */
#include "shared/CallError.h"

namespace modshared {
namespace {
thread_local std::optional<QString> lastError;
}

void clearCallError()
{
    lastError.reset();
}

void setCallError(const QString& message)
{
    lastError = message;
}

std::optional<QString> takeCallError()
{
    auto taken = std::move(lastError);
    // A moved-from optional stays engaged, so without this reset the next take would return a
    // stale record.
    lastError.reset();
    return taken;
}

} // namespace modshared
