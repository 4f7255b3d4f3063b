#include "report/Format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace report {

namespace {

ValueFormatter& formatter()
{
    static ValueFormatter f;
    return f;
}

QChar gDecimal = u',';
QChar gThousand = u'.';

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime;
}

QString digitsWithSeparators(double value, int maxDecimals, int minDecimals, int minIntDigits, bool group)
{
    QString s = QString::number(value, 'f', maxDecimals);
    QString intPart = s, frac;
    if (const int dot = s.indexOf(u'.'); dot >= 0) {
        intPart = s.left(dot);
        frac = s.mid(dot + 1);
    }
    while (frac.size() > minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    if (intPart == QLatin1String("0") && minIntDigits == 0)
        intPart.clear();
    while (intPart.size() < minIntDigits)
        intPart.prepend(u'0');
    if (group)
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, gThousand);
    if (intPart.isEmpty() && frac.isEmpty())
        intPart = QStringLiteral("0");
    return frac.isEmpty() ? intPart : intPart + gDecimal + frac;
}

// One section of a number mask: literals around a run of 0 # , . placeholders.
QString applySection(double value, const QString& section)
{
    int start = -1, end = -1;
    for (int i = 0; i < section.size(); ++i)
        if (section[i] == u'0' || section[i] == u'#') {
            if (start < 0)
                start = i;
            end = i + 1;
        }
    if (start < 0)
        return section;
    while (start > 0 && (section[start - 1] == u',' || section[start - 1] == u'.'))
        --start;
    const QString pattern = section.mid(start, end - start);
    const int dot = pattern.indexOf(u'.');
    const QString intPat = dot >= 0 ? pattern.left(dot) : pattern;
    const QString fracPat = dot >= 0 ? pattern.mid(dot + 1) : QString();
    const int maxDec = int(fracPat.count(u'0') + fracPat.count(u'#'));
    const int minDec = int(fracPat.count(u'0'));
    const int minInt = int(intPat.count(u'0'));
    const bool group = intPat.contains(u',');
    return section.left(start) + digitsWithSeparators(value, maxDec, minDec, minInt, group) + section.mid(end);
}

QString formatNumber(double value, const QString& mask)
{
    const QStringList sections = mask.split(u';');
    const int maxDec = [&] {
        const int dot = sections[0].indexOf(u'.');
        return dot < 0 ? 0 : int(sections[0].mid(dot).count(u'0') + sections[0].mid(dot).count(u'#'));
    }();
    const double rounded = std::round(value * std::pow(10.0, maxDec)) / std::pow(10.0, maxDec);
    if (rounded == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return applySection(0, sections[2]);
    if (rounded < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(-rounded, sections[1]);
    const QString s = applySection(std::fabs(rounded), sections[0]);
    return rounded < 0 ? QStringLiteral("-") + s : s;
}

// Date formats in the system's notation: d dd m mm yyyy yy h hh n nn s ss,
// "mm" right after an hour meaning minutes; other characters are literals.
QString formatDateTime(const QDateTime& dt, const QString& fmt)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < fmt.size();) {
        const QChar c = fmt[i].toLower();
        int n = 1;
        while (i + n < fmt.size() && fmt[i + n].toLower() == c)
            ++n;
        auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        if (c == u'd') {
            out += n >= 2 ? two(dt.date().day()) : QString::number(dt.date().day());
        } else if (c == u'm' && !afterHour) {
            out += n >= 2 ? two(dt.date().month()) : QString::number(dt.date().month());
        } else if (c == u'y') {
            out += n >= 4 ? QString::number(dt.date().year()) : two(dt.date().year() % 100);
        } else if (c == u'h') {
            out += n >= 2 ? two(dt.time().hour()) : QString::number(dt.time().hour());
            afterHour = true;
            i += n;
            continue;
        } else if (c == u'n' || (c == u'm' && afterHour)) {
            out += n >= 2 ? two(dt.time().minute()) : QString::number(dt.time().minute());
        } else if (c == u's') {
            out += n >= 2 ? two(dt.time().second()) : QString::number(dt.time().second());
        } else {
            out += fmt.mid(i, n);
            if (c != u':' && c != u' ')
                afterHour = false;
            i += n;
            continue;
        }
        afterHour = false;
        i += n;
    }
    return out;
}

QDateTime asDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

} // namespace

void setValueFormatter(ValueFormatter f)
{
    formatter() = std::move(f);
}

void setDefaultSeparators(QChar decimalSeparator, QChar thousandSeparator)
{
    gDecimal = decimalSeparator;
    gThousand = thousandSeparator;
}

QString formatValue(const QVariant& value, const QString& format)
{
    return formatter() ? formatter()(value, format) : defaultFormatValue(value, format);
}

QString defaultFormatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isNumber(value)) {
        if (!format.isEmpty())
            return formatNumber(value.toDouble(), format);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            QString s = QString::number(value.toDouble(), 'g', 15);
            return s.replace(u'.', gDecimal);
        }
        return value.toString();
    }
    if (isDate(value)) {
        const QDateTime dt = asDateTime(value);
        if (!format.isEmpty())
            return formatDateTime(dt, format);
        if (value.typeId() == QMetaType::QDate || dt.time() == QTime(0, 0))
            return formatDateTime(dt, QStringLiteral("dd/mm/yyyy"));
        return formatDateTime(dt, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    if (value.typeId() == QMetaType::QString && !format.isEmpty()) {
        // Numbers stored as text still take a number mask.
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        if (ok)
            return formatNumber(d, format);
    }
    return value.toString();
}

} // namespace report
