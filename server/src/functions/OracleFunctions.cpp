// Oracle's built-in functions for SQLite. Conventions: the empty string is NULL
// (every text result that comes out empty is NULL), dates are ISO text, and a
// bad argument raises the ORA- error Oracle would.

#include "OracleFunctions.h"

#include "DateText.h"
#include "NumberText.h"

#include <sqlite3.h>

#include <cmath>

namespace server {
namespace {

QString text(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const QDateTime& dt) { resultText(ctx, toIsoText(dt)); }

void resultNumber(sqlite3_context* ctx, double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void fail(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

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

// Throws from inside a function callback are not allowed; this reports instead.
bool requireNumber(sqlite3_context* ctx, sqlite3_value* v, double& out)
{
    const auto n = numberOf(v);
    if (!n) {
        fail(ctx, QStringLiteral("ORA-01722: invalid number"));
        return false;
    }
    out = *n;
    return true;
}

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

SessionState& session(sqlite3_context* ctx) { return *static_cast<SessionState*>(sqlite3_user_data(ctx)); }

template <typename F>
void guarded(sqlite3_context* ctx, F&& f)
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
void oraAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(a[0]) + sqlite3_value_int64(a[1]));
    const auto d0 = dateOf(a[0]);
    const auto d1 = dateOf(a[1]);
    if (d0 || d1) {
        if (d0 && d1)
            return fail(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
        double days;
        if (!requireNumber(ctx, d0 ? a[1] : a[0], days))
            return;
        return resultDate(ctx, (d0 ? *d0 : *d1).addSecs(qint64(std::llround(days * 86400.0))));
    }
    double x, y;
    if (requireNumber(ctx, a[0], x) && requireNumber(ctx, a[1], y))
        sqlite3_result_double(ctx, x + y);
}

void oraSub(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(a[0]) - sqlite3_value_int64(a[1]));
    const auto d0 = dateOf(a[0]);
    if (d0) {
        if (const auto d1 = dateOf(a[1]))
            return resultNumber(ctx, double(d1->secsTo(*d0)) / 86400.0);
        double days;
        if (requireNumber(ctx, a[1], days))
            resultDate(ctx, d0->addSecs(-qint64(std::llround(days * 86400.0))));
        return;
    }
    double x, y;
    if (requireNumber(ctx, a[0], x) && requireNumber(ctx, a[1], y))
        sqlite3_result_double(ctx, x - y);
}

void oraDiv(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    double x, y;
    if (!requireNumber(ctx, a[0], x) || !requireNumber(ctx, a[1], y))
        return;
    if (y == 0)
        return fail(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    sqlite3_result_double(ctx, x / y);
}

void oraMod(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    double x, y;
    if (!requireNumber(ctx, a[0], x) || !requireNumber(ctx, a[1], y))
        return;
    resultNumber(ctx, y == 0 ? x : x - y * std::trunc(x / y));
}

void oraPower(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    double x, y;
    if (requireNumber(ctx, a[0], x) && requireNumber(ctx, a[1], y))
        resultNumber(ctx, std::pow(x, y));
}



// A function of one number: NULL stays NULL, text that is no number is an error.
template <double (*F)(double)>
void numericUnary(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double x;
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    if (requireNumber(ctx, a[0], x))
        resultNumber(ctx, F(x));
}

double identity(double x) { return x; }
double floorOf(double x) { return std::floor(x); }
double ceilOf(double x) { return std::ceil(x); }

double roundHalfAway(double x, int places)
{
    const double f = std::pow(10.0, places);
    // The small nudge keeps values like 2.675 (stored as 2.67499...) rounding as written.
    const double v = std::fabs(x) * f;
    const double r = std::floor(v + 0.5 + 1e-9 * std::max(1.0, v));
    return std::copysign(r / f, x);
}

void oraRound(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    if (const auto d = dateOf(a[0])) {
        const QDateTime day(d->date(), QTime(0, 0));
        return resultDate(ctx, d->time().hour() >= 12 ? day.addDays(1) : day);
    }
    double x, places = 0;
    if (!requireNumber(ctx, a[0], x) || (argc > 1 && !requireNumber(ctx, a[1], places)))
        return;
    resultNumber(ctx, roundHalfAway(x, int(places)));
}

void oraTrunc(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    if (const auto d = dateOf(a[0])) {
        const QString unit = argc > 1 ? text(a[1]).toUpper() : QStringLiteral("DD");
        QDate day = d->date();
        if (unit == u"MM" || unit == u"MONTH" || unit == u"MON")
            day = QDate(day.year(), day.month(), 1);
        else if (unit == u"YYYY" || unit == u"YEAR" || unit == u"YY" || unit == u"RR")
            day = QDate(day.year(), 1, 1);
        return resultDate(ctx, wallClock(day, QTime(0, 0)));
    }
    double x, places = 0;
    if (!requireNumber(ctx, a[0], x) || (argc > 1 && !requireNumber(ctx, a[1], places)))
        return;
    const double f = std::pow(10.0, int(places));
    resultNumber(ctx, std::trunc(x * f) / f);
}

void oraGreatestLeast(sqlite3_context* ctx, int argc, sqlite3_value** a, bool greatest)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(a[i]))
            return sqlite3_result_null(ctx);
    const bool numeric = sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT;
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
        if (greatest ? cmp > 0 : cmp < 0)
            best = i;
    }
    sqlite3_result_value(ctx, a[best]);
}

