/*
 * Walks the statement once from left to right, stepping over quoted text and comments as whole
 * units so that colons inside them are not seen. For "a = :Id or b = ':x' or c = :ID" the result
 * is just "Id".
 */
#include "ParamScanner.h"

namespace db::detail {

namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}
} // namespace

QStringList scanParamNames(const QString& s)
{
    QStringList names;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        // A doubled quote as in 'it''s' reads as two adjacent literals, which skips the same text.
        // If the closing quote is absent, i passes n and the loop ends.
        if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n && s[i] != c)
                ++i;
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n' && s[i] != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':') {
            if (i + 1 < n && s[i + 1] == u':') { // "::" is not a marker
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j]))
                ++j;
            // For ":=" no name character follows, so j stays at i + 1 and only the colon is
            // skipped.
            if (j > i + 1) {
                const QString name = s.mid(i + 1, j - i - 1);
                bool known = false;
                for (const QString& existing : names)
                    known = known || existing.compare(name, Qt::CaseInsensitive) == 0;
                if (!known)
                    names.append(name);
            }
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace db::detail
