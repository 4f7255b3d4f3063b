#pragma once
// Errors of the runtime. Every error the module raises or catches is an Exception;
// Abort is the silent cancellation a window raises after it has told the user
// what is wrong, which the event guard swallows without showing anything.

#include <QString>

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception
{
  public:
    explicit Exception(QString message);
    explicit Exception(const std::string& message) : Exception(QString::fromStdString(message)) {}
    explicit Exception(const char* message) : Exception(QString::fromUtf8(message)) {}
    ~Exception() override;

    const QString& message() const { return message_; }
    // UTF-8 copy of message(), for code that only knows std::exception.
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    QString message_;
    std::string utf8_;
};

// The silent cancellation: carries no message of its own.
class Abort : public Exception
{
  public:
    Abort();
    explicit Abort(QString message);
};

// A value that cannot be turned into the requested type or a text that is not
// a number or date ("'abc' is not a valid floating point value").
class ConvertError : public Exception
{
  public:
    using Exception::Exception;
};

// Raises Abort.
[[noreturn]] void SysAbort();

} // namespace rtl
