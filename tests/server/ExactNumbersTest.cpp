// Arithmetic on the embedded engine is decimal: random business numbers (up to
// 15 significant digits, bound as doubles as the module binds them) added,
// subtracted and multiplied give the decimal result, stored as the nearest
// double or as an integer when whole; SUM over a sliding window stays exact.

#include "EngineFixture.h"

#include <charconv>
#include <random>
#include <string>

namespace {

using Wide = __int128;

std::string digitsOf(Wide v)
{
    if (v == 0)
        return "0";
    const bool negative = v < 0;
    std::string s;
    for (; v != 0; v /= 10)
        s.insert(s.begin(), char('0' + int(negative ? -(v % 10) : v % 10)));
    return negative ? '-' + s : s;
}

// mantissa * 10^-scale as the engine must give it back.
QVariant exactValue(Wide mantissa, int scale)
{
    Wide unit = 1;
    for (int i = 0; i < scale; ++i)
        unit *= 10;
    if (mantissa % unit == 0) {
        const Wide whole = mantissa / unit;
        if (whole >= std::numeric_limits<qint64>::min() && whole <= std::numeric_limits<qint64>::max())
            return QVariant(qlonglong(whole));
    }
    const std::string text = digitsOf(mantissa) + "e-" + std::to_string(scale);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return QVariant(d);
}

struct RandomDecimal
{
    Wide mantissa;
    int scale;
    int integerDigits;
    double bound; // the nearest double, as a bound parameter carries it
};

RandomDecimal randomDecimal(std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> digits(1, 15), scales(0, 8), sign(0, 1);
    Wide limit = 1;
    for (int i = digits(rng); i > 0; --i)
        limit *= 10;
    RandomDecimal r;
    r.mantissa =
        Wide(std::uniform_int_distribution<qint64>(0, qint64(limit) - 1)(rng)) * (sign(rng) ? -1 : 1);
    r.scale = scales(rng);
    r.integerDigits = std::max(0, int(digitsOf(r.mantissa < 0 ? -r.mantissa : r.mantissa).size()) - r.scale);
    r.bound = exactValue(r.mantissa, r.scale).toDouble();
    return r;
}

Wide scaledUp(Wide mantissa, int by)
{
    for (int i = 0; i < by; ++i)
        mantissa *= 10;
    return mantissa;
}

TEST_F(EngineTest, RandomDecimalsAddSubtractAndMultiplyExactly)
{
    std::mt19937_64 rng(20241215);
    for (int i = 0; i < 400; ++i) {
        RandomDecimal a = randomDecimal(rng), b = randomDecimal(rng);
        // Results below 1E15 (the units of larger ones are the overflow tests' business).
        while (a.integerDigits + b.integerDigits > 14) {
            a = randomDecimal(rng);
            b = randomDecimal(rng);
        }
        const int scale = std::max(a.scale, b.scale);
        const Wide x = scaledUp(a.mantissa, scale - a.scale), y = scaledUp(b.mantissa, scale - b.scale);
        const auto r =
            run("select :a + :b, :a - :b, :a * :b, case when :a + :b = :s then 1 else 0 end from dual",
                {{"a", a.bound}, {"b", b.bound}, {"s", exactValue(x + y, scale).toDouble()}});
        const std::string operands = digitsOf(a.mantissa) + "e-" + std::to_string(a.scale) + " and " +
                                     digitsOf(b.mantissa) + "e-" + std::to_string(b.scale);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0], exactValue(x + y, scale)) << operands;
        EXPECT_EQ(r.rows[0][1], exactValue(x - y, scale)) << operands;
        EXPECT_EQ(r.rows[0][2], exactValue(a.mantissa * b.mantissa, a.scale + b.scale)) << operands;
        EXPECT_EQ(r.rows[0][3], QVariant(qlonglong(1))) << operands;
    }
}

TEST_F(EngineTest, RandomDecimalsRoundAndTruncateAsWritten)
{
    // ROUND(x, 2) of a decimal whose third decimal is 5 goes away from zero,
    // also where the double below the decimal would round down.
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<qint64> cents(-99999999, 99999999);
    for (int i = 0; i < 300; ++i) {
        const qint64 c = cents(rng);
        const Wide thousandths = Wide(c) * 10 + (c < 0 ? -5 : 5);
        const double bound = exactValue(thousandths, 3).toDouble();
        const auto r = run("select round(:x, 2), trunc(:x, 2) from dual", {{"x", bound}});
        EXPECT_EQ(r.rows[0][0], exactValue(Wide(c) + (c < 0 ? -1 : 1), 2)) << digitsOf(thousandths) << "e-3";
        EXPECT_EQ(r.rows[0][1], exactValue(Wide(c), 2)) << digitsOf(thousandths) << "e-3";
    }
}

// The front end writes no window frames: these call the functions as SQLite would.
class SlidingWindow : public EngineTest
{
  protected:
    // Each row's value of the first column; stops at the first error.
    std::vector<QVariant> column(const char* sql, int& rc)
    {
        sqlite3_stmt* stmt = nullptr;
        std::vector<QVariant> values;
        rc = sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK)
            return values;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            values.push_back(sqlite3_column_type(stmt, 0) == SQLITE_INTEGER
                                 ? QVariant(qlonglong(sqlite3_column_int64(stmt, 0)))
                                 : QVariant(sqlite3_column_double(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    }
};

TEST_F(SlidingWindow, TakesRowsBackExactly)
{
    raw("CREATE TABLE w (id INTEGER, v NUMERIC);"
        "INSERT INTO w VALUES (1, 0.1), (2, 0.2), (3, 0.3), (4, 7), (5, 0.4), (6, 0.5), (7, "
        "9223372036854775807);");
    int rc;
    const auto sums =
        column("SELECT ora_sum(v) OVER (ORDER BY id ROWS 1 PRECEDING) FROM w WHERE id < 7 ORDER BY id", rc);
    EXPECT_EQ(rc, SQLITE_DONE);
    EXPECT_EQ(sums, (std::vector<QVariant>{QVariant(0.1), QVariant(0.3), QVariant(0.5), QVariant(7.3),
                                           QVariant(7.4), QVariant(0.9)}));
    const auto averages =
        column("SELECT ora_avg(v) OVER (ORDER BY id ROWS 2 PRECEDING) FROM w WHERE id < 7 ORDER BY id", rc);
    EXPECT_EQ(rc, SQLITE_DONE);
    EXPECT_EQ(averages, (std::vector<QVariant>{QVariant(0.1), QVariant(0.15), QVariant(0.2), QVariant(2.5),
                                               QVariant(2.566666666666667), QVariant(2.6333333333333333)}));

    // The largest integer and a half have 20 digits: no double holds them.
    const auto big =
        column("SELECT ora_sum(v) OVER (ORDER BY id ROWS 1 PRECEDING) FROM w WHERE id >= 6 ORDER BY id", rc);
    EXPECT_EQ(big, std::vector<QVariant>{QVariant(0.5)});
    EXPECT_EQ(rc, SQLITE_ERROR);
    EXPECT_STREQ(sqlite3_errmsg(connection->handle()), "ORA-01426: numeric overflow");
}

} // namespace
