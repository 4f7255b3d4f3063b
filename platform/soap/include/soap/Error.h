#pragma once
// The SOAP runtime's error: one of the runtime's exceptions.

#include "rtl/Exception.h"

#include <QString>

#include <string>

namespace soap {

// Bad arguments, unregistered types or contracts, malformed settings and
// decimals, unreadable responses.
class Error : public rtl::Exception
{
  public:
    explicit Error(const QString& text) : rtl::Exception(text) {}
    explicit Error(const std::string& text) : rtl::Exception(QString::fromStdString(text)) {}
    explicit Error(const char* text) : rtl::Exception(QString::fromUtf8(text)) {}
};

} // namespace soap
