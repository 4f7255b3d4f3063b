#include "matrix/Page.h"

#include "CodePoints.h"

#include "matrix/FontSet.h"

#include <algorithm>

namespace matrix {

namespace {
// The narrowest character (condensed elite, 20 cpi) against the widest column
// (expanded pica, 5 cpi).
constexpr int kMostCharsPerColumn = 4;
}

Page::Page(int rows, int columns, double columnWidthInches)
    : rows_(rows),
      columns_(columns),
      columnWidthInches_(columnWidthInches),
      stride_(columnWidthInches > 0 ? columns * kMostCharsPerColumn : columns),
      cells_(static_cast<size_t>(rows) * stride_),
      lastColumn_(rows, 0)
{
}

static char32_t printable(char32_t ch)
{
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == 0x2028 || ch == 0x2029)
        return U' ';
    return ch;
}

bool Page::place(int row, int column, QStringView text, int cellFontSet)
{
    if (row < 1 || row > rows_ || column < 1 || column > columns_ || text.isEmpty())
        return false;
    // Combining accents would take a cell of their own; composed forms do not.
    QString composed;
    bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        composed = text.toString().normalized(QString::NormalizationForm_C);
        text = composed;
    }
    Cell* rowCells = &cells_[static_cast<size_t>(row - 1) * stride_];
    // Past the last column a character is kept while it still ends on the line.
    const double charColumns = columnWidthInches_ > 0 ? charWidthInches(cellFontSet) / columnWidthInches_ : 1.0;
    const auto fits = [&](int col) {
        if (col <= columns_)
            return true;
        const double end = (column - 1) + (col - column + 1) * charColumns;
        return col <= stride_ && end <= columns_ + 1e-9;
    };
    int col = column;
    bool first = true;
    forEachCodePoint(text, [&](char32_t ch) {
        Cell& c = rowCells[col - 1];
        c.ch = printable(ch);
        c.fonte = static_cast<quint16>(cellFontSet);
        c.starts = first;
        first = false;
        return fits(++col);
    });
    lastColumn_[row - 1] = std::max(lastColumn_[row - 1], col - 1);
    return true;
}

int Page::lastUsedRow() const
{
    for (int r = rows_; r >= 1; --r)
        if (lastColumn_[r - 1] > 0)
            return r;
    return 0;
}

int Page::lastUsedColumn(int row) const
{
    return lastColumn_[row - 1];
}

QString Page::rowText(int row) const
{
    int last = lastUsedColumn(row);
    const Cell* rowCells = &cells_[static_cast<size_t>(row - 1) * stride_];
    while (last > 0 && (rowCells[last - 1].empty() || rowCells[last - 1].ch == U' '))
        --last;
    std::u32string chars;
    chars.reserve(last);
    for (int c = 0; c < last; ++c)
        chars.push_back(rowCells[c].empty() ? U' ' : rowCells[c].ch);
    return QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size()));
}

void Page::clear()
{
    std::fill(cells_.begin(), cells_.end(), Cell{});
    std::fill(lastColumn_.begin(), lastColumn_.end(), 0);
    placements_.clear();
}

} // namespace matrix
