/*
 * Sizes the columns of a table view from stated widths, titles and contents. One helper object,
 * owned by the grid, keeps the stated list and repeats the whole calculation when the list is
 * replaced, when the viewport is resized or shown, and after the model resets or changes layout. A
 * run starts from the stated widths and not from the current ones, so shrinking does not build up;
 * widths the user dragged are overwritten.
 */
#include "basewindows/GridColumns.h"

#include "basewindows/FontScale.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// A column stated narrower than this holds a short value (a date, a number, a
// code), which it shows whole.
constexpr int kColunaCurta = 100;

} // namespace

// Takes the wider of the plain and the bold text, so a title drawn in bold still fits. Gives 0
// without a model.
int larguraTitulo(const QHeaderView* header, int section)
{
    const QAbstractItemModel* model = header->model();
    if (!model)
        return 0;
    const QString title = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    QFont bold = header->font();
    bold.setBold(true);
    const int texto = std::max(QFontMetrics(header->font()).horizontalAdvance(title),
                               QFontMetrics(bold).horizontalAdvance(title));
    const int margem = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int largura = texto + 2 * margem + 2;
    // The sort mark's room is added to whichever section is measured, so a title still fits when
    // sorting moves to its column.
    if (header->isSortIndicatorShown())
        largura += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margem;
    return std::max(largura, header->sectionSizeHint(section));
}

// Looks at the first maxRows rows at most, which bounds the cost on a long model; a wider value
// further down is not seen. Gives 0 without a model or rows, so the title then decides the width.
int larguraConteudo(const QTableView* grid, int column, int maxRows)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return 0;
    int largura = 0;
    const int rows = std::min(model->rowCount(), maxRows);
    for (int row = 0; row < rows; ++row)
        largura = std::max(largura, grid->sizeHintForIndex(model->index(row, column)).width());
    // The grid line of the cell.
    return largura > 0 ? largura + (grid->showGrid() ? 1 : 0) : 0;
}

AjusteColunas::AjusteColunas(QTableView* grid, const QList<int>& larguras)
    : QObject(grid), grid_(grid), larguras_(larguras)
{
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(false);
    // The visible area's own resize: the grid's comes before its area follows.
    viewport_ = grid->viewport();
    viewport_->installEventFilter(this);
    conectaModelo();
}

AjusteColunas* AjusteColunas::instala(QTableView* grid, const QList<int>& larguras)
{
    // The helper is a direct child of its grid, so a second call finds it and replaces the list
    // instead of adding another event filter.
    if (auto* existing = grid->findChild<AjusteColunas*>(QString(), Qt::FindDirectChildrenOnly)) {
        existing->setLarguras(larguras);
        return existing;
    }
    auto* ajuste = new AjusteColunas(grid, larguras);
    ajuste->ajusta();
    return ajuste;
}

void AjusteColunas::setLarguras(const QList<int>& larguras)
{
    larguras_ = larguras;
    ajusta();
}

void AjusteColunas::conectaModelo()
{
    // Drops the links made by an earlier call, so that one reset does not queue ajusta() twice.
    disconnect(reset_);
    disconnect(layout_);
    if (!grid_ || !grid_->model())
        return;
    // Once the change is over (a grid being destroyed resets its model too).
    reset_ = connect(grid_->model(), &QAbstractItemModel::modelReset, this, &AjusteColunas::ajusta,
                     Qt::QueuedConnection);
    layout_ = connect(grid_->model(), &QAbstractItemModel::layoutChanged, this, &AjusteColunas::ajusta,
                      Qt::QueuedConnection);
}

bool AjusteColunas::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type and the viewport first: while the grid is being destroyed
    // its viewport still has events, and the grid is no table view any more.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && viewport_ &&
        watched == viewport_)
        ajusta();
    return QObject::eventFilter(watched, event);
}

void AjusteColunas::ajusta()
{
    if (!grid_ || !grid_->model())
        return;
    QTableView& grid = *grid_;
    QHeaderView* header = grid.horizontalHeader();
    const int columns = grid.model()->columnCount();
    const int disponivel = grid.viewport()->width();

    std::vector<int> largura(size_t(columns), 0);
    std::vector<int> minimo(size_t(columns), 0);
    int fixas = 0;      // columns that keep their width
    int declaradas = 0; // stated columns, before giving way
    int resto = -1;
    for (int column = 0; column < columns; ++column) {
        if (grid.isColumnHidden(column))
            continue;
        // A column past the end of the list reads 0 and is sized by its content.
        const int declarada = larguras_.value(column, 0);
        const int titulo = larguraTitulo(header, column);
        const int conteudo = larguraConteudo(&grid, column);
        int& w = largura[size_t(column)];
        minimo[size_t(column)] = titulo;
        if (declarada == kColunaResto) {
            resto = column;
            w = std::max(titulo, conteudo);
        } else if (declarada > 0) {
            // Tested on the stated number, before scaling: 90 is short at any font scale and does
            // not shrink below its content, while 150 may shrink down to its title.
            const bool curta = declarada < kColunaCurta;
            w = std::max(escala(declarada), titulo);
            if (curta)
                w = std::max(w, conteudo);
            minimo[size_t(column)] = std::max(titulo, curta ? conteudo : 0);
            declaradas += w;
        } else {
            w = std::max(titulo, conteudo);
            // A long text may fill the viewport but not exceed it, unless the title alone is
            // wider.
            if (disponivel > 0)
                w = std::min(w, std::max(titulo, disponivel));
            fixas += w;
        }
    }
    if (resto >= 0)
        fixas += minimo[size_t(resto)];

    // The stated columns give way when all of them do not fit.
    if (disponivel > 0 && declaradas > 0 && fixas + declaradas > disponivel) {
        // With 500 available, 100 fixed and 800 stated, the factor is 0.5 and a column of 300 goes
        // to 150, or to its minimum if that is larger. When the fixed columns alone overfill the
        // viewport the factor is 0 and the minimums decide, so the total can still exceed the
        // viewport.
        const double fator = std::max(0.0, double(disponivel - fixas)) / declaradas;
        for (int column = 0; column < columns; ++column) {
            if (larguras_.value(column, 0) > 0 && !grid.isColumnHidden(column))
                largura[size_t(column)] =
                    std::max(minimo[size_t(column)], int(std::floor(largura[size_t(column)] * fator)));
        }
    }
    if (resto >= 0) {
        int usado = 0;
        for (int column = 0; column < columns; ++column)
            if (column != resto && !grid.isColumnHidden(column))
                usado += largura[size_t(column)];
        // With 600 available and 450 used, this column gets 150, or its title's width if that is
        // larger.
        largura[size_t(resto)] = std::max(minimo[size_t(resto)], disponivel - usado);
    }
    for (int column = 0; column < columns; ++column)
        if (!grid.isColumnHidden(column))
            header->resizeSection(column, largura[size_t(column)]);
    // One line a row.
    grid.verticalHeader()->setDefaultSectionSize(
        std::max(grid.verticalHeader()->minimumSectionSize(), grid.fontMetrics().height() + 6));
}

} // namespace forms
