#include "NumberText.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace server {

QString oracleNumberText(qint64 value)
{
    return QString::number(value);
}

QString oracleNumberText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("~");
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}

QString formatOracleNumber(double value, const QString& rawFormat)
{
    QString f = rawFormat.toUpper();
    bool fill = false;
    if (f.startsWith(QStringLiteral("FM"))) {
        fill = true;
        f.remove(0, 2);
    }
    bool signLeading = false, signTrailingMi = false;
    if (f.startsWith(u'S')) {
        signLeading = true;
        f.remove(0, 1);
    }
    if (f.endsWith(QStringLiteral("MI"))) {
        signTrailingMi = true;
        f.chop(2);
    }
    int point = -1;
    for (int i = 0; i < f.size(); ++i) {
        if (f[i] == u'.' || f[i] == u'D') {
            point = i;
            break;
        }
    }
    const QString intMask = point < 0 ? f : f.left(point);
    const QString fracMask = point < 0 ? QString() : f.mid(point + 1);
    int intDigits = 0, fracDigits = 0;
    for (QChar c : intMask) {
        if (c == u'9' || c == u'0')
            ++intDigits;
        else if (c != u',' && c != u'G')
            return QString(f.size() + 1, u'#');
    }
    for (QChar c : fracMask) {
        if (c == u'9' || c == u'0')
            ++fracDigits;
        else
            return QString(f.size() + 1, u'#');
    }
    const bool negative = value < 0;
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, fracDigits));
    // Digits of the rounded value, integer and fraction parts.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
    QString digits = QString::fromLatin1(buf, int(r.ptr - buf));
    while (digits.size() < fracDigits + 1)
        digits.prepend(u'0');
    QString intPart = digits.left(digits.size() - fracDigits);
    const QString fracPart = digits.right(fracDigits);
    intPart.remove(QRegularExpression(QStringLiteral("^0+")));
    const int width = int(f.size()) + 1;
    if (intPart.size() > intDigits)
        return QString(width, u'#');

    // Integer part, right to left over the mask.
    const int firstZero = int(intMask.indexOf(u'0'));
    QString out;
    int used = 0;
    bool anyDigit = false;
    for (int i = int(intMask.size()) - 1; i >= 0; --i) {
        const QChar m = intMask[i];
        if (m == u',' || m == u'G') {
            out.prepend(used < intPart.size() || (firstZero >= 0 && i > firstZero) ? QChar(u',') : QChar(u' '));
            continue;
        }
        const int fromRight = used++;
        if (fromRight < intPart.size()) {
            out.prepend(intPart[intPart.size() - 1 - fromRight]);
            anyDigit = true;
        } else if (firstZero >= 0 && i >= firstZero) {
            out.prepend(u'0');
            anyDigit = true;
        } else {
            out.prepend(u' ');
        }
    }
    if (!anyDigit && fracDigits == 0 && !out.isEmpty())
        out[out.size() - 1] = u'0';
    if (point >= 0) {
        QString frac = fracPart;
        if (fill) {
            int keep = int(frac.size());
            while (keep > 0 && frac[keep - 1] == u'0' && fracMask[keep - 1] == u'9')
                --keep;
            frac = frac.left(keep);
        }
        out += u'.' + frac;
    }
    // The sign goes right before the first shown character.
    int firstShown = 0;
    while (firstShown < out.size() && out[firstShown] == u' ')
        ++firstShown;
    if (signTrailingMi) {
        out += negative ? u'-' : u' ';
    } else if (signLeading) {
        out.insert(firstShown, negative ? u'-' : u'+');
    } else {
        out.insert(firstShown, negative ? u'-' : u' ');
    }
    if (fill)
        out = out.trimmed();
    if (fill && !negative && !signLeading && out.startsWith(u' '))
        out = out.trimmed();
    return out;
}

std::optional<double> parseNumberText(const QString& raw)
{
    QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.contains(u',') && !text.contains(u'.'))
        text.replace(u',', u'.');
    else if (text.contains(u',') && text.contains(u'.') && text.indexOf(u'.') < text.lastIndexOf(u','))
        text = text.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace server
