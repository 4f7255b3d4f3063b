#pragma once
#include <QString>

#include <stdexcept>

namespace report {

// Raised for a report that cannot be built or output: unknown field, bad
// device name, unwritable file. The message says what and where.
class ReportError : public std::runtime_error
{
  public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

  private:
    QString message_;
};

} // namespace report
