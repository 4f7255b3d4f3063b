/*
 * Keeps one page of text in two forms: runs at exact paper positions and a grid of character
 * cells. Placing a text appends its code points to a shared store, lays a run that refers to them
 * by offset, cuts whatever it overlaps in that row, and then rebuilds the row's cells from its
 * runs. Rows and columns are 1-based for callers and 0-based inside.
 */
#include "matrix/Page.h"

#include "CodePoints.h"

#include <algorithm>

namespace matrix {

// The stride is the number of narrowest characters that fit across the page, which can exceed the
// column count, so a row of condensed text still has a cell for each character.
Page::Page(int rows, int columns, FonteTamanho defaultPitch)
    : rows_(rows), columns_(columns), columnUnits_(columnWidthUnits(defaultPitch)),
      stride_(columns * columnUnits_ / NarrowestCharUnits), cells_(static_cast<size_t>(rows) * stride_),
      lastColumn_(rows, 0), runs_(rows)
{
}

static char32_t printable(char32_t ch)
{
    // Control characters and line or paragraph separators become blanks rather than being removed,
    // so each still takes its width and later characters keep their place.
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == 0x2028 || ch == 0x2029)
        return U' ';
    return ch;
}

bool Page::place(int row, int column, QStringView text, int fontSet)
{
    if (row < 1 || row > rows_ || column < 1 || column > columns_ || text.isEmpty())
        return false;
    // Combining accents would take a character of their own; composed forms do not.
    QString composed;
    // Pure ASCII is already in composed form, so the conversion and its copy are skipped.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        composed = text.toString().normalized(QString::NormalizationForm_C);
        // The view now points into the local string, which lives until the method returns.
        text = composed;
    }
    TextRun run;
    // With 12-unit columns, column 3 starts at unit 24. The start follows the default pitch, while
    // the width follows the text's own font.
    run.x = (column - 1) * columnUnits_;
    run.width = charWidthUnits(fontSet);
    run.column = column;
    run.fonte = fontSet;
    // The store only grows until clear, so offsets held by earlier runs stay valid even after
    // those runs are cut.
    run.offset = static_cast<int>(store_.size());
    const int line = lineUnits();
    forEachCodePoint(text, [&](char32_t ch) {
        // A character that would cross the right edge ends the text; it and the rest are dropped.
        if (run.end() + run.width > line)
            return false;
        store_.push_back(printable(ch));
        ++run.length;
        return true;
    });
    if (run.length > 0) {
        lay(row - 1, run);
        project(row - 1);
    }
    // True also when not even the first character fitted and no run was laid.
    return true;
}

// Puts a new run on a row, cutting from the runs already there every character
// it overlaps on paper. The row stays ordered left to right.
void Page::lay(int r, const TextRun& run)
{
    std::vector<TextRun>& line = runs_[static_cast<size_t>(r)];
    scratch_.clear();
    bool laid = false;
    // Adds the new run once, at the first point where an old run no longer lies wholly to its
    // left; that keeps the order.
    const auto layNew = [&] {
        if (!laid)
            scratch_.push_back(run);
        laid = true;
    };
    for (const TextRun& old : line) {
        if (old.end() <= run.x) {
            scratch_.push_back(old);
            continue;
        }
        if (old.x >= run.end()) {
            layNew();
            scratch_.push_back(old);
            continue;
        }
        // Characters ending at or before the new run's start stay ahead of it...
        const int head = old.x < run.x ? (run.x - old.x) / old.width : 0;
        // For example, an old run of ten 12-unit characters from 0 meets a new one from 30 to 60.
        // Two characters end by 30, so the head keeps 2, and the third, from 24 to 36, is cut.
        if (head > 0) {
            TextRun kept = old;
            kept.length = head;
            scratch_.push_back(kept);
        }
        layNew();
        // ...and those starting at or after its end stay behind it.
        const int firstAfter = (run.end() - old.x + old.width - 1) / old.width;
        if (firstAfter < old.length) {
            TextRun kept = old;
            kept.x = old.x + firstAfter * old.width;
            // Rounds down to the column that holds the start: unit 60 with 12-unit columns is
            // column 6.
            kept.column = kept.x / columnUnits_ + 1;
            kept.offset = old.offset + firstAfter;
            kept.length = old.length - firstAfter;
            scratch_.push_back(kept);
        }
    }
    // Covers an empty row and a new run to the right of all the others.
    layNew();
    line.swap(scratch_);
    scratch_.clear();
}

// Writes a row's runs into its grid cells: each from its column, one cell a
// character, up to the next run's column.
void Page::project(int r)
{
    Cell* cells = &cells_[static_cast<size_t>(r) * stride_];
    int& last = lastColumn_[static_cast<size_t>(r)];
    // Cells past the old last column are already empty, so clearing stops there.
    std::fill(cells, cells + last, Cell{});
    last = 0;
    const std::vector<TextRun>& line = runs_[static_cast<size_t>(r)];
    for (size_t i = 0; i < line.size(); ++i) {
        const TextRun& run = line[i];
        // A run at column 5 with 3 characters fills 5 to 7 and stops at 8; the other limit keeps
        // it inside the row's cells.
        int stop = std::min(run.column + run.length, stride_ + 1); // exclusive
        if (i + 1 < line.size())
            stop = std::min(stop, line[i + 1].column);
        for (int col = run.column; col < stop; ++col)
            cells[col - 1] = Cell{store_[static_cast<size_t>(run.offset + col - run.column)],
                                  static_cast<quint16>(run.fonte)};
        last = std::max(last, stop - 1);
    }
}

QString Page::text(const TextRun& run) const
{
    return QString::fromUcs4(store_.data() + run.offset, run.length);
}

int Page::lastUsedRow() const
{
    // Runs decide, not visible characters, so a row holding only blanks counts as used.
    for (int r = rows_; r >= 1; --r)
        if (!runs_[static_cast<size_t>(r - 1)].empty())
            return r;
    return 0;
}

int Page::lastUsedColumn(int row) const
{
    return lastColumn_[static_cast<size_t>(row - 1)];
}

QString Page::rowText(int row) const
{
    int last = lastUsedColumn(row);
    const Cell* rowCells = &cells_[static_cast<size_t>(row - 1) * stride_];
    // Trailing blanks and empty cells are trimmed, while gaps inside the row come out as spaces.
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
    for (int r = 0; r < rows_; ++r) {
        Cell* cells = &cells_[static_cast<size_t>(r) * stride_];
        std::fill(cells, cells + lastColumn_[static_cast<size_t>(r)], Cell{});
        lastColumn_[static_cast<size_t>(r)] = 0;
        // Runs go together with the store, since their offsets mean nothing without it.
        runs_[static_cast<size_t>(r)].clear();
    }
    store_.clear();
    placements_.clear();
}

} // namespace matrix
