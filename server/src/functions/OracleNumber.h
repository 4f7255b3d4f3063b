#pragma once
// Oracle's NUMBER on SQLite. A number is kept as SQLite keeps it: an INTEGER
// when it is whole and fits 64 bits, else a REAL (a double). A double holds
// any decimal of up to 15 significant digits exactly enough to give it back,
// so the functions read a REAL as the decimal it was written as (its shortest
// digits), compute in decimal and store the exact result the same way again.
// docs/schema.md ("How numbers are stored") says where exactness ends.

#include <QString>
#include <QStringView>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <optional>

namespace server {

// 50 significant digits: the product of two 17-digit operands, and far past
// the 38 of Oracle's NUMBER, so a result is exact before it is stored.
using Decimal =
    boost::multiprecision::number<boost::multiprecision::cpp_dec_float<50>, boost::multiprecision::et_off>;

// The decimal a double stands for: its shortest digits that read back as the
// same double (0.1 is 0.1, not 0.1000000000000000055...). The double is finite.
Decimal decimalOf(double value);
Decimal decimalOf(qint64 value);

// A number written as text: optional sign, digits with a point or (Brazilian
// settings) a comma, optional exponent; surrounding blanks are ignored.
// Thousands separators are accepted when both marks occur ("1.234,5").
std::optional<Decimal> decimalOfText(QStringView text);

// 10^exponent, exactly.
const Decimal& powerOfTen(int exponent);

// ROUND and TRUNC: to `places` decimals (negative: to tens, hundreds...);
// ROUND takes halves away from zero.
Decimal roundedTo(const Decimal& value, int places);
Decimal truncatedTo(const Decimal& value, int places);

// The nearest double.
double nearestDouble(const Decimal& value);

// What a decimal becomes in SQLite: an INTEGER when whole and within 64 bits;
// else the nearest REAL. Overflow is Oracle's limit of 1E126, and also a
// number of 1E15 or more whose nearest double does not read back as the same
// decimal (past 15 significant digits, mostly): its units would be lost.
struct StoredNumber
{
    enum class Kind { Integer, Real, Overflow } kind = Kind::Integer;
    qint64 integer = 0;
    double real = 0;
};
StoredNumber storedNumber(const Decimal& value);
StoredNumber storedNumber(double value);

inline QString overflowMessage()
{
    return QStringLiteral("ORA-01426: numeric overflow");
}

} // namespace server
