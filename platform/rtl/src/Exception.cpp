/*
 * Constructs exceptions that hold their message both as QString and as UTF-8 text, and throws
 * Abort from SysAbort.
 */
#include "rtl/Exception.h"

namespace rtl {

// Reads message_, since the parameter has already been moved from.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

Exception::~Exception() = default;

Abort::Abort() : Exception(QStringLiteral("Operation aborted")) {}

Abort::Abort(QString message) : Exception(std::move(message)) {}

void SysAbort()
{
    throw Abort();
}

} // namespace rtl
