#pragma once
// One page of a print job, as the printer lays it out.
//
// Each row holds the texts that are on paper as runs: a run is a stretch of
// one placed text, with its physical start on the line and its font set, and
// every character in it is as wide as that font set's pitch. Column c starts
// (c - 1) default-pitch characters from the left edge, so a condensed text
// takes less of the line than it has characters, an expanded one more.
//
// Overwriting: a text placed later replaces, on its row, every character of
// earlier texts that its extent on paper overlaps; a character only partly
// covered goes whole. What lies wholly before or after it stays where it was.
// Same-pitch texts therefore overwrite character by character, and two
// condensed texts that fit side by side on paper both stay whole even when
// the first has more characters than there are columns between them.
//
// The page is also kept as a grid of character cells, one per default-pitch
// column, for the plain-text view: every run from its own column, one cell a
// character, in order along the line; a run with more characters than cells
// before the next run's column is cut there in the grid (on paper it is whole).
//
// And the page keeps the texts as the caller placed them, in call order.

#include "matrix/FontSet.h"

#include <QString>
#include <QStringView>

#include <string_view>
#include <vector>

namespace matrix {

struct Cell
{
    char32_t ch = 0;   // 0: nothing here
    quint16 fonte = 0; // effective font set

    bool empty() const { return ch == 0; }
};

// A stretch of a placed text that is on paper.
struct TextRun
{
    int x = 0;      // start, in 1/120" (UnitsPerInch) from the left edge of column 1
    int width = 0;  // of each character, in 1/120"
    int column = 0; // grid cell of its first character (1-based)
    int fonte = 0;  // effective font set
    int offset = 0; // its characters in the page's store (Page::chars)
    int length = 0; // characters, at least 1

    int end() const { return x + width * length; }
};

// A text as the caller placed it. fonte is the set passed to ImpF, or the
// default pitch's set for Imp.
struct Placement
{
    int page = 0;
    int row = 0;
    int column = 0;
    int fonte = 0;
    QString text;
};

class Page
{
  public:
    // A line is columns characters of the default pitch wide.
    Page(int rows, int columns, FonteTamanho defaultPitch = FonteTamanho::S10cpp);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }

    // Width of a column and of the whole line, in 1/120".
    int columnUnits() const { return columnUnits_; }
    int lineUnits() const { return columns_ * columnUnits_; }

    // Places text from (row, column) in an effective font set. Characters that
    // would end past the end of the line are dropped; a start outside the page
    // places nothing. Control characters become blanks so that no data can
    // reach a printer as a command; combining accents are composed first.
    // Returns whether the text started on the page (an empty text places
    // nothing and returns false).
    bool place(int row, int column, QStringView text, int fontSet);

    // The runs on paper of a 1-based row, left to right; they never overlap.
    const std::vector<TextRun>& runs(int row) const { return runs_[static_cast<size_t>(row - 1)]; }
    std::u32string_view chars(const TextRun& run) const
    {
        return {store_.data() + run.offset, static_cast<size_t>(run.length)};
    }
    QString text(const TextRun& run) const;

    // The grid cell at a 1-based row and column; columns run on past
    // columns() as far as condensed text can reach (cellsPerRow()).
    const Cell& cell(int row, int column) const
    {
        return cells_[static_cast<size_t>(row - 1) * stride_ + (column - 1)];
    }
    int cellsPerRow() const { return stride_; }

    void record(Placement placement) { placements_.push_back(std::move(placement)); }
    const std::vector<Placement>& placements() const { return placements_; }

    // Last row with anything on paper, 0 for an empty page.
    int lastUsedRow() const;
    // Last grid cell of a row holding a character, 0 for an empty row.
    int lastUsedColumn(int row) const;

    // The row's grid as text: empty cells are blanks, trailing blanks trimmed.
    QString rowText(int row) const;

    // Empties the page for reuse without giving its memory back.
    void clear();

  private:
    void lay(int rowIndex, const TextRun& run);
    void project(int rowIndex);

    int rows_;
    int columns_;
    int columnUnits_;
    int stride_; // cells kept per row: as many as the narrowest pitch fits on the line
    int number_ = 1;
    std::vector<Cell> cells_;
    std::vector<int> lastColumn_; // per row, 0 when empty
    std::vector<std::vector<TextRun>> runs_;
    std::vector<char32_t> store_;  // the characters of every text placed on the page
    std::vector<TextRun> scratch_; // reused while a row is laid out again
    std::vector<Placement> placements_;
};

} // namespace matrix
