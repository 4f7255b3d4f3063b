// Oracle's built-in functions for SQLite. Conventions: the empty string is NULL
// (every text result that comes out empty is NULL), dates are ISO text, and a
// bad argument raises the ORA- error Oracle would.

#include "OracleFunctions.h"

#include "DateText.h"
#include "NumberText.h"
#include "OracleNumber.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

namespace server {
namespace {

// The text must be fetched before its byte count, because fetching may convert the value and so
// change its length. The QString is a copy, so it stays valid after SQLite reuses the buffer. NULL
// gives an empty string.
QString text(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Text results pass through here so that an empty string turns into NULL in one place.
void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 dies on return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const QDateTime& dt)
{
    resultText(ctx, toIsoText(dt));
}

// Marks the call as failed. SQLite copies the message; the caller must return right afterwards and
// set no other result.
void fail(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// Only TEXT can be a date, so numbers are turned away without parsing. This test decides between
// date and number handling in the functions below, so a plain string that reads as an ISO date is
// treated as a date.
std::optional<QDateTime> dateOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    return parseLooseIsoText(text(v));
}

// A number from any value, as Oracle's implicit conversion does; nullopt when
// the value is text that is no number.
std::optional<double> numberOf(sqlite3_value* v)
{
    // NULL and BLOB give nullopt, like text that is no number. An INTEGER beyond 2^53 may lose its
    // last digits in the double; code that needs them uses wholeNumber or requireDecimal.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return parseNumberText(text(v));
    default:
        return std::nullopt;
    }
}

// A date or a text where a number is expected.
QString notANumberMessage(sqlite3_value* v)
{
    if (dateOf(v))
        return QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    return QStringLiteral("ORA-01722: invalid number");
}

// Throws from inside a function callback are not allowed; this reports instead.
bool requireNumber(sqlite3_context* ctx, sqlite3_value* v, double& out)
{
    // On false the error is already set and `out` is untouched, so callers just return. NULL also
    // counts as no number here and has to be handled before the call.
    const auto n = numberOf(v);
    if (!n) {
        fail(ctx, notANumberMessage(v));
        return false;
    }
    out = *n;
    return true;
}

// The implicit conversion to text used by the string functions. NULL becomes an empty string, and
// a stored date becomes day, month and year without its time, so 5 March 2024 reads 05/03/2024.
// The type is examined before text() because fetching the text may convert the value.
QString textOfValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return oracleNumberText(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return oracleNumberText(sqlite3_value_double(v));
    default: {
        const QString s = text(v);
        if (const auto d = parseIsoText(s))
            return formatOracleDate(*d, QStringLiteral("DD/MM/YYYY"));
        return s;
    }
    }
}

SessionState& session(sqlite3_context* ctx)
{
    // The pointer is the one handed to registerOracleFunctions. The aggregates are registered with
    // a null pointer, so they must not call this.
    return *static_cast<SessionState*>(sqlite3_user_data(ctx));
}

// Wraps code that may throw, such as the date parser and formatter, because an exception must not
// unwind through SQLite's C frames. The message becomes the SQL error of the call.
template <typename F> void guarded(sqlite3_context* ctx, F&& f)
{
    try {
        f();
    } catch (const db::EngineError& e) {
        fail(ctx, e.text());
    } catch (const std::exception& e) {
        fail(ctx, QString::fromUtf8(e.what()));
    }
}

// ---- arithmetic -------------------------------------------------------------
// Numbers are exact decimals (see OracleNumber.h): whole numbers that a double
// holds take the integer fast path, everything else is computed in decimal.

void resultStored(sqlite3_context* ctx, const StoredNumber& n)
{
    // Sends a number back in the form storedNumber chose, or raises the overflow error when
    // neither INTEGER nor REAL can hold it.
    switch (n.kind) {
    case StoredNumber::Kind::Integer:
        return sqlite3_result_int64(ctx, n.integer);
    case StoredNumber::Kind::Real:
        return sqlite3_result_double(ctx, n.real);
    case StoredNumber::Kind::Overflow:
        return fail(ctx, overflowMessage());
    }
}

void resultDecimal(sqlite3_context* ctx, const Decimal& d)
{
    resultStored(ctx, storedNumber(d));
}

void resultNumber(sqlite3_context* ctx, double d)
{
    resultStored(ctx, storedNumber(d));
}

// The decimal a value stands for; reports the error and gives false when it is no number.
bool requireDecimal(sqlite3_context* ctx, sqlite3_value* v, Decimal& out)
{
    // Works like requireNumber but keeps every digit of an INTEGER, and reads text straight into a
    // decimal without passing through a double. NULL and BLOB fall through to the error at the
    // end, so callers that want NULL for NULL test isNull first.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out = decimalOf(qint64(sqlite3_value_int64(v)));
        return true;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        // An infinite REAL has no decimal value, so it is reported as an overflow.
        if (!std::isfinite(d)) {
            fail(ctx, overflowMessage());
            return false;
        }
        out = decimalOf(d);
        return true;
    }
    case SQLITE_TEXT:
        if (const auto d = decimalOfText(text(v))) {
            out = *d;
            return true;
        }
        break;
    default:
        break;
    }
    fail(ctx, notANumberMessage(v));
    return false;
}

// Up to this size, 9007199254740992, every whole number has an exact double. Beyond it
// neighbouring integers share one, so a REAL no longer proves which integer was meant.
constexpr qint64 kExactInDouble = qint64(1) << 53;

