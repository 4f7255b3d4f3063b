#include "OracleNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace server {
namespace {

// Oracle's NUMBER ends below 1E126 and goes to zero below 1E-130.
constexpr int kMaxOrder = 125;
constexpr int kMinOrder = -130;
constexpr int kTableOrder = 400;

// "<digits>e<exponent>" read as the nearest double (from_chars rounds correctly).
double doubleOf(long long mantissa, long exponent)
{
    char buf[48];
    char* end = std::to_chars(buf, buf + 24, mantissa).ptr; // 20 characters at most
    *end++ = 'e';
    end = std::to_chars(end, buf + sizeof buf, exponent).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

bool fitsInt64(const Decimal& whole)
{
    static const Decimal max(std::numeric_limits<long long>::max());
    static const Decimal min(std::numeric_limits<long long>::min());
    return whole <= max && whole >= min;
}

} // namespace

double nearestDouble(const Decimal& value)
{
    if (value.backend().iszero())
        return 0;
    // Most results have few digits: 17 of them carry the value whole.
    const long order = long(value.backend().order());
    const Decimal scaled = value * powerOfTen(16 - int(order));
    if (scaled.backend().isint())
        return doubleOf(scaled.backend().extract_signed_long_long(), order - 16);
    // A quotient that does not end (1/3): 40 digits decide the nearest double.
    const std::string s = value.str(40, std::ios_base::scientific);
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

Decimal decimalOf(double value)
{
    // Scientific: the fixed form of a large double spells its binary value
    // (12345678901234499584 for 1.23456789012345E19).
    char buf[40];
    const char* const end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    // "-d.ddde-xx": at most 17 digits, read as one integer times a power of ten
    // (cheaper than the decimal's own parser; both products are exact).
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    long long digits = 0;
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            digits = digits * 10 + (*p - '0');
            ++count;
        }
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        if (p < end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    return Decimal(negative ? -digits : digits) * powerOfTen(exponent - (count - 1));
}

Decimal decimalOf(qint64 value)
{
    return Decimal(static_cast<long long>(value));
}

std::optional<Decimal> decimalOfText(QStringView raw)
{
    QStringView text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype comma = text.lastIndexOf(u',');
    const qsizetype point = text.indexOf(u'.');
    // Which mark separates the decimals: a lone comma is the Brazilian decimal
    // comma; with both, the later one is, and the other groups thousands.
    char16_t decimalMark = u'.', groupMark = 0;
    if (comma >= 0 && point < 0) {
        decimalMark = u',';
    } else if (comma >= 0 && point < comma) {
        decimalMark = u',';
        groupMark = u'.';
    } else if (comma >= 0) {
        return std::nullopt;
    }
    std::string s;
    s.reserve(size_t(text.size()) + 8);
    qsizetype i = 0;
    if (text[i] == u'+' || text[i] == u'-') {
        if (text[i] == u'-')
            s += '-';
        ++i;
    }
    bool digits = false, seenMark = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            s += char(c);
            digits = true;
        } else if (c == decimalMark && !seenMark) {
            s += '.';
            seenMark = true;
        } else if (groupMark && c == groupMark && !seenMark && digits) {
            continue;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // Past Oracle's range either way: keep the exponent small for the parser.
            if (exponent < 100000)
                exponent = exponent * 10 + (c - u'0');
        }
        if (negative)
            exponent = -exponent;
        s += 'e';
        s += std::to_string(exponent);
    }
    return Decimal(s);
}

const Decimal& powerOfTen(int exponent)
{
    static const auto table = [] {
        std::array<Decimal, 2 * kTableOrder + 1> t;
        t[kTableOrder] = 1;
        for (int i = 1; i <= kTableOrder; ++i) {
            t[kTableOrder + i] = t[kTableOrder + i - 1] * 10;
            t[kTableOrder - i] = Decimal(("1e-" + std::to_string(i)).c_str());
        }
        return t;
    }();
    exponent = std::clamp(exponent, -kTableOrder, kTableOrder);
    return table[size_t(exponent + kTableOrder)];
}

namespace {

// Past this many places a value of Oracle's range is left as it is (or is 0).
constexpr int kMaxPlaces = 200;

Decimal scaledTo(const Decimal& value, int places, bool round)
{
    if (places > kMaxPlaces)
        return value;
    if (places < -kMaxPlaces)
        return Decimal(0);
    const Decimal scaled = value * powerOfTen(places);
    Decimal whole = trunc(scaled);
    if (round) {
        const Decimal rest = abs(scaled - whole);
        static const Decimal half(0.5);
        if (rest >= half)
            whole += value.backend().isneg() ? -1 : 1;
    }
    return whole * powerOfTen(-places);
}

} // namespace

Decimal roundedTo(const Decimal& value, int places)
{
    return scaledTo(value, places, true);
}

Decimal truncatedTo(const Decimal& value, int places)
{
    return scaledTo(value, places, false);
}

StoredNumber storedNumber(const Decimal& value)
{
    const auto& b = value.backend();
    if (!b.isfinite())
        return {StoredNumber::Kind::Overflow};
    if (b.iszero())
        return {StoredNumber::Kind::Integer, 0};
    const long order = long(b.order());
    if (order > kMaxOrder)
        return {StoredNumber::Kind::Overflow};
    if (order < kMinOrder)
        return {StoredNumber::Kind::Integer, 0};
    if (b.isint() && (order < 18 || fitsInt64(value)))
        return {StoredNumber::Kind::Integer, b.extract_signed_long_long()};
    const double d = nearestDouble(value);
    // From 1E15 on a double no longer holds every unit: such a number is kept
    // only when it reads back as itself.
    if (order >= 15 && decimalOf(d) != value)
        return {StoredNumber::Kind::Overflow};
    return {StoredNumber::Kind::Real, 0, d};
}

StoredNumber storedNumber(double value)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= 1e126)
        return {StoredNumber::Kind::Overflow};
    if (magnitude < 1e-130)
        return {StoredNumber::Kind::Integer, 0};
    if (value == std::trunc(value) && magnitude < 9223372036854775808.0)
        return {StoredNumber::Kind::Integer, qint64(value)};
    return {StoredNumber::Kind::Real, 0, value};
}

} // namespace server
