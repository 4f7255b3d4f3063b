#pragma once
// What a clerk must read in a grid at the size its window opens with: every
// visible column's title whole (measured bold, as a highlighted title is
// drawn), the texts of the columns that hold short values whole, and every
// row one line high (no cell wraps).

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

inline void expectGridReadable(QTableView& grid, const QList<int>& wholeColumns)
{
    QApplication::processEvents(); // the columns are fitted once the rows are in
    const QAbstractItemModel& model = *grid.model();
    const QHeaderView& header = *grid.horizontalHeader();
    QFont bold = header.font();
    bold.setBold(true);
    const int headerMargin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int cellMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QFontMetrics cellFont(grid.font());
    for (int column = 0; column < model.columnCount(); ++column) {
        if (grid.isColumnHidden(column))
            continue;
        const QString title = model.headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(title) + 2 * headerMargin, grid.columnWidth(column))
            << grid.objectName().toStdString() << ": the title \"" << title.toStdString() << "\" is cut";
        if (!wholeColumns.contains(column))
            continue;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.index(row, column).data().toString();
            EXPECT_LE(cellFont.horizontalAdvance(text) + 2 * cellMargin, grid.columnWidth(column))
                << grid.objectName().toStdString() << ": \"" << text.toStdString() << "\" is cut in column \""
                << title.toStdString() << "\"";
        }
    }
    EXPECT_FALSE(grid.wordWrap()) << grid.objectName().toStdString();
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_LT(grid.rowHeight(row), 2 * cellFont.height())
            << grid.objectName().toStdString() << " row " << row;
}