// A whole number from an INTEGER, or from a REAL that holds it exactly.
bool wholeNumber(sqlite3_value* v, qint64& out)
{
    // 3.0 gives 3, while 2.5 and an infinity give false. Text is refused even when it spells a
    // whole number; it takes the decimal path in the callers.
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER) {
        out = sqlite3_value_int64(v);
        return true;
    }
    if (type != SQLITE_FLOAT)
        return false;
    const double d = sqlite3_value_double(v);
    if (d != std::trunc(d) || std::fabs(d) > double(kExactInDouble))
        return false;
    out = qint64(d);
    return true;
}

// A binary operation: `whole` answers for two whole numbers when it can
// (false: the result needs the decimal path), `exact` for everything else.
template <typename Whole, typename Exact>
void arithmetic(sqlite3_context* ctx, sqlite3_value** a, Whole whole, Exact exact)
{
    // `r` has a meaning only when `whole` returns true. The caller must have dealt with NULL
    // already.
    qint64 x, y, r;
    if (wholeNumber(a[0], x) && wholeNumber(a[1], y) && whole(x, y, r))
        return sqlite3_result_int64(ctx, r);
    Decimal dx, dy;
    // The && stops at the first argument that is no number, so only that one is reported and
    // `exact` sees two valid decimals.
    if (requireDecimal(ctx, a[0], dx) && requireDecimal(ctx, a[1], dy))
        resultDecimal(ctx, exact(dx, dy));
}

// The builtin returns true on overflow, hence the negation. 9223372036854775807 + 1 gives false,
// and arithmetic() then computes the sum in decimal.
bool wholeSum(qint64 x, qint64 y, qint64& r)
{
    return !__builtin_add_overflow(x, y, &r);
}
bool wholeDifference(qint64 x, qint64 y, qint64& r)
{
    return !__builtin_sub_overflow(x, y, &r);
}
bool wholeProduct(qint64 x, qint64 y, qint64& r)
{
    return !__builtin_mul_overflow(x, y, &r);
}

