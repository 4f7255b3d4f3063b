#include "text/LineText.h"

#include <QStringList>

namespace modtext {

namespace {

// Blanks and control characters, the set the line routines trim.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// CR LF is one break, a lone CR or LF is one too; a final break adds no empty line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        ++i;
        if (c == u'\r' && i < text.size() && text.at(i) == u'\n')
            ++i;
        start = i;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

QString SubstituiTexto(const QString& text, const QString& pattern, const QString& replacement)
{
    if (pattern.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(pattern, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString JuntaLinhas(const QString& text)
{
    QString joined;
    for (const QString& line : splitLines(text)) {
        joined += trimmed(line);
        joined += u' ';
    }
    return trimmed(joined);
}

} // namespace modtext
