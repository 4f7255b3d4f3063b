/*
 * Turns a double into decimal digits and a power of ten, and rounds on those digits instead of on
 * the binary value. Both public rounding methods reduce to keepDigits, which ends its rounding in
 * normalize so that the digits stay free of outer zeros.
 */
#include "DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rtl::detail {

namespace {
constexpr int maxSignificant = 15;
}

DecimalDigits DecimalDigits::fromDouble(double value)
{
    DecimalDigits d;
    // Infinity and NaN come out as zero here, so callers must test for them first.
    if (value == 0.0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string text(buffer, res.ptr); // "d.dddde±xx" or "de±xx"
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exp10 = std::atoi(text.c_str() + e + 1);
    for (char c : mantissa)
        if (c != '.')
            d.digits += c;
    // The point moves from behind the first digit to before it: "2.675e+00" becomes 0.2675 × 10^1.
    d.exponent = exp10 + 1;
    d.normalize();
    // 0.1 + 0.2 yields 17 digits, 30000000000000004; cut to 15 and normalized they are just "3".
    if (static_cast<int>(d.digits.size()) > maxSignificant)
        d.roundToSignificant(maxSignificant);
    return d;
}

void DecimalDigits::keepDigits(int keep)
{
    const int size = static_cast<int>(digits.size());
    if (keep >= size)
        return;
    if (keep < 0) {
        digits.clear();
        return;
    }
    // With keep at 0 the first digit still decides: 0.006 to two decimals becomes 0.01.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            // All kept digits were nines: 9.99 to one decimal turns "99" into "100" with exponent
            // 2, which is 10.
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    normalize();
}

void DecimalDigits::roundToDecimals(int decimals)
{
    keepDigits(exponent + decimals);
}

void DecimalDigits::roundToSignificant(int count)
{
    keepDigits(count);
}

void DecimalDigits::normalize()
{
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    if (lead > 0) {
        digits.erase(0, lead);
        exponent -= static_cast<int>(lead);
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) {
        exponent = 0;
        negative = false;
    }
}

std::string DecimalDigits::integerDigits() const
{
    if (digits.empty() || exponent <= 0)
        return {};
    std::string result = digits.substr(0, std::min<std::size_t>(digits.size(), exponent));
    result.append(exponent - result.size(), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int decimals) const
{
    std::string result;
    for (int k = 0; k < decimals; ++k) {
        const int index = exponent + k; // digit k after the point
        result += (index >= 0 && index < static_cast<int>(digits.size())) ? digits[index] : '0';
    }
    return result;
}

} // namespace rtl::detail
