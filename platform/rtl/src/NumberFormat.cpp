/*
 * Formats numbers as text, by mask or in a general notation, and parses text back to numbers.
 * FormatFloat picks a mask section by the sign of the value, scans it, rounds the decimal digits
 * to fit it, and lets SectionWriter merge them with the literal text. Parsing first brings text
 * into one plain form and then converts it. The Try functions report failure by returning false,
 * and the throwing and defaulting ones are built on them or on parseInt64. Overloads without
 * settings use FormatSettings::current().
 */
#include "rtl/NumberFormat.h"

#include "DecimalDigits.h"
#include "rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace rtl {

using detail::DecimalDigits;

namespace {

QString nonFinite(double value)
{
    // NaN must be tested first: it fails every comparison and would otherwise be printed as "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString fromDigits(const std::string& digits)
{
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// ---- masks ----------------------------------------------------------------

// One ";"-separated part of a mask, scanned for its placeholders.
struct Section
{
    QString text;
    int digitCount = 0;    // "0" and "#" placeholders before the exponent
    int decimalIndex = -1; // placeholders before the point
    int firstZero = -1;    // placeholder index of the first "0"
    int lastZero = -1;     // placeholder index of the last "0"
    // Set by a comma before the point, wherever it stands among the placeholders.
    bool thousands = false;
    bool scientific = false;
    int exponentDigits = 0; // "0"s after E+ / E-

    // The helpers below hold only after scanSection, which replaces the -1 in decimalIndex.
    int intPlaces() const { return decimalIndex; }
    int fracPlaces() const { return digitCount - decimalIndex; }
    // From the first "0" to the point every place is forced: "#,##0.00" has firstZero 3 and
    // decimalIndex 4, so one integer digit is always shown.
    int minInt() const { return firstZero >= 0 && firstZero < decimalIndex ? decimalIndex - firstZero : 0; }
    // Likewise up to the last "0": "0.0#" has lastZero 1 and decimalIndex 1, so one decimal is
    // kept and the second is optional.
    int minFrac() const { return lastZero >= decimalIndex ? lastZero + 1 - decimalIndex : 0; }
};

// Index just after a quoted literal starting at `i`.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    // The character at i must be a quote; only the same kind closes it, so "it's" in double quotes
    // is one literal.
    const QChar quote = s[i];
    ++i;
    while (i < s.size() && s[i] != quote)
        ++i;
    // An unclosed literal runs to the end of the text.
    return i < s.size() ? i + 1 : i;
}

// Cuts the mask at semicolons outside quotes. Empty parts are kept so that positions still tell
// the sections apart: "0;;-" gives "0", "" and "-".
std::vector<QString> splitSections(const QString& mask)
{
    std::vector<QString> parts;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(mask, i);
        } else if (c == u';') {
            parts.push_back(mask.mid(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    parts.push_back(mask.mid(start));
    return parts;
}

bool isExponentAt(const QString& s, qsizetype i)
{
    // The sign is required, so an "E" without one is ordinary text.
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

Section scanSection(const QString& text)
{
    Section sec;
    sec.text = text;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(text, i);
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (c == u'0') {
                if (sec.firstZero < 0)
                    sec.firstZero = sec.digitCount;
                sec.lastZero = sec.digitCount;
            }
            ++sec.digitCount;
        } else if (c == u'.') {
            // Only the first point counts; it fixes how many placeholders belong to the integer
            // part.
            if (sec.decimalIndex < 0)
                sec.decimalIndex = sec.digitCount;
        } else if (c == u',') {
            if (sec.decimalIndex < 0)
                sec.thousands = true;
        } else if (isExponentAt(text, i)) {
            sec.scientific = true;
            // The zeros after the sign set the exponent's width and must not be counted as digit
            // placeholders.
            i += 2;
            while (i < text.size() && text[i] == u'0') {
                ++sec.exponentDigits;
                ++i;
            }
            continue;
        }
        ++i;
    }
    // Without a point all placeholders are integer places.
    if (sec.decimalIndex < 0)
        sec.decimalIndex = sec.digitCount;
    return sec;
}

// Writes the digits of a scanned section into its literal frame.
class SectionWriter
{
  public:
    // Only references are kept, so the section and the settings must outlive the writer.
    SectionWriter(const Section& sec, const FormatSettings& fs) : sec_(sec), fs_(fs) {}

    // Walks the mask once and replaces placeholders with digits that sectionDigits has already
    // padded and trimmed. The text for the exponent comes complete with its sign and is used only
    // where the mask has an exponent marker.
    QString write(const std::string& intDigits, const std::string& fracDigits, const QString& exponentText)
    {
        intDigits_ = intDigits;
        fracDigits_ = fracDigits;
        QString out;
        int placeholder = 0;
        bool pointDone = false;
        bool leadingDone = false;
        const QString& t = sec_.text;
        qsizetype i = 0;
        while (i < t.size()) {
            const QChar c = t[i];
            if (c == u'\'' || c == u'"') {
                const qsizetype end = skipQuoted(t, i);
                // An unclosed literal has no closing quote to leave out, so its last character is
                // kept.
                const qsizetype closing = (end <= t.size() && end > i + 1 && t[end - 1] == c) ? end - 1 : end;
                out += t.mid(i + 1, closing - i - 1);
                i = end;
                continue;
            }
            if (c == u'0' || c == u'#') {
                if (placeholder < sec_.intPlaces()) {
                    if (!leadingDone) {
                        writeLeading(out);
                        leadingDone = true;
                    }
                    // Positions count from the units digit, which is 0. In "#,##0" the first
                    // placeholder is position 3 and prints nothing for 12.
                    writeIntDigit(out, sec_.intPlaces() - 1 - placeholder);
                } else {
                    if (!leadingDone) { // no integer placeholders: digits go before the point
                        writeLeading(out);
                        leadingDone = true;
                    }
                    if (!pointDone) {
                        writePoint(out);
                        pointDone = true;
                    }
                    const int k = placeholder - sec_.intPlaces();
                    // Trimmed decimals leave their placeholders empty: 1.5 with "0.0#" has only
                    // "5" to write.
                    if (k < static_cast<int>(fracDigits_.size()))
                        out += QChar::fromLatin1(fracDigits_[k]);
                }
                ++placeholder;
            } else if (c == u'.') {
                // For a mask such as ".00" the integer digits have no placeholder, so they must go
                // out before the point.
                if (!leadingDone) {
                    writeLeading(out);
                    leadingDone = true;
                }
                if (!pointDone) {
                    writePoint(out);
                    pointDone = true;
                }
            } else if (c == u',') {
                // a flag, never printed
            } else if (isExponentAt(t, i)) {
                out += t[i];
                // The sign and zeros in the mask are skipped below, since exponentText already
                // holds them.
                out += exponentText;
                i += 2;
                while (i < t.size() && t[i] == u'0')
                    ++i;
                continue;
            } else {
                out += c;
            }
            ++i;
        }
        if (!leadingDone) // a section without placeholders still shows the number
            writeLeading(out);
        return out;
    }

  private:
    // Integer digits that have no placeholder of their own go before the first one.
    void writeLeading(QString& out)
    {
        // With 1234567 and "#,##0" there are 7 digits for 4 places, so positions 6, 5 and 4 are
        // written here and the placeholders take the rest.
        const int n = static_cast<int>(intDigits_.size());
        for (int i = 0; i < n - sec_.intPlaces(); ++i)
            writeDigitAt(out, n - 1 - i);
    }

    void writeIntDigit(QString& out, int position)
    {
        if (position < static_cast<int>(intDigits_.size()))
            writeDigitAt(out, position);
    }

    void writeDigitAt(QString& out, int position)
    {
        const int n = static_cast<int>(intDigits_.size());
        out += QChar::fromLatin1(intDigits_[n - 1 - position]);
        // A separator follows a digit that has a multiple of three digits to its right: in 1234567
        // these are positions 6 and 3, giving 1,234,567.
        if (sec_.thousands && position > 0 && position % 3 == 0)
            out += fs_.thousandSeparator;
    }

    void writePoint(QString& out)
    {
        // No decimals, no separator: 5 with "0.##" is "5".
        if (!fracDigits_.empty())
            out += fs_.decimalSeparator;
    }

    const Section& sec_;
    const FormatSettings& fs_;
    std::string intDigits_;
    std::string fracDigits_;
};

// Integer digits padded to the section's minimum, fraction digits cut back to it.
void sectionDigits(const Section& sec, const DecimalDigits& d, std::string& intDigits, std::string& frac)
{
    // Zero integer digits arrive as an empty string, so 0.5 gives "0.50" with "0.00" but ".50"
    // with "#.00".
    intDigits = d.integerDigits();
    if (static_cast<int>(intDigits.size()) < sec.minInt())
        intDigits.insert(0, sec.minInt() - intDigits.size(), '0');
    // The digits are cut, not rounded, so d must already be rounded to the section's places.
    frac = d.fractionDigits(sec.fracPlaces());
    while (static_cast<int>(frac.size()) > sec.minFrac() && frac.back() == '0')
        frac.pop_back();
}

QString formatFixed(const Section& sec, const DecimalDigits& d, const FormatSettings& fs)
{
    std::string intDigits;
    std::string frac;
    sectionDigits(sec, d, intDigits, frac);
    return SectionWriter(sec, fs).write(intDigits, frac, QString());
}

QString formatScientific(const Section& sec, DecimalDigits d, const FormatSettings& fs, bool signAlways)
{
    // At least one digit stands before the point, even if the mask has no integer placeholder.
    const int intPlaces = std::max(1, sec.intPlaces());
    int exp10 = 0;
    // Zero has exponent 0, which would otherwise come out as a negative power of ten.
    if (!d.isZero()) {
        // Round before reading the exponent, as a carry can raise it. With "0.00E+00", 12345
        // becomes "123" with exponent 5, so exp10 is 4 and the text 1.23E+04; 9.999 rounds up to
        // 1.00E+01.
        d.roundToSignificant(intPlaces + sec.fracPlaces());
        exp10 = d.exponent - intPlaces;
        d.exponent = intPlaces;
    }
    std::string intDigits;
    std::string frac;
    sectionDigits(sec, d, intDigits, frac);
    QString expText = QString::number(std::abs(exp10));
    while (expText.size() < sec.exponentDigits)
        expText.prepend(u'0');
    // "E+" in the mask shows the sign in both directions, "E-" only for negative exponents.
    QString sign = exp10 < 0 ? QStringLiteral("-") : (signAlways ? QStringLiteral("+") : QString());
    return SectionWriter(sec, fs).write(intDigits, frac, sign + expText);
}

bool exponentSignAlways(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (isExponentAt(text, i))
            return text[i + 1] == u'+';
    return false;
}

// Rounds the value as the section asks; false when it became zero.
DecimalDigits roundFor(const Section& sec, double value)
{
    DecimalDigits d = DecimalDigits::fromDouble(value);
    // Scientific sections round later by significant digits; fixed decimals here would turn
    // 0.00012 into zero under "0.00E+00".
    if (!sec.scientific)
        d.roundToDecimals(sec.fracPlaces());
    return d;
}

QString formatWith(const Section& sec, const DecimalDigits& d, const FormatSettings& fs)
{
    return sec.scientific ? formatScientific(sec, d, fs, exponentSignAlways(sec.text))
                          : formatFixed(sec, d, fs);
}

// ---- general format ---------------------------------------------------------

QString generalFormat(double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    DecimalDigits d = DecimalDigits::fromDouble(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Plain notation covers up to 15 integer digits and down to 0.0001, whose exponent is -3. 1e15
    // has exponent 16 and prints as 1E15, and 0.00001 prints as 1E-5.
    if (d.exponent > 15 || d.exponent < -3) {
        out += QChar::fromLatin1(d.digits[0]);
        if (d.digits.size() > 1) {
            out += fs.decimalSeparator;
            out += fromDigits(d.digits.substr(1));
        }
        out += u'E';
        // One less, because the point now stands after the first digit instead of before it.
        out += QString::number(d.exponent - 1);
        return out;
    }
    const std::string intDigits = d.integerDigits();
    out += intDigits.empty() ? QStringLiteral("0") : fromDigits(intDigits);
    // Digits left over after the integer part: 2.675 has 4 - 1 = 3, and 0.05 has 1 + 1 = 2, which
    // includes its leading zero. For 1200 it is negative and no point is written.
    const int decimals = static_cast<int>(d.digits.size()) - d.exponent;
    if (decimals > 0) {
        out += fs.decimalSeparator;
        out += fromDigits(d.fractionDigits(decimals));
    }
    return out;
}

// Text in the settings' notation to the "C" notation from_chars reads, or
// empty when it is not a number.
std::string canonicalNumber(const QString& text, const FormatSettings& fs)
{
    // Thousand separators are not accepted: with "," as the decimal separator, "1.234,5" fails at
    // the point.
    const QString t = text.trimmed();
    std::string out;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            out += static_cast<char>(c.unicode());
            digits = true;
        } else if ((c == u'+' || c == u'-') &&
                   (i == 0 || (exponent && (t[i - 1] == u'e' || t[i - 1] == u'E')))) {
            // A plus is dropped because from_chars rejects one at the start of a number.
            if (c == u'-')
                out += '-';
        } else if (c == fs.decimalSeparator && !point && !exponent) {
            out += '.';
            point = true;
        } else if ((c == u'e' || c == u'E') && digits && !exponent) {
            out += 'e';
            exponent = true;
        } else {
            return {};
        }
    }
    // An exponent without digits is refused, as in "1e" or "1e-". Testing digits first also
    // ensures that out is not empty when back() is called.
    if (!digits || out.back() == 'e' || out.back() == '-')
        return {};
    return out;
}

} // namespace

QString FormatFloat(const QString& mask, double value)
{
    return FormatFloat(mask, value, FormatSettings::current());
}

QString FormatFloat(const QString& mask, double value, const FormatSettings& fs)
{
    // Must come before the digits are made, since DecimalDigits turns these values into zero.
    if (!std::isfinite(value))
        return nonFinite(value);
    const std::vector<QString> parts = splitSections(mask);
    // Missing and empty sections are treated alike. The pointers refer into parts, which must stay
    // unchanged while they are used.
    auto sectionText = [&](int index) -> const QString* {
        if (index < static_cast<int>(parts.size()) && !parts[index].isEmpty())
            return &parts[index];
        return nullptr;
    };
    // An empty first section selects the general format whatever the other sections hold.
    if (!sectionText(0))
        return generalFormat(value, fs);

    // Sections are positive, negative and zero, in that order; the first stands in for an absent
    // one.
    int index = value > 0 ? 0 : (value < 0 ? 1 : 2);
    if (!sectionText(index))
        index = 0;
    Section sec = scanSection(*sectionText(index));
    DecimalDigits d = roundFor(sec, value);
    // The section was chosen from the unrounded value, so it is chosen again when nothing is left:
    // 0.001 with "0.00;-0.00;none" prints "none", and -0.001 with "0.00" prints "0.00" without a
    // minus.
    if (d.isZero() && index != 2) {
        // rounded away to nothing: the zero section, or the positive one unsigned
        index = sectionText(2) ? 2 : 0;
        sec = scanSection(*sectionText(index));
        d = DecimalDigits();
    }
    // A negative section supplies its own sign, so -5 with "0;(0)" is "(5)". The minus is added
    // only when the first section stands in for it.
    const bool minus = value < 0 && index == 0 && !d.isZero();
    d.negative = false;
    const QString text = formatWith(sec, d, fs);
    return minus ? QStringLiteral("-") + text : text;
}

QString FloatToStr(double value)
{
    return generalFormat(value, FormatSettings::current());
}

QString FloatToStr(double value, const FormatSettings& fs)
{
    return generalFormat(value, fs);
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

bool TryStrToFloat(const QString& text, double& out, const FormatSettings& fs)
{
    const std::string canonical = canonicalNumber(text, fs);
    if (canonical.empty())
        return false;
    double value = 0;
    const auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // Fails on overflow such as "1e999" and on unread characters; out is then left as it was.
    if (res.ec != std::errc() || res.ptr != canonical.data() + canonical.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool TryStrToFloat(const QString& text, double& out)
{
    return TryStrToFloat(text, out, FormatSettings::current());
}

double StrToFloat(const QString& text, const FormatSettings& fs)
{
    double value = 0;
    if (!TryStrToFloat(text, value, fs))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double StrToFloat(const QString& text)
{
    return StrToFloat(text, FormatSettings::current());
}

double StrToFloatDef(const QString& text, double fallback)
{
    double value = 0;
    // The fallback covers text that is malformed as well as numbers out of range.
    return TryStrToFloat(text, value) ? value : fallback;
}

namespace {

// Reads an optional sign, then decimal digits or hexadecimal ones after "$" or "0x". The magnitude
// is parsed unsigned and the sign applied last, so the whole qint64 range can be read.
bool parseInt64(const QString& text, qint64& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix alone, such as "-" or "0x", is no number.
    if (i >= t.size())
        return false;
    const QString body = t.mid(i);
    // Checked here because toULongLong would itself accept a further sign or spaces, and isDigit
    // is also true for digits of other scripts.
    for (QChar c : body)
        if (!(c.isDigit() && c.unicode() < 128) &&
            !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return false;
    bool ok = false;
    const quint64 magnitude = body.toULongLong(&ok, base);
    if (!ok)
        return false;
    constexpr quint64 maxPositive = std::numeric_limits<qint64>::max();
    // The negative side reaches one further, to 9223372036854775808. Hexadecimal gets the same
    // limit: "$FFFFFFFFFFFFFFFF" fails instead of meaning -1.
    if (negative ? magnitude > maxPositive + 1 : magnitude > maxPositive)
        return false;
    // Negating as unsigned avoids signed overflow for the smallest qint64, whose magnitude has no
    // positive counterpart.
    out = negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
    return true;
}

} // namespace

bool TryStrToInt(const QString& text, int& out)
{
    qint64 value = 0;
    // Parsed as 64 bits and then narrowed, so "3000000000" is refused instead of wrapping.
    if (!parseInt64(text, value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int StrToIntDef(const QString& text, int fallback)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

qint64 StrToInt64(const QString& text)
{
    qint64 value = 0;
    // Calls parseInt64 directly, as the int range check in TryStrToInt would reject larger values.
    if (!parseInt64(text, value))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace rtl