// Days as a number of seconds; a date moved past year 9999 (or before 1) is out of range.
bool addDays(sqlite3_context* ctx, const QDateTime& date, sqlite3_value* days, int sign)
{
    // Ten thousand years and more are out of range anyway.
    constexpr qint64 kMaxDays = 366 * 10000;
    // The limit is 3,660,000 days or 316,224,000,000 seconds, far inside 64 bits. It covers more
    // than ten thousand years, so a clamped shift still ends outside the valid years and raises
    // the error below.
    constexpr qint64 kMaxSeconds = kMaxDays * 86400;
    qint64 seconds = 0, whole;
    if (wholeNumber(days, whole)) {
        // The clamp comes before the multiplication, since a huge day count times 86400 would
        // overflow.
        seconds = std::clamp(whole, -kMaxDays, kMaxDays) * 86400;
    } else {
        Decimal n;
        if (!requireDecimal(ctx, days, n))
            return false;
        static const Decimal limit(kMaxSeconds);
        // Fractions of a day are rounded to whole seconds: 0.5 gives 43200, and 1/24, which has no
        // finite decimal form, gives exactly 3600.
        const Decimal exact = roundedTo(n * 86400, 0);
        // The comparison is done in decimal, before the conversion to a 64-bit integer, so that
        // the conversion stays in range.
        seconds = exact > limit ? kMaxSeconds
                                : (exact < -limit ? -kMaxSeconds : qint64(exact.convert_to<long long>()));
    }
    // `sign` is 1 for addition and -1 for subtraction. The year is tested after the move, so any
    // shift that leaves years 1 to 9999 is an error and not a wrapped date.
    const QDateTime moved = date.addSecs(sign * seconds);
    if (!moved.isValid() || moved.date().year() < 1 || moved.date().year() > 9999) {
        fail(ctx, QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
        return false;
    }
    resultDate(ctx, moved);
    return true;
}

// Adds numbers, or a date and a number of days in either order. Two whole numbers are tried first,
// which spares them the date parsing; dates are TEXT and never match that test.
void oraAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    qint64 x, y, r;
    if (wholeNumber(a[0], x) && wholeNumber(a[1], y) && wholeSum(x, y, r))
        return sqlite3_result_int64(ctx, r);
    const auto d0 = dateOf(a[0]);
    const auto d1 = dateOf(a[1]);
    if (d0 || d1) {
        if (d0 && d1)
            return fail(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
        // The date may stand on either side, so the other argument is the day count.
        addDays(ctx, d0 ? *d0 : *d1, d0 ? a[1] : a[0], 1);
        return;
    }
    // When the sum overflowed above, wholeSum fails here again and the decimal lambda takes over.
    arithmetic(ctx, a, wholeSum, [](const Decimal& p, const Decimal& q) { return p + q; });
}

// Date minus date gives days, date minus number moves the date back, and the rest is arithmetic. A
// number minus a date reaches arithmetic(), where the date is refused with ORA-00932.
void oraSub(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    qint64 x, y, r;
    if (wholeNumber(a[0], x) && wholeNumber(a[1], y) && wholeDifference(x, y, r))
        return sqlite3_result_int64(ctx, r);
    if (const auto d0 = dateOf(a[0])) {
        if (const auto d1 = dateOf(a[1])) {
            // Whole seconds over a day's 86400: one correctly rounded division.
            const qint64 seconds = d1->secsTo(*d0);
            // Full days come back as INTEGER; a gap of 36 hours, or 129600 seconds, gives the REAL
            // 1.5.
            if (seconds % 86400 == 0)
                return sqlite3_result_int64(ctx, seconds / 86400);
            return sqlite3_result_double(ctx, double(seconds) / 86400.0);
        }
        addDays(ctx, *d0, a[1], -1);
        return;
    }
    arithmetic(ctx, a, wholeDifference, [](const Decimal& p, const Decimal& q) { return p - q; });
}

void oraMul(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    // Dates need no test of their own: requireDecimal inside arithmetic() refuses them with
    // ORA-00932.
    arithmetic(ctx, a, wholeProduct, [](const Decimal& p, const Decimal& q) { return p * q; });
}

const QString& divideByZeroMessage()
{
    static const QString m = QStringLiteral("ORA-01476: divisor is equal to zero");
    return m;
}

// Tries three ways in turn: an exact integer quotient, a double division of two whole numbers, and
// a decimal division. 6 / 3 gives INTEGER 2, 7 / 2 gives REAL 3.5, and 0.3 / 0.1 is worked out in
// decimal.
void oraDiv(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    qint64 x, y;
    if (wholeNumber(a[0], x) && wholeNumber(a[1], y)) {
        if (y == 0)
            return fail(ctx, divideByZeroMessage());
        // The zero test must come before the remainder. A divisor of -1 is left out because the
        // smallest 64-bit integer divided by -1 does not fit, and both / and % are undefined for
        // it.
        if (y != -1 && x % y == 0)
            return sqlite3_result_int64(ctx, x / y);
        // Both exact in a double: IEEE division rounds the true quotient correctly.
        if (std::llabs(x) <= kExactInDouble && std::llabs(y) <= kExactInDouble)
            return sqlite3_result_double(ctx, double(x) / double(y));
    }
    Decimal dx, dy;
    if (!requireDecimal(ctx, a[0], dx) || !requireDecimal(ctx, a[1], dy))
        return;
    // A second test for zero is needed because a divisor given as text, such as '0', skips the
    // whole-number branch.
    if (dy.backend().iszero())
        return fail(ctx, divideByZeroMessage());
    resultDecimal(ctx, dx / dy);
}

// MOD(m, n) = m - n * TRUNC(m / n), with the sign of m; MOD(m, 0) is m.
void oraMod(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    arithmetic(
        ctx, a,
        [](qint64 x, qint64 y, qint64& r) {
            // C++ gives % the sign of the left operand, as Oracle's MOD does: MOD(-7, 3) is -1.
            // Zero and -1 are answered without %, which is undefined for a zero divisor and for
            // the smallest 64-bit integer with -1.
            r = y == 0 ? x : (y == -1 ? 0 : x % y);
            return true;
        },
        [](const Decimal& m, const Decimal& n) {
            if (n.backend().iszero())
                return m;
            // MOD(5.5, 2): 5.5 / 2 is 2.75, truncated to 2, and 5.5 - 2 * 2 leaves 1.5.
            const Decimal quotient = trunc(m / n);
            // A quotient past the decimal's digits leaves no remainder to tell.
            if (quotient.backend().order() >= std::numeric_limits<Decimal>::digits10)
                return Decimal(std::numeric_limits<double>::infinity());
            return m - n * quotient;
        });
}

// ---- SUM and AVG ------------------------------------------------------------
// Aggregate and window functions (the window removes rows with the inverse
// step). Whole numbers add up in 64 bits; the rest, and what no longer fits,
// in an exact decimal.

static_assert(std::is_trivially_destructible_v<Decimal>, "the aggregate state is never destroyed");

// The running state of one SUM or AVG. SQLite hands out this memory filled with zeros and no
// constructor runs, so all-zero bytes must mean an empty sum. That is why the decimal sits in raw
// storage behind a flag. The sum is always `whole` plus `rest`, whichever part a value went into.
struct SumState
{
    qint64 count; // values taken, NULL not counted
    qint64 whole; // the whole numbers, while they fit
    bool hasRest; // `rest` has been constructed
    // Raw bytes aligned for a Decimal; read them only through rest().
    alignas(Decimal) unsigned char restStorage[sizeof(Decimal)];

    Decimal& rest()
    {
        // Constructs the decimal on first use, so sums of whole numbers never pay for it. The
        // launder call is needed to reach an object that was created inside a byte array.
        if (!hasRest) {
            new (restStorage) Decimal(0);
            hasRest = true;
        }
        return *std::launder(reinterpret_cast<Decimal*>(restStorage));
    }

    Decimal total() { return hasRest ? rest() + decimalOf(whole) : decimalOf(whole); }
};

// Adds (sign 1) or removes (sign -1) one value. A removed value need not leave the part it was
// added to, since only the total of both parts counts.
void sumStep(sqlite3_context* ctx, sqlite3_value* v, int sign)
{
    if (isNull(v))
        return;
    // Returns the same memory for each row of a group and allocates it on the first call; null
    // means there was no memory. NULL rows return earlier and so allocate nothing.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    qint64 n, whole;
    // The sum goes to a local first, so an overflow leaves s->whole unchanged and the value falls
    // through to the decimal. With whole at 9223372036854775807, adding 1 leaves it there and puts
    // 1 into rest.
    if (wholeNumber(v, n) && !(sign > 0 ? __builtin_add_overflow(s->whole, n, &whole)
                                        : __builtin_sub_overflow(s->whole, n, &whole))) {
        s->whole = whole;
        s->count += sign;
        return;
    }
    Decimal d;
    if (!requireDecimal(ctx, v, d))
        return;
    if (sign > 0)
        s->rest() += d;
    else
        s->rest() -= d;
    // The count changes only once the value was accepted, so a bad argument leaves the state as it
    // was.
    s->count += sign;
}

void oraSumStep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sumStep(ctx, a[0], 1);
}

void oraSumInverse(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sumStep(ctx, a[0], -1);
}

