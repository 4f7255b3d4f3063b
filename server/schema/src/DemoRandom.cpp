/*
 * Draws repeatable demo values from one 64-bit state and builds registration numbers from a plain
 * base number. The ranged draws and chance() all go through next(), so adding or reordering a call
 * changes the values drawn after it. The number builders use no random state: they pad the base
 * and append modulo 11 digits.
 */
#include "DemoRandom.h"

namespace server::schema {

std::uint64_t DemoRandom::next()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int DemoRandom::between(int low, int high)
{
    // An empty or one-value range returns without calling next(), so the sequence does not
    // advance.
    if (high <= low)
        return low;
    return low + int(next() % std::uint64_t(high - low + 1));
}

double DemoRandom::between(double low, double high)
{
    // The top 53 bits fill a double's significand exactly, so unit stays below 1.
    const double unit = double(next() >> 11) / double(1ull << 53);
    return low + (high - low) * unit;
}

bool DemoRandom::chance(double probability)
{
    return between(0.0, 1.0) < probability;
}

namespace {

int modulo11Digit(const QString& digits, const std::vector<int>& weights)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * weights[std::size_t(i)];
    const int rest = sum % 11;
    // Rests 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

QString cnpjFor(qlonglong base)
{
    QString digits =
        QStringLiteral("%1").arg(base % 100000000, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    digits += QString::number(modulo11Digit(digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    digits += QString::number(modulo11Digit(digits, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digits;
}

QString cpfFor(qlonglong base)
{
    // Base 1 gives 000000001: sum 2, digit 9; then 3 + 18 = 21, rest 10, digit 1, so 00000000191.
    QString digits = QStringLiteral("%1").arg(base % 1000000000, 9, 10, QLatin1Char('0'));
    digits += QString::number(modulo11Digit(digits, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    digits += QString::number(modulo11Digit(digits, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digits;
}

QString suframaFor(qlonglong base)
{
    // Registrations begin with the office code (20 for Manaus); the ninth digit checks the first eight.
    QString digits = QStringLiteral("20%1").arg(base % 1000000, 6, 10, QLatin1Char('0'));
    digits += QString::number(modulo11Digit(digits, {9, 8, 7, 6, 5, 4, 3, 2}));
    return digits;
}

} // namespace server::schema
