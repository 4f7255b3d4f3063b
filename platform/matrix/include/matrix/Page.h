#pragma once
// One page of a print job: a grid of character cells, each keeping the font
// set it was placed with, and the texts placed on it in call order.

#include <QString>
#include <QStringView>

#include <vector>

namespace matrix {

struct Cell
{
    char32_t ch = 0;     // 0: nothing placed here
    quint16 fonte = 0;   // effective font set
    bool starts = false; // first cell of a placed text: renderers position here

    bool empty() const { return ch == 0; }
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
    // columnWidthInches is the width of one column (a character of the job's
    // default pitch); with it, a text in a narrower pitch may run on past the
    // last column for as long as it still fits on the line physically, as it
    // would on paper. Without it every character is one column wide.
    Page(int rows, int columns, double columnWidthInches = 0);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }

    // 1-based; row and column must lie on the page.
    const Cell& cell(int row, int column) const
    {
        return cells_[static_cast<size_t>(row - 1) * stride_ + (column - 1)];
    }

    // Writes text from (row, column) cell by cell over whatever was there.
    // Characters past the end of the line are dropped; a start outside the page
    // places nothing. Control characters become blanks so that no data can
    // reach a printer as a command. Returns whether anything was placed.
    bool place(int row, int column, QStringView text, int cellFontSet);

    void record(Placement placement) { placements_.push_back(std::move(placement)); }
    const std::vector<Placement>& placements() const { return placements_; }

    // Last row holding a cell, 0 for an empty page.
    int lastUsedRow() const;
    // Last column of a row holding a cell, 0 for an empty row.
    int lastUsedColumn(int row) const;

    // The row as text: empty cells are blanks, trailing blanks trimmed.
    QString rowText(int row) const;

    // Empties the page for reuse without giving its memory back.
    void clear();

private:
    int rows_;
    int columns_;
    double columnWidthInches_;
    int stride_;  // cells kept per row: room for the narrowest pitch
    int number_ = 1;
    std::vector<Cell> cells_;
    std::vector<int> lastColumn_; // per row, 0 when empty
    std::vector<Placement> placements_;
};

} // namespace matrix