// Serves both as the final step and as the current value of a window, where it can run many times
// between steps. It must therefore leave the sum intact.
void oraSumValue(sqlite3_context* ctx)
{
    // Size 0 asks for the existing state without allocating one, so a group with no rows, or only
    // NULLs, gives null here. A window whose values were all removed has a count of 0. Both give
    // NULL, not 0.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    // hasRest is never cleared, so once a fraction was seen the result keeps coming from the
    // decimal, even after that row has left the window.
    if (!s->hasRest)
        return sqlite3_result_int64(ctx, s->whole);
    resultDecimal(ctx, s->total());
}

void oraAvgValue(sqlite3_context* ctx)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    if (!s->hasRest) {
        // The count is above zero here, so the division is defined. A sum of 9 over 3 rows gives
        // INTEGER 3; 10 over 4 gives REAL 2.5 in the next branch.
        if (s->whole % s->count == 0)
            return sqlite3_result_int64(ctx, s->whole / s->count);
        // Within this bound the sum converts to a double without loss, so the division rounds only
        // once. Larger sums take the decimal division below.
        if (std::llabs(s->whole) <= kExactInDouble)
            return sqlite3_result_double(ctx, double(s->whole) / double(s->count));
    }
    resultDecimal(ctx, s->total() / decimalOf(s->count));
}

// ---- other numeric functions -------------------------------------------------
QString outOfRange(const Decimal& argument)
{
    // For -4 the message reads: argument '-4' is out of range.
    return QStringLiteral("ORA-01428: argument '%1' is out of range")
        .arg(oracleNumberText(nearestDouble(argument)));
}

int placesArgument(double places)
{
    // Drops the fraction, so 2.9 places count as 2, and limits the value before the cast, because
    // converting a double outside the range of int is undefined.
    return int(std::clamp(std::trunc(places), -1000.0, 1000.0));
}

// ROUND and TRUNC of a number; a whole number to zero or more places is itself.
void roundOrTruncate(sqlite3_context* ctx, int argc, sqlite3_value** a, Decimal (*to)(const Decimal&, int))
{
    // `to` is roundedTo for ROUND and truncatedTo for TRUNC. Without a second argument the number
    // goes to zero places.
    double places = 0;
    if (argc > 1 && !requireNumber(ctx, a[1], places))
        return;
    const int n = placesArgument(places);
    // Negative places work left of the point, so ROUND(1234, -2) does change an INTEGER and has to
    // take the decimal path.
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && n >= 0)
        return sqlite3_result_value(ctx, a[0]);
    Decimal x;
    if (requireDecimal(ctx, a[0], x))
        resultDecimal(ctx, to(x, n));
}

// FLOOR, CEIL and TO_NUMBER: an INTEGER is its own result, a REAL is taken
// exactly (`onReal`), text is read as the decimal it spells (`onText`).
template <double (*OnReal)(double), Decimal (*OnText)(const Decimal&)>
void numericUnary(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // The two template arguments may carry the same name, as in numericUnary<floorOf, floorOf>:
    // the parameter types select the double or the Decimal overload. A BLOB reaches the default
    // branch and is refused by requireDecimal.
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
        return sqlite3_result_value(ctx, a[0]);
    case SQLITE_FLOAT:
        return resultNumber(ctx, OnReal(sqlite3_value_double(a[0])));
    default: {
        Decimal x;
        if (requireDecimal(ctx, a[0], x))
            resultDecimal(ctx, OnText(x));
    }
    }
}

// This function and the ones after it give numericUnary plain functions with exactly the
// signatures its template parameters ask for. identity and same serve TO_NUMBER, which changes
// only the type.
double identity(double x)
{
    return x;
}
double floorOf(double x)
{
    return std::floor(x);
}
double ceilOf(double x)
{
    return std::ceil(x);
}
Decimal same(const Decimal& x)
{
    return x;
}
Decimal floorOf(const Decimal& x)
{
    return floor(x);
}
Decimal ceilOf(const Decimal& x)
{
    return ceil(x);
}

// Whole exponents up to 1000 in size are computed in decimal, all others in double. The refusals
// come first, so neither way meets a power without a real result.
void oraPower(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    Decimal x, y;
    if (!requireDecimal(ctx, a[0], x) || !requireDecimal(ctx, a[1], y))
        return;
    const bool wholeExponent = y.backend().isint();
    // Zero to a negative power would be a division by zero. The error names the base, not the
    // exponent.
    if (x.backend().iszero() && y < 0)
        return fail(ctx, outOfRange(x));
    // A negative base has no real result for a fractional exponent: POWER(-8, 0.5) is refused,
    // while POWER(-8, 3) is -512.
    if (x < 0 && !wholeExponent)
        return fail(ctx, outOfRange(x));
    static const Decimal largestExactExponent(1000);
    if (wholeExponent && abs(y) <= largestExactExponent) {
        // Whole exponents are exact: POWER(1.1, 2) is 1.21.
        const long long n = y.convert_to<long long>();
        // The power is taken with the size of the exponent and inverted afterwards for a negative
        // one: POWER(2, -2) computes 4 and returns 1 / 4, or 0.25.
        const Decimal p = pow(x, static_cast<long long>(std::llabs(n)));
        if (!p.backend().isfinite())
            return fail(ctx, overflowMessage());
        if (n >= 0)
            return resultDecimal(ctx, p);
        // A zero base was refused above for negative exponents, so a zero here means the power was
        // too small to hold. Returning here avoids dividing by it.
        if (p.backend().iszero())
            return sqlite3_result_int64(ctx, 0);
        return resultDecimal(ctx, Decimal(1) / p);
    }
    // Reached with a fractional exponent or one beyond 1000. The result is only as precise as a
    // double.
    resultNumber(ctx, std::pow(nearestDouble(x), nearestDouble(y)));
}

