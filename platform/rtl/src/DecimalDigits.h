#pragma once
// A double as decimal digits, for formatting without binary rounding error:
// 2.675 is the digits "2675" with exponent 1, not 2.67499999...

#include <string>

namespace rtl::detail {

// value = 0.digits × 10^exponent; digits has no leading or trailing zeros and
// is empty for zero.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }

    // The shortest decimal text that reads back as the same double, cut to at
    // most 15 significant digits (half away from zero). Finite values only.
    static DecimalDigits fromDouble(double value);

    // Round half away from zero to `decimals` digits after the point.
    void roundToDecimals(int decimals);
    // Round half away from zero to `count` significant digits (count >= 1).
    void roundToSignificant(int count);

    // Digits before the point without leading zeros ("" for less than 1), and
    // exactly `decimals` digits after it (call roundToDecimals first).
    std::string integerDigits() const;
    std::string fractionDigits(int decimals) const;

  private:
    void keepDigits(int keep);
    void normalize();
};

} // namespace rtl::detail
