/*
 * Converts between setting lists and their text form, such as [ArrayItemName="item", Other="x"].
 * Parsing is one left-to-right scan that throws on the first departure from that form, and blank
 * text or empty brackets give an empty list.
 */
#include "soap/Settings.h"

#include "soap/Error.h"

#include <stdexcept>

namespace soap {

namespace {
[[noreturn]] void fail(const QString& text, const char* why)
{
    throw Error(std::string("malformed settings text ") + why + ": " + text.toStdString());
}
} // namespace

Settings parseSettings(const QString& text)
{
    Settings out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        fail(text, "(needs square brackets)");
    int i = 1;
    // Index of the closing bracket; the scan stops before it.
    const int end = t.size() - 1;
    auto skipBlanks = [&] {
        while (i < end && t[i].isSpace())
            ++i;
    };
    skipBlanks();
    while (i < end) {
        const int keyStart = i;
        while (i < end && (t[i].isLetterOrNumber() || t[i] == u'_'))
            ++i;
        const QString key = t.mid(keyStart, i - keyStart);
        if (key.isEmpty())
            fail(text, "(key expected)");
        skipBlanks();
        if (i >= end || t[i] != u'=')
            fail(text, "(= expected)");
        ++i;
        skipBlanks();
        if (i >= end || t[i] != u'"')
            fail(text, "(quoted value expected)");
        // There is no escape character: a value runs to the next quote, so it may hold commas and
        // brackets but no quote.
        const int close = t.indexOf(u'"', i + 1);
        if (close < 0 || close >= end)
            fail(text, "(unterminated value)");
        out.append({key, t.mid(i + 1, close - i - 1)});
        i = close + 1;
        skipBlanks();
        if (i < end) {
            if (t[i] != u',')
                fail(text, "(comma expected)");
            ++i;
            skipBlanks();
            // Refuses a trailing comma, as in [a="x",].
            if (i >= end)
                fail(text, "(pair expected after comma)");
        }
    }
    return out;
}

QString formatSettings(const Settings& settings)
{
    if (settings.isEmpty())
        return {};
    QStringList parts;
    for (const auto& [k, v] : settings)
        parts << k + QStringLiteral("=\"") + v + u'"';
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString settingValue(const Settings& settings, const QString& key)
{
    // The first match wins, as the parser keeps duplicate keys. A missing key gives a null string,
    // which isEmpty can't tell from an empty value.
    for (const auto& [k, v] : settings)
        if (k == key)
            return v;
    return {};
}

} // namespace soap