// A function of one number: NULL stays NULL, what is no number is an error.
template <void (*F)(sqlite3_context*, const Decimal&)>
void decimalFunction(sqlite3_context* ctx, int, sqlite3_value** a)
{
    Decimal x;
    // NULL must be caught before requireDecimal, which would report it as an invalid number.
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    if (requireDecimal(ctx, a[0], x))
        F(ctx, x);
}

// Negative input is refused before sqrt. The root is then rounded to forty significant digits, and
// that rounded form is used only if its square gives x back.
void squareRoot(sqlite3_context* ctx, const Decimal& x)
{
    if (x < 0)
        return fail(ctx, outOfRange(x));
    const Decimal root = sqrt(x);
    // An exact root comes out exact: SQRT(4) is 2, not 1.999...
    const Decimal rounded = roundedTo(root, 39 - int(root.backend().order()));
    // For x = 2 the square of the rounded root differs from 2, so the unrounded root is stored.
    resultDecimal(ctx, rounded * rounded == x ? rounded : root);
}

void naturalLogarithm(sqlite3_context* ctx, const Decimal& x)
{
    // Zero is refused together with negative numbers, as the logarithm has no finite value there.
    // The result itself is computed in double.
    if (x <= 0)
        return fail(ctx, outOfRange(x));
    resultNumber(ctx, std::log(nearestDouble(x)));
}

void exponential(sqlite3_context* ctx, const Decimal& x)
{
    // Large arguments are reported as overflow without calling std::exp. Large negative ones need
    // no test, since std::exp simply goes to 0.
    if (x > 300)
        return fail(ctx, overflowMessage());
    resultNumber(ctx, std::exp(nearestDouble(x)));
}

// LOG(base, x); base 10 through log10 so that LOG(10, 1000) is 3.
void oraLog(sqlite3_context* ctx, int, sqlite3_value** a)
{
    Decimal base, x;
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    if (!requireDecimal(ctx, a[0], base) || !requireDecimal(ctx, a[1], x))
        return;
    // Base 1 is refused because its logarithm is 0 and would become the divisor below. The base is
    // checked first, so it is the one reported when both arguments are bad.
    if (base <= 0 || base == 1)
        return fail(ctx, outOfRange(base));
    if (x <= 0)
        return fail(ctx, outOfRange(x));
    resultNumber(ctx, std::log10(nearestDouble(x)) / std::log10(nearestDouble(base)));
}

// The first argument chooses the meaning: for a date the second one is a format naming the unit,
// with the day as default, and for a number it is the count of places.
void oraRound(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    // guarded() is needed because roundOracleDate throws for a format that names no unit.
    if (const auto d = dateOf(a[0]))
        return guarded(
            ctx, [&] { resultDate(ctx, roundOracleDate(*d, argc > 1 ? text(a[1]) : QStringLiteral("DD"))); });
    roundOrTruncate(ctx, argc, a, roundedTo);
}

// Takes the same route as oraRound, with the truncating counterparts for dates and numbers.
void oraTrunc(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    if (const auto d = dateOf(a[0]))
        return guarded(
            ctx, [&] { resultDate(ctx, truncOracleDate(*d, argc > 1 ? text(a[1]) : QStringLiteral("DD"))); });
    roundOrTruncate(ctx, argc, a, truncatedTo);
}

void oraGreatestLeast(sqlite3_context* ctx, int argc, sqlite3_value** a, bool greatest)
{
    // One NULL anywhere makes the whole result NULL, so this runs before any comparison.
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(ctx);
    // The first argument alone decides how all are compared. If it is a number, the others must
    // convert to numbers or the call fails; if it is text, all are compared as text, where '9' is
    // greater than '10'.
    const bool numeric =
        sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT;
    int best = 0;
    for (int i = 1; i < argc; ++i) {
        int cmp;
        if (numeric) {
            double x, y;
            if (!requireNumber(ctx, a[i], x) || !requireNumber(ctx, a[best], y))
                return;
            cmp = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            cmp = QString::compare(text(a[i]), text(a[best]));
        }
        // The comparison is strict, so among equal values the first one stays.
        if (greatest ? cmp > 0 : cmp < 0)
            best = i;
    }
    // Returns the chosen argument itself, with its own type and full precision, not the double it
    // was compared by.
    sqlite3_result_value(ctx, a[best]);
}

// ---- text -------------------------------------------------------------------
void oraConcat(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // NULL adds nothing, so 'A' || NULL is 'A'. Only when all parts are empty does resultText give
    // NULL.
    QString s;
    for (int i = 0; i < argc; ++i)
        s += textOfValue(a[i]);
    resultText(ctx, s);
}

// Positions count from 1, and fractions in position and length are dropped.
void oraSubstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2])))
        return sqlite3_result_null(ctx);
    const QString s = textOfValue(a[0]);
    double p, l = 0;
    if (!requireNumber(ctx, a[1], p) || (argc > 2 && !requireNumber(ctx, a[2], l)))
        return;
    // Position 0 means 1, and a negative one counts from the end: for 'ABCDE', -3 becomes 5 - 3 +
    // 1 = 3 and gives 'CDE'. With -6 the result is 0, still before the text, so the answer is
    // NULL.
    qsizetype pos = qsizetype(std::trunc(p));
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size())
        return sqlite3_result_null(ctx);
    if (argc > 2) {
        // Without a third argument the rest of the text is returned; a length below 1 gives NULL.
        // A length past the end is cut by mid().
        const qsizetype len = qsizetype(std::trunc(l));
        if (len < 1)
            return sqlite3_result_null(ctx);
        return resultText(ctx, s.mid(pos - 1, len));
    }
    resultText(ctx, s.mid(pos - 1));
}

