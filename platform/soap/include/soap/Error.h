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
    using rtl::Exception::Exception;
};

} // namespace soap
