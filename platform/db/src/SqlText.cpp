/*
 * Holds a text as a list of lines, edited by zero-based index or as a whole; each edit updates
 * lines_ before calling changed_, and an index out of range throws before either happens.
 */
#include "db/SqlText.h"

#include "rtl/Exception.h"

#include <QRegularExpression>

namespace db {

namespace {
void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw rtl::Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}
} // namespace

QString SqlText::line(int index) const
{
    checkIndex(index, count());
    return lines_.at(index);
}

void SqlText::setLine(int index, const QString& text)
{
    checkIndex(index, count());
    lines_[index] = text;
    changed_();
}

void SqlText::add(const QString& line)
{
    lines_.append(line);
    changed_();
}

void SqlText::insert(int index, const QString& line)
{
    // Unlike checkIndex, this accepts an index equal to count(), which appends.
    if (index < 0 || index > count())
        throw rtl::Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines_.insert(index, line);
    changed_();
}

void SqlText::removeAt(int index)
{
    checkIndex(index, count());
    lines_.removeAt(index);
    changed_();
}

void SqlText::clear()
{
    lines_.clear();
    changed_();
}

void SqlText::setLines(const QStringList& lines)
{
    lines_ = lines;
    changed_();
}

QString SqlText::text() const
{
    QString result;
    for (const QString& l : lines_) {
        result += l;
        result += u'\n';
    }
    return result;
}

void SqlText::setText(const QString& text)
{
    // CRLF is tried first so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A final break leaves an empty last piece: "a\nb\n" splits into three and keeps two lines, so
    // text() output reads back unchanged; empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setLines(lines);
}

} // namespace db