void oraReplace(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    QString s = textOfValue(a[0]);
    const QString from = textOfValue(a[1]);
    // A missing or NULL replacement is empty, so the matches are deleted.
    const QString to = argc > 2 ? textOfValue(a[2]) : QString();
    // A NULL or empty search text leaves the input unchanged. Without this test QString would
    // insert the replacement between all characters.
    if (!from.isEmpty())
        s.replace(from, to);
    resultText(ctx, s);
}

// `set` is a list of single characters, not a word: trimming 'xyabyx' with 'xy' on both sides
// leaves 'ab'. The kept part is [b, e); when everything is trimmed b equals e and the result is
// empty, which callers turn into NULL.
QString trimSet(const QString& s, const QString& set, bool left, bool right)
{
    qsizetype b = 0, e = s.size();
    if (left)
        while (b < e && set.contains(s[b]))
            ++b;
    if (right)
        while (e > b && set.contains(s[e - 1]))
            --e;
    return s.mid(b, e - b);
}

void oraTrim(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, trimSet(textOfValue(a[0]), QStringLiteral(" "), true, true));
}

void oraLtrim(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // A NULL trim set gives NULL and does not fall back to the blank; the same holds in oraRtrim.
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    resultText(ctx,
               trimSet(textOfValue(a[0]), argc > 1 ? textOfValue(a[1]) : QStringLiteral(" "), true, false));
}

void oraRtrim(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    resultText(ctx,
               trimSet(textOfValue(a[0]), argc > 1 ? textOfValue(a[1]) : QStringLiteral(" "), false, true));
}

void oraUpper(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOfValue(a[0]).toUpper());
}

void oraLower(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOfValue(a[0]).toLower());
}

void oraInitcap(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // Lower case first, so that only the first letter of a word ends up in upper case.
    QString s = textOfValue(a[0]).toLower();
    bool start = true;
    for (QChar& c : s) {
        if (start && c.isLetter())
            c = c.toUpper();
        // Any character that is neither letter nor digit starts a new word: "o'neil" becomes
        // "O'Neil". A digit does not, so "2nd" stays "2nd".
        start = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

void oraLength(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // Counts the converted text in UTF-16 units, so a stored date has length 10, as DD/MM/YYYY,
    // whatever its ISO form.
    sqlite3_result_int64(ctx, textOfValue(a[0]).size());
}

// Returns the position, counted from 1, of the wanted occurrence, or 0 when there is none. A start
// of 0 finds nothing.
void oraInstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(ctx);
    const QString s = textOfValue(a[0]);
    const QString sub = textOfValue(a[1]);
    double start = 1, occurrence = 1;
    if ((argc > 2 && !requireNumber(ctx, a[2], start)) || (argc > 3 && !requireNumber(ctx, a[3], occurrence)))
        return;
    if (start == 0)
        return sqlite3_result_int64(ctx, 0);
    qsizetype found = -1;
    if (start > 0) {
        qsizetype from = qsizetype(start) - 1;
        for (int n = 0; n < int(occurrence); ++n) {
            found = s.indexOf(sub, from);
            if (found < 0)
                break;
            // Moves on by one character, not by the length of the match, so matches may overlap:
            // the second 'AA' in 'AAAA' is at position 2.
            from = found + 1;
        }
    } else {
        // A negative start searches backwards from that place, counted from the end. For 'AB' in
        // 'ABCAB' with start -1, `from` is 4, the match begins at index 3 and the answer is 4.
        qsizetype from = s.size() + qsizetype(start);
        for (int n = 0; n < int(occurrence); ++n) {
            found = s.lastIndexOf(sub, from);
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
}

// Shared by LPAD and RPAD, which differ only in the side the fill goes to.
void oraPad(sqlite3_context* ctx, int argc, sqlite3_value** a, bool left)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(ctx);
    const QString s = textOfValue(a[0]);
    double n;
    if (!requireNumber(ctx, a[1], n))
        return;
    const qsizetype width = qsizetype(n);
    if (width < 1)
        return sqlite3_result_null(ctx);
    const QString pad = argc > 2 ? textOfValue(a[2]) : QStringLiteral(" ");
    // Text that is already long enough is cut to the width from its left end, for LPAD too. An
    // empty pad must be stopped here, or the loop below would never end.
    if (s.size() >= width || pad.isEmpty())
        return resultText(ctx, s.left(width));
    QString fill;
    while (fill.size() < width - s.size())
        fill += pad;
    // The pad is repeated past the needed size and then cut: RPAD('A', 4, 'xy') needs three
    // characters, builds 'xyxy' and keeps 'xyx', giving 'Axyx'.
    fill.truncate(width - s.size());
    resultText(ctx, left ? fill + s : s + fill);
}

void oraChr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double n;
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    if (!requireNumber(ctx, a[0], n))
        return;
    const auto code = char32_t(n);
    if (n < 0 || n > 0x10FFFF)
        return fail(ctx, QStringLiteral("ORA-01722: invalid number"));
    if (code == 0) {
        // A NUL character cannot live in our texts.
        return sqlite3_result_null(ctx);
    }
    // The number is taken as a Unicode code point, so 65 gives 'A'; one above 0xFFFF becomes two
    // UTF-16 units.
    resultText(ctx, QString::fromUcs4(&code, 1));
}

void oraAscii(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QString s = textOfValue(a[0]);
    if (s.isEmpty())
        return sqlite3_result_null(ctx);
    // Gives the first UTF-16 unit, so it goes beyond the ASCII range: 'Á' gives 193.
    sqlite3_result_int64(ctx, s.at(0).unicode());
}

// ---- conversion -------------------------------------------------------------
void oraToChar(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // A NULL format reads as an empty string and so counts as no format.
    const QString format = argc > 1 ? text(a[1]) : QString();
    guarded(ctx, [&] {
        // Dates are tested first, because they are stored as text and would otherwise be returned
        // in their ISO form by the text branch below.
        if (const auto d = dateOf(a[0]))
            return resultText(ctx,
                              formatOracleDate(*d, format.isEmpty() ? QStringLiteral("DD/MM/YYYY") : format));
        const int type = sqlite3_value_type(a[0]);
        // Text that is no number is returned as it stands and the format is ignored. Numeric text
        // goes on and is formatted as a number.
        if (type == SQLITE_TEXT && !numberOf(a[0]))
            return resultText(ctx, text(a[0]));
        if (format.isEmpty()) {
            double x;
            // An INTEGER is printed from its 64-bit value, since the double in x could lose digits
            // beyond 2^53.
            if (requireNumber(ctx, a[0], x))
                resultText(ctx, type == SQLITE_INTEGER ? oracleNumberText(qint64(sqlite3_value_int64(a[0])))
                                                       : oracleNumberText(x));
            return;
        }
        // With a format the value stays in decimal, so rounding sees the digits as written.
        Decimal x;
        if (requireDecimal(ctx, a[0], x))
            resultText(ctx, formatOracleNumber(x, format));
    });
}

void oraToDate(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // A NULL format is replaced by the default here, unlike a NULL first argument, which makes the
    // result NULL.
    const QString format = argc > 1 && !isNull(a[1]) ? text(a[1]) : QStringLiteral("DD/MM/YYYY");
    guarded(ctx, [&] {
        if (const auto d = dateOf(a[0])) {
            // A date given where text is expected goes through the session's date format first.
            return resultDate(ctx, formatHasTime(format) ? *d : wallClock(d->date(), QTime(0, 0)));
        }
        // parseOracleDate throws when the text does not fit, and guarded() turns that into the SQL
        // error.
        resultDate(ctx, parseOracleDate(textOfValue(a[0]), format));
    });
}

void oraImplicitNumber(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Numbers, NULL and BLOB pass through unchanged; only TEXT is converted. Text that is no
    // number fails with ORA-01722, or with ORA-00932 when it reads as a date.
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, a[0]);
    Decimal x;
    if (requireDecimal(ctx, a[0], x))
        resultDecimal(ctx, x);
}

