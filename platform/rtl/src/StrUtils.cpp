/*
 * Trims, slices, searches and compares text by simple rules that do not depend on locale.
 * Positions are one-based and case mapping touches only the letters A to Z.
 */
#include "rtl/StrUtils.h"

namespace rtl {

namespace {
// Counts every code unit up to the space, so tabs, line breaks and other control characters go
// too, while U+00A0 stays.
bool isBlank(QChar c)
{
    return c.unicode() <= u' ';
}
} // namespace

QString Trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString TrimLeft(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    return text.mid(begin);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString UpperCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}

QString LowerCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return result;
}

// An index below 1 is read as 1 without shortening the count: index 0 with count 2 on "abc" gives
// "ab".
QString Copy(const QString& text, int index, int count)
{
    if (count <= 0)
        return QString();
    qsizetype start = index < 1 ? 0 : index - 1;
    if (start >= text.size())
        return QString();
    return text.mid(start, count);
}

int Pos(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    // A miss makes indexOf return -1, which becomes 0; a match at the start becomes 1.
    return static_cast<int>(text.indexOf(sub, 0, Qt::CaseSensitive)) + 1;
}

QString StringOfChar(QChar ch, int count)
{
    return count > 0 ? QString(count, ch) : QString();
}

bool SameText(const QString& a, const QString& b)
{
    return UpperCase(a) == UpperCase(b);
}

} // namespace rtl