// ---- text -------------------------------------------------------------------
void oraConcat(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    QString s;
    for (int i = 0; i < argc; ++i)
        s += textOfValue(a[i]);
    resultText(ctx, s);
}

void oraSubstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2])))
        return sqlite3_result_null(ctx);
    const QString s = textOfValue(a[0]);
    double p, l = 0;
    if (!requireNumber(ctx, a[1], p) || (argc > 2 && !requireNumber(ctx, a[2], l)))
        return;
    qsizetype pos = qsizetype(std::trunc(p));
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size())
        return sqlite3_result_null(ctx);
    if (argc > 2) {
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
    const QString to = argc > 2 ? textOfValue(a[2]) : QString();
    if (!from.isEmpty())
        s.replace(from, to);
    resultText(ctx, s);
}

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
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    resultText(ctx, trimSet(textOfValue(a[0]), argc > 1 ? textOfValue(a[1]) : QStringLiteral(" "), true, false));
}

void oraRtrim(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1])))
        return sqlite3_result_null(ctx);
    resultText(ctx, trimSet(textOfValue(a[0]), argc > 1 ? textOfValue(a[1]) : QStringLiteral(" "), false, true));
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
    QString s = textOfValue(a[0]).toLower();
    bool start = true;
    for (QChar& c : s) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

void oraLength(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, textOfValue(a[0]).size());
}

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
            from = found + 1;
        }
    } else {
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
    if (s.size() >= width || pad.isEmpty())
        return resultText(ctx, s.left(width));
    QString fill;
    while (fill.size() < width - s.size())
        fill += pad;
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
    resultText(ctx, QString::fromUcs4(&code, 1));
}

void oraAscii(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QString s = textOfValue(a[0]);
    if (s.isEmpty())
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, s.at(0).unicode());
}

// ---- conversion -------------------------------------------------------------
void oraToChar(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    const QString format = argc > 1 ? text(a[1]) : QString();
    guarded(ctx, [&] {
        if (const auto d = dateOf(a[0]))
            return resultText(ctx, formatOracleDate(*d, format.isEmpty() ? QStringLiteral("DD/MM/YYYY") : format));
        const int type = sqlite3_value_type(a[0]);
        if (type == SQLITE_TEXT && !numberOf(a[0]))
            return resultText(ctx, text(a[0]));
        double x;
        if (!requireNumber(ctx, a[0], x))
            return;
        if (format.isEmpty())
            return resultText(ctx, type == SQLITE_INTEGER ? oracleNumberText(qint64(sqlite3_value_int64(a[0]))) : oracleNumberText(x));
        resultText(ctx, formatOracleNumber(x, format));
    });
}

