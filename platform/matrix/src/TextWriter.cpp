/*
 * Writes each page to a device as UTF-8 rows ending in newlines.
 */
#include "matrix/TextWriter.h"

#include <QIODevice>

namespace matrix {

TextWriter::TextWriter(QIODevice* out) : out_(out) {}

void TextWriter::begin(const JobSettings&)
{
    pagesWritten_ = 0;
}

void TextWriter::page(const Page& page)
{
    buffer_.clear();
    // The separator goes before every page but the first, so no form feed trails the last one.
    if (pagesWritten_ > 0)
        buffer_.append("\f\n");
    for (int row = 1; row <= page.rows(); ++row) {
        buffer_.append(page.rowText(row).toUtf8());
        buffer_.append('\n');
    }
    // A short write counts as a failure too.
    if (out_->write(buffer_) != buffer_.size())
        throw PrintError(QStringLiteral("text output: cannot write: %1").arg(out_->errorString()));
    ++pagesWritten_;
}

void TextWriter::end() {}

} // namespace matrix
