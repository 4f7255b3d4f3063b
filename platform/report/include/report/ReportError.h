#pragma once
#include "rtl/Exception.h"

#include <QString>

namespace report {

// Raised for a report that cannot be built or output: unknown field, bad
// device name, unwritable file. The message says what and where.
class ReportError : public rtl::Exception
{
  public:
    using rtl::Exception::Exception;
};

} // namespace report
