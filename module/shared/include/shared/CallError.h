#pragma once
// How an exported C function of the module tells its caller that it failed.
//
// The exports take and return plain C values, so no exception may cross them.
// Each export catches what escapes its work and records the message here, for
// the calling thread; the host reads it right after the call with
// takeCallError(). A call that succeeds clears any earlier record, so a
// record always belongs to the last call made on that thread.

#include <QString>

#include <optional>

namespace modshared {

void clearCallError();
void setCallError(const QString& message);
// The message of the last failed call on this thread, consumed by reading it.
std::optional<QString> takeCallError();

} // namespace modshared
