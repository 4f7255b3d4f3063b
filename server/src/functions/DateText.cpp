#include "DateText.h"

#include <db/Connection.h>

namespace server {
namespace {

const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO",
                               "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kDays[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};

// One code unit of a QStringView or of a QByteArrayView (UTF-8: every
// character a date holds is ASCII).
char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return char16_t(uchar(c)); }

template <typename Text>
int digitsAt(Text s, int pos, int count)
{
    if (pos + count > s.size())
        return -1;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = unit(s[pos + i]);
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

std::optional<QDateTime> build(int y, int mo, int d, int h, int mi, int s)
{
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return wallClock(date, time);
}

// Format tokens, longest first so "MONTH" wins over "MON" and "MM".
const QStringList& formatTokens()
{
    static const QStringList tokens = {
        QStringLiteral("YYYY"), QStringLiteral("RRRR"), QStringLiteral("HH24"), QStringLiteral("HH12"),
        QStringLiteral("MONTH"), QStringLiteral("MON"), QStringLiteral("DAY"), QStringLiteral("YY"),
        QStringLiteral("RR"), QStringLiteral("MM"), QStringLiteral("DD"), QStringLiteral("DY"),
        QStringLiteral("HH"), QStringLiteral("MI"), QStringLiteral("SS"), QStringLiteral("AM"),
        QStringLiteral("PM"), QStringLiteral("FM"), QStringLiteral("D"),
    };
    return tokens;
}

QString tokenAt(const QString& upperFormat, int pos)
{
    for (const QString& t : formatTokens())
        if (upperFormat.mid(pos, t.size()) == t)
            return t;
    return {};
}

[[noreturn]] void mismatch()
{
    throw db::EngineError(QStringLiteral("ORA-01861: literal does not match format string"));
}

} // namespace

QDateTime wallClock(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime localDateTime(const QDateTime& wallClock)
{
    return QDateTime(wallClock.date(), wallClock.time());
}

QString toIsoText(const QDateTime& dt)
{
    // By hand: every date a function returns (TRUNC, date + n, ...) passes
    // here, once per row, and the general formatter doubles the cost of such
    // a statement.
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (!d.isValid() || d.year() < 0 || d.year() > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    char16_t buf[19];
    auto put = [&buf](int pos, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            buf[pos + i] = char16_t(u'0' + value % 10);
    };
    put(0, d.year(), 4);
    buf[4] = u'-';
    put(5, d.month(), 2);
    buf[7] = u'-';
    put(8, d.day(), 2);
    buf[10] = u'T';
    put(11, t.hour(), 2);
    buf[13] = u':';
    put(14, t.minute(), 2);
    buf[16] = u':';
    put(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(buf), 19);
}

namespace {

template <typename Text>
std::optional<QDateTime> parseIso(Text t)
{
    if (t.size() != 19 || unit(t[4]) != u'-' || unit(t[7]) != u'-' || unit(t[10]) != u'T' || unit(t[13]) != u':'
        || unit(t[16]) != u':')
        return std::nullopt;
    const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    const int h = digitsAt(t, 11, 2), mi = digitsAt(t, 14, 2), s = digitsAt(t, 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    return build(y, mo, d, h, mi, s);
}

} // namespace

std::optional<QDateTime> parseIsoText(QStringView t) { return parseIso(t); }

std::optional<QDateTime> parseIsoText(QByteArrayView utf8) { return parseIso(utf8); }

std::optional<QDateTime> parseLooseIsoText(QStringView t)
{
    if (auto strict = parseIsoText(t))
        return strict;
    if (t.size() == 19 && t[10] == u' ') {
        QString copy = t.toString();
        copy[10] = u'T';
        return parseIsoText(copy);
    }
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-') {
        const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
        if (y < 0 || mo < 0 || d < 0)
            return std::nullopt;
        return build(y, mo, d, 0, 0, 0);
    }
    return std::nullopt;
}

bool formatHasTime(const QString& format)
{
    const QString f = format.toUpper();
    return f.contains(u"HH") || f.contains(u"MI") || f.contains(u"SS");
}

QString formatOracleDate(const QDateTime& dt, const QString& format)
{
    const QString f = format.toUpper();
    QString out;
    bool fillMode = false;
    for (int i = 0; i < f.size();) {
        if (format[i] == u'"') {
            const int close = int(format.indexOf(u'"', i + 1));
            const int end = close < 0 ? int(format.size()) : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QString tok = tokenAt(f, i);
        if (tok.isEmpty()) {
            out += format[i];
            ++i;
            continue;
        }
        i += int(tok.size());
        const QDate d = dt.date();
        const QTime t = dt.time();
        auto num = [&](int v, int width) { return fillMode ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QChar(u'0')); };
        if (tok == u"FM")
            fillMode = !fillMode;
        else if (tok == u"YYYY" || tok == u"RRRR")
            out += num(d.year(), 4);
        else if (tok == u"YY" || tok == u"RR")
            out += num(d.year() % 100, 2);
        else if (tok == u"MM")
            out += num(d.month(), 2);
        else if (tok == u"MON")
            out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
        else if (tok == u"MONTH")
            out += fillMode ? QString::fromLatin1(kMonths[d.month() - 1]) : QString::fromLatin1(kMonths[d.month() - 1]).leftJustified(9);
        else if (tok == u"DD")
            out += num(d.day(), 2);
        else if (tok == u"D")
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (tok == u"DY")
            out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
        else if (tok == u"DAY")
            out += fillMode ? QString::fromLatin1(kDays[d.dayOfWeek() - 1]) : QString::fromLatin1(kDays[d.dayOfWeek() - 1]).leftJustified(7);
        else if (tok == u"HH24")
            out += num(t.hour(), 2);
        else if (tok == u"HH" || tok == u"HH12")
            out += num(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2);
        else if (tok == u"MI")
            out += num(t.minute(), 2);
        else if (tok == u"SS")
            out += num(t.second(), 2);
        else if (tok == u"AM" || tok == u"PM")
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    }
    return out;
}

QDateTime parseOracleDate(const QString& text, const QString& format)
{
    const QString f = format.toUpper();
    const QString s = text.trimmed();
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, sec = 0;
    bool pm = false, twelveHour = false;
    int p = 0;
    auto readNumber = [&](int maxDigits) {
        int v = 0, n = 0;
        while (p < s.size() && n < maxDigits && s[p].isDigit()) {
            v = v * 10 + s[p].digitValue();
            ++p;
            ++n;
        }
        if (n == 0)
            mismatch();
        return v;
    };
    for (int i = 0; i < f.size();) {
        const QString tok = tokenAt(f, i);
        if (tok.isEmpty()) {
            // Punctuation in the format matches any punctuation (or none) in the text.
            if (p < s.size() && !s[p].isLetterOrNumber())
                ++p;
            ++i;
            continue;
        }
        i += int(tok.size());
        if (tok == u"YYYY" || tok == u"RRRR") {
            y = readNumber(4);
        } else if (tok == u"YY" || tok == u"RR") {
            const int start = p;
            y = readNumber(4);
            if (p - start <= 2)
                y += y < 50 ? 2000 : 1900;
        } else if (tok == u"MM") {
            mo = readNumber(2);
        } else if (tok == u"MON" || tok == u"MONTH") {
            const QString word = s.mid(p, 3).toUpper();
            int found = -1;
            for (int m = 0; m < 12; ++m)
                if (QString::fromLatin1(kMonths[m]).left(3) == word)
                    found = m;
            if (found < 0)
                throw db::EngineError(QStringLiteral("ORA-01843: not a valid month"));
            mo = found + 1;
            p += 3;
            while (p < s.size() && s[p].isLetter())
                ++p;
        } else if (tok == u"DD") {
            d = readNumber(2);
        } else if (tok == u"HH24") {
            h = readNumber(2);
        } else if (tok == u"HH" || tok == u"HH12") {
            h = readNumber(2);
            twelveHour = true;
        } else if (tok == u"MI") {
            mi = readNumber(2);
        } else if (tok == u"SS") {
            sec = readNumber(2);
        } else if (tok == u"AM" || tok == u"PM") {
            pm = s.mid(p, 2).toUpper() == u"PM";
            p += 2;
        } else if (tok == u"FM") {
            continue;
        } else {
            mismatch();
        }
    }
    if (p < s.size())
        mismatch();
    if (twelveHour)
        h = (h % 12) + (pm ? 12 : 0);
    if (mo < 1 || mo > 12)
        throw db::EngineError(QStringLiteral("ORA-01843: not a valid month"));
    const auto result = build(y, mo, d, h, mi, sec);
    if (!result)
        throw db::EngineError(QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    return *result;
}

} // namespace server