void oraImplicitDate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, a[0]);
    const QString s = text(a[0]);
    // ISO text is tried first and written back in the form toIsoText gives, so different spellings
    // of a date end up alike.
    if (const auto d = parseLooseIsoText(s))
        return resultDate(ctx, *d);
    guarded(ctx, [&] {
        const QString format =
            s.trimmed().size() > 10 ? QStringLiteral("DD/MM/YYYY HH24:MI:SS") : QStringLiteral("DD/MM/YYYY");
        resultDate(ctx, parseOracleDate(s, format));
    });
}

void oraAddMonths(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    const auto d = dateOf(a[0]);
    double n;
    if (!d)
        return fail(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
    if (!requireNumber(ctx, a[1], n))
        return;
    const QDate day = d->date();
    // The fraction of n is dropped. Qt moves to the last valid day when the target month is
    // shorter: 31 January 2024 plus 1 is 29 February.
    QDate moved = day.addMonths(int(n));
    // The last day of a month stays the last day: 30 April plus 1 gives 31 May, not 30 May. The
    // time of day is kept.
    if (day.day() == day.daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    resultDate(ctx, wallClock(moved, d->time()));
}

void oraLastDay(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    const auto d = dateOf(a[0]);
    if (!d)
        return fail(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
    const QDate day = d->date();
    // Only the day changes; the time of day is carried over.
    resultDate(ctx, wallClock(QDate(day.year(), day.month(), day.daysInMonth()), d->time()));
}

void oraMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    const auto x = dateOf(a[0]);
    const auto y = dateOf(a[1]);
    if (!x || !y)
        return fail(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
    const QDate dx = x->date(), dy = y->date();
    // Counts calendar months with the sign of x minus y, ignoring the days for now.
    const qint64 months = qint64(dx.year() - dy.year()) * 12 + (dx.month() - dy.month());
    // The same day of the month, or the last days of both months: whole months.
    if (dx.day() == dy.day() || (dx.day() == dx.daysInMonth() && dy.day() == dy.daysInMonth()))
        return sqlite3_result_int64(ctx, months);
    // Else the days and the time of day over months of 31 days, in seconds:
    // one division, correctly rounded.
    constexpr qint64 kMonth = 31 * 86400;
    // 15 March against 31 January: 2 months of 31 days less 16 days are 46 days, and 46 / 31 is
    // about 1.484. The time of day counts only here, not when the days of the month match.
    const qint64 seconds = months * kMonth + qint64(dx.day() - dy.day()) * 86400 +
                           (x->time().msecsSinceStartOfDay() - y->time().msecsSinceStartOfDay()) / 1000;
    resultNumber(ctx, double(seconds) / double(kMonth));
}

// ---- session ----------------------------------------------------------------
void oraSysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultDate(ctx, sessionNow(session(ctx)));
}

void oraUser(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, session(ctx).user);
}

// One row of the table in registerOracleFunctions. An `args` of -1 lets SQLite accept any number
// of arguments, and the function then looks at argc itself.
struct Registration
{
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // True only if equal arguments always give equal results. SQLite may then reuse a result,
    // which would be wrong for the clock and the session user.
    bool deterministic;
};

} // namespace

