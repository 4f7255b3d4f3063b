/*
 * Turns numbers into Oracle's text and reads them back. The double form of oracleNumberText takes
 * the shortest round-trip digits from std::to_chars and places the decimal point by hand.
 * formatOracleNumber splits a format model into sign, integer mask and fraction mask, rounds the
 * value in decimal and lays its digits over the masks from right to left; the double overload
 * turns its value into a Decimal first. parseNumberText goes the other way, from text through a
 * decimal to the nearest double.
 */
#include "NumberText.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace server {

QString oracleNumberText(qint64 value)
{
    return QString::number(value);
}

QString oracleNumberText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("~");
    // Whole values below 1e15 fit qint64 and print without a point. Negative zero also lands here
    // and prints as 0.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The shortest digits that read back as the value, written out without
    // exponent (the fixed form of a large double would spell its binary value).
    char buf[40];
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    // The longest such text is 24 characters, so the buffer always has room.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, size_t(r.ptr - buf));
    const size_t e = sci.find('e');
    // The exponent text carries its sign, as in "+02"; stoi accepts the plus.
    const int exponent = std::stoi(std::string(sci.substr(e + 1)));
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    // digits d1 d2 ... dn stand for d1.d2...dn x 10^exponent
    const int pointAt = exponent + 1; // digits before the point
    const int length =
        std::max(pointAt, 0) + 1 + std::max(int(digits.size()) - pointAt, 0) + (pointAt <= 0 ? -pointAt : 0);
    // 1.5e+70 has pointAt 71 and length 72, so it keeps its exponent.
    if (length > 64) {
        // Too long for digits: the shortest mantissa with an exponent, as 1.5E+70.
        return QString::fromLatin1(sci.data(), qsizetype(sci.size())).toUpper();
    }
    std::string out = negative ? "-" : "";
    // 0.0025 arrives as 2.5e-03: digits "25", pointAt -2, giving ".", two zeros and "25".
    if (pointAt <= 0) {
        out += '.';
        out.append(size_t(-pointAt), '0');
        out += digits;
    } else if (pointAt >= int(digits.size())) {
        // 1.5e+15 has digits "15" and pointAt 16, so fourteen zeros follow.
        out += digits;
        out.append(size_t(pointAt - int(digits.size())), '0');
    } else {
        // 1.2345e+02 has pointAt 3, which splits "12345" into "123" and "45".
        out += digits.substr(0, size_t(pointAt));
        out += '.';
        out += digits.substr(size_t(pointAt));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString formatOracleNumber(double value, const QString& format)
{
    if (!std::isfinite(value))
        return QString(format.size() + 1, u'#');
    return formatOracleNumber(decimalOf(value), format);
}

QString formatOracleNumber(const Decimal& value, const QString& rawFormat)
{
    // The order matters: FM stands before S, so it must be removed before the test for a leading
    // S. Afterwards f holds only the digit mask, whose size sets the width of the '#' answer.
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
    // The first point splits the mask. A second one ends up in fracMask, where only 9 and 0 are
    // accepted, and gives '#'.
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
    // Rounding comes first, then the shift, so scaled is a whole number: 2.675 with two decimals
    // becomes 2.68 and then 268.
    const Decimal scaled = abs(roundedTo(value, fracDigits)) * powerOfTen(fracDigits);
    const bool negative = value < 0;
    // Digits of the rounded value, integer and fraction parts.
    std::string whole = scaled.str(0, std::ios_base::fixed);
    whole.resize(std::min(whole.size(), whole.find('.')));
    QString digits = QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    // Pads so that there is a digit left of the fraction: 0.05 with two decimals is "5", then
    // "005", which splits into "0" and "05".
    while (digits.size() < fracDigits + 1)
        digits.prepend(u'0');
    QString intPart = digits.left(digits.size() - fracDigits);
    const QString fracPart = digits.right(fracDigits);
    // Leading zeros go, so a value below one has an empty intPart; the mask decides whether a zero
    // is shown.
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
            out.prepend(used < intPart.size() || (firstZero >= 0 && i > firstZero) ? QChar(u',')
                                                                                   : QChar(u' '));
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
    // With no fraction, a zero value under a mask of nines would be all blanks, so the last
    // position shows 0.
    if (!anyDigit && fracDigits == 0 && !out.isEmpty())
        out[out.size() - 1] = u'0';
    if (point >= 0) {
        QString frac = fracPart;
        // FM drops trailing zeros only where the mask has 9: 1.5 with FM990.99 gives "1.5", with
        // FM990.00 "1.50". The point itself stays.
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
    // A trailing MI wins over a leading S. Without either, a positive number gets a blank where
    // the minus would stand.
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

std::optional<double> parseNumberText(const QString& text)
{
    const auto d = decimalOfText(text);
    if (!d)
        return std::nullopt;
    return nearestDouble(*d);
}

} // namespace server