void oraToDate(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    const QString format = argc > 1 && !isNull(a[1]) ? text(a[1]) : QStringLiteral("DD/MM/YYYY");
    guarded(ctx, [&] {
        if (const auto d = dateOf(a[0])) {
            // A date given where text is expected goes through the session's date format first.
            return resultDate(ctx, formatHasTime(format) ? *d : wallClock(d->date(), QTime(0, 0)));
        }
        resultDate(ctx, parseOracleDate(textOfValue(a[0]), format));
    });
}


void oraImplicitNumber(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, a[0]);
    double x;
    if (requireNumber(ctx, a[0], x))
        resultNumber(ctx, x);
}

void oraImplicitDate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT)
        return sqlite3_result_value(ctx, a[0]);
    const QString s = text(a[0]);
    if (const auto d = parseLooseIsoText(s))
        return resultDate(ctx, *d);
    guarded(ctx, [&] {
        const QString format = s.trimmed().size() > 10 ? QStringLiteral("DD/MM/YYYY HH24:MI:SS") : QStringLiteral("DD/MM/YYYY");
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
    QDate moved = day.addMonths(int(n));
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
    const double months = (x->date().year() - y->date().year()) * 12 + (x->date().month() - y->date().month())
        + (x->date().day() - y->date().day()) / 31.0;
    resultNumber(ctx, months);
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

struct Registration
{
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

} // namespace

QDateTime sessionNow(const SessionState& s)
{
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime shifted = now.addMSecs(qint64(std::llround(s.clockOffsetDays * 86400000.0)));
    shifted.setTime(QTime(shifted.time().hour(), shifted.time().minute(), shifted.time().second()));
    return wallClock(shifted.date(), shifted.time());
}

QVariant variantFromValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    case SQLITE_TEXT: {
        const QString s = text(v);
        if (const auto d = parseIsoText(s))
            return QVariant(localDateTime(*d));
        return QVariant(s);
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return {};
    }
}

void resultFromVariant(sqlite3_context* ctx, const QVariant& v)
{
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
        return resultDate(ctx, wallClock(v.toDate(), QTime(0, 0)));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default:
        return resultText(ctx, v.toString());
    }
}

void registerOracleFunctions(sqlite3* db, SessionState* sessionState)
{
    static const Registration functions[] = {
        {"ora_add", 2, oraAdd, true},
        {"ora_sub", 2, oraSub, true},
        {"ora_div", 2, oraDiv, true},
        {"ora_mod", 2, oraMod, true},
        {"ora_power", 2, oraPower, true},
        {"ora_floor", 1, numericUnary<floorOf>, true},
        {"ora_ceil", 1, numericUnary<ceilOf>, true},
        {"ora_round", -1, oraRound, true},
        {"ora_trunc", -1, oraTrunc, true},
        {"ora_greatest", -1, [](sqlite3_context* c, int n, sqlite3_value** a) { oraGreatestLeast(c, n, a, true); }, true},
        {"ora_least", -1, [](sqlite3_context* c, int n, sqlite3_value** a) { oraGreatestLeast(c, n, a, false); }, true},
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
        {"ora_to_number", -1, numericUnary<identity>, true},
        {"ora_implicit_number", 1, oraImplicitNumber, true},
        {"ora_implicit_date", 1, oraImplicitDate, true},
        {"ora_add_months", 2, oraAddMonths, true},
        {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
        {"ora_sysdate", 0, oraSysdate, false},
        {"ora_user", 0, oraUser, false},
    };
    for (const Registration& r : functions) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r.name, r.args, flags, sessionState, r.fn, nullptr, nullptr, nullptr);
    }
}

} // namespace server