QDateTime sessionNow(const SessionState& s)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The offset is in days and may be a fraction: 0.5 shifts the clock by 43,200,000
    // milliseconds.
    QDateTime shifted = now.addMSecs(qint64(std::llround(s.clockOffsetDays * 86400000.0)));
    // Cuts the milliseconds, as an Oracle DATE holds whole seconds.
    shifted.setTime(QTime(shifted.time().hour(), shifted.time().minute(), shifted.time().second()));
    return wallClock(shifted.date(), shifted.time());
}

// Turns an SQLite value into a Qt one; resultFromVariant goes the other way. SQL NULL becomes an
// invalid QVariant.
QVariant variantFromValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        // A REAL without a fraction comes out as an integer, so 3.0 reads as 3. The size limit
        // keeps the cast within 64 bits and leaves infinity as a double.
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    case SQLITE_TEXT: {
        const QString s = text(v);
        // Uses parseIsoText, not the loose variant behind dateOf, to decide which text is handed
        // out as a date.
        if (const auto d = parseIsoText(s))
            return QVariant(localDateTime(*d));
        return QVariant(s);
    }
    case SQLITE_BLOB:
        // QByteArray copies the bytes, which is needed since SQLite owns the blob.
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return {};
    }
}

void resultFromVariant(sqlite3_context* ctx, const QVariant& v)
{
    // A null QVariant of any type, such as a null QString, becomes SQL NULL like an invalid one.
    if (!v.isValid() || v.isNull())
        return sqlite3_result_null(ctx);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_result_int64(ctx, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_result_int64(ctx, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_result_double(ctx, v.toDouble());
    case QMetaType::QDateTime:
        return resultDate(ctx, v.toDateTime());
    case QMetaType::QDate:
        // A date without a time is stored as midnight.
        return resultDate(ctx, wallClock(v.toDate(), QTime(0, 0)));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default:
        // Types not listed go out as their text, and an empty text becomes NULL in resultText.
        return resultText(ctx, v.toString());
    }
}

// Makes the functions known on one connection. SQLite keeps the bare sessionState pointer and gets
// no destructor for it, so the caller owns it and must keep it alive for as long as the functions
// can be called.
void registerOracleFunctions(sqlite3* db, SessionState* sessionState)
{
    static const Registration functions[] = {
        {"ora_add", 2, oraAdd, true},
        {"ora_sub", 2, oraSub, true},
        {"ora_mul", 2, oraMul, true},
        {"ora_div", 2, oraDiv, true},
        {"ora_mod", 2, oraMod, true},
        {"ora_power", 2, oraPower, true},
        {"ora_sqrt", 1, decimalFunction<squareRoot>, true},
        {"ora_ln", 1, decimalFunction<naturalLogarithm>, true},
        {"ora_log", 2, oraLog, true},
        {"ora_exp", 1, decimalFunction<exponential>, true},
        {"ora_floor", 1, numericUnary<floorOf, floorOf>, true},
        {"ora_ceil", 1, numericUnary<ceilOf, ceilOf>, true},
        {"ora_round", -1, oraRound, true},
        {"ora_trunc", -1, oraTrunc, true},
        {"ora_greatest", -1,
         [](sqlite3_context* c, int n, sqlite3_value** a) { oraGreatestLeast(c, n, a, true); }, true},
        {"ora_least", -1,
         [](sqlite3_context* c, int n, sqlite3_value** a) { oraGreatestLeast(c, n, a, false); }, true},
        {"ora_concat", -1, oraConcat, true},
        {"ora_substr", -1, oraSubstr, true},
        {"ora_replace", -1, oraReplace, true},
        {"ora_trim", 1, oraTrim, true},
        {"ora_ltrim", -1, oraLtrim, true},
        {"ora_rtrim", -1, oraRtrim, true},
        {"ora_upper", 1, oraUpper, true},
        {"ora_lower", 1, oraLower, true},
        {"ora_initcap", 1, oraInitcap, true},
        {"ora_length", 1, oraLength, true},
        {"ora_instr", -1, oraInstr, true},
        {"ora_lpad", -1, [](sqlite3_context* c, int n, sqlite3_value** a) { oraPad(c, n, a, true); }, true},
        {"ora_rpad", -1, [](sqlite3_context* c, int n, sqlite3_value** a) { oraPad(c, n, a, false); }, true},
        {"ora_chr", 1, oraChr, true},
        {"ora_ascii", 1, oraAscii, true},
        {"ora_to_char", -1, oraToChar, true},
        {"ora_to_date", -1, oraToDate, true},
        {"ora_to_number", -1, numericUnary<identity, same>, true},
        {"ora_implicit_number", 1, oraImplicitNumber, true},
        {"ora_implicit_date", 1, oraImplicitDate, true},
        {"ora_add_months", 2, oraAddMonths, true},
        {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
        {"ora_sysdate", 0, oraSysdate, false},
        {"ora_user", 0, oraUser, false},
    };
    for (const Registration& r : functions) {
        // ora_sysdate and ora_user lack the deterministic flag, so SQLite does not treat their
        // results as constants.
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r.name, r.args, flags, sessionState, r.fn, nullptr, nullptr, nullptr);
    }
    // SUM and AVG, as aggregates and over windows.
    sqlite3_create_window_function(db, "ora_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, oraSumStep,
                                   oraSumValue, oraSumValue, oraSumInverse, nullptr);
    // ora_avg shares its step and inverse with ora_sum and differs only in how it reads the state.
    // The same function serves as final step and as window value, since SumState has nothing to
    // release.
    sqlite3_create_window_function(db, "ora_avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, oraSumStep,
                                   oraAvgValue, oraAvgValue, oraSumInverse, nullptr);
}

} // namespace server
