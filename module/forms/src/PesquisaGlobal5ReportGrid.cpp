/*
 * Shows a query's rows in a table that can be sorted and marked without touching the query itself.
 * order_ gives the query row behind each grid row, while marks_ is indexed by query row, so a mark
 * stays with its record when sorting rearranges the grid. Grid columns are a fixed set, and
 * queryColumn maps them to query fields, with -1 for none. Opening or closing the query triggers
 * reload, which resets the order, the marks and the current row.
 */
#include "forms/PesquisaGlobal5ReportGrid.h"

#include "forms/PesquisaGlobalGrid.h"

#include "db/Field.h"
#include "db/Query.h"
#include "rtl/Variant.h"

#include <QPartialOrdering>

#include <algorithm>
#include <numeric>

namespace forms {

PesquisaReportGridModel::PesquisaReportGridModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query)
{
    connect(&query_, &db::Query::afterOpen, this, [this] { reload(); });
    connect(&query_, &db::Query::afterClose, this, [this] { reload(); });
}

// Changes how columns are mapped and coloured but leaves the marks as they are. They are read only
// in reload, so the multi-selection mode has to be set before the query opens.
void PesquisaReportGridModel::configure(bool multiSelection, const QString& activeField, bool activeColours)
{
    beginResetModel();
    multi_ = multiSelection;
    activeField_ = activeField;
    activeColours_ = activeColours;
    endResetModel();
}

void PesquisaReportGridModel::reload()
{
    beginResetModel();
    // A closed query counts as having no rows, which empties the table.
    const int rows = query_.Active() ? query_.RecordCount() : 0;
    order_.resize(size_t(rows));
    std::iota(order_.begin(), order_.end(), 0);
    // The marks start from what the query brought in "SEL".
    marks_.assign(size_t(rows), 0);
    // Only a first column whose text is exactly "1" starts as marked.
    if (multi_ && query_.Active() && query_.FieldCount() > 0) {
        for (int row = 0; row < rows; ++row)
            marks_[size_t(row)] =
                rtl::Variant::fromQVariant(query_.valueAt(row, 0)).toString() == QLatin1String("1");
    }
    currentRow_ = rows > 0 ? 0 : -1;
    endResetModel();
}

// Gives the query field behind a grid column, or -1 when the query is closed or has no such field.
// Grid column 1 reads query column 0, or query column 1 in multi-selection, where column 0 holds
// the marks.
int PesquisaReportGridModel::queryColumn(int gridColumn) const
{
    if (!query_.Active())
        return -1;
    int column = -1;
    if (gridColumn == kSelecao) {
        column = multi_ ? 0 : -1;
    } else if (gridColumn == kAtivo) {
        if (activeField_.isEmpty())
            return -1;
        const QStringList names = query_.FieldNames();
        // The active field is found by name, ignoring case, because its position depends on the
        // statement.
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].compare(activeField_, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    } else if (gridColumn >= 1 && gridColumn <= kColunasDados) {
        column = gridColumn - 1 + (multi_ ? 1 : 0);
    }
    return column >= 0 && column < query_.FieldCount() ? column : -1;
}

int PesquisaReportGridModel::queryRow(int gridRow) const
{
    return gridRow >= 0 && gridRow < int(order_.size()) ? order_[size_t(gridRow)] : -1;
}

int PesquisaReportGridModel::marca(int gridRow) const
{
    const int row = queryRow(gridRow);
    return row >= 0 ? marks_[size_t(row)] : 0;
}

// Stores any non-zero value as 1 and ignores rows outside the grid. Only the mark's own cell is
// announced as changed.
void PesquisaReportGridModel::setMarca(int gridRow, int value)
{
    const int row = queryRow(gridRow);
    if (row < 0)
        return;
    marks_[size_t(row)] = value ? 1 : 0;
    emit dataChanged(index(gridRow, kSelecao), index(gridRow, kSelecao));
}

void PesquisaReportGridModel::setCurrentRow(int gridRow)
{
    const int previous = currentRow_;
    currentRow_ = gridRow;
    // Both rows are repainted because their colours depend on which one is current. A row of -1,
    // meaning none, is skipped.
    for (int row : {previous, gridRow}) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

// Takes query positions, unlike valor, which takes grid positions. In multi-selection column 0
// returns the present mark instead of the value originally fetched.
QVariant PesquisaReportGridModel::valorConsulta(int queryRow, int queryColumn) const
{
    if (multi_ && queryColumn == 0 && queryRow >= 0 && queryRow < int(marks_.size()))
        return marks_[size_t(queryRow)];
    return query_.valueAt(queryRow, queryColumn);
}

QVariant PesquisaReportGridModel::valor(int gridRow, int gridColumn) const
{
    const int column = queryColumn(gridColumn);
    const int row = queryRow(gridRow);
    return column >= 0 && row >= 0 ? valorConsulta(row, column) : QVariant();
}

QColor PesquisaReportGridModel::corTexto(int gridRow) const
{
    // Tested first, so an inactive record that is also current shows white on the dark background,
    // not red.
    if (gridRow == currentRow_)
        return Qt::white;
    if (activeColours_ && rtl::Variant::fromQVariant(valor(gridRow, kAtivo)).toString() != QLatin1String("1"))
        return Qt::red;
    return Qt::black;
}

QColor PesquisaReportGridModel::corFundo(int gridRow) const
{
    // An invalid colour means no background of its own. data turns it into an empty value, so the
    // view keeps its normal one.
    return gridRow == currentRow_ ? QColor(10, 36, 106) : QColor();
}

int PesquisaReportGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int PesquisaReportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kAtivo + 1;
}

QVariant PesquisaReportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // The selection column shows only its check box, without the 1 or 0 as text beside it.
        if (index.column() == kSelecao)
            return {};
        return rtl::Variant::fromQVariant(valor(row, index.column())).toString();
    case Qt::EditRole:
        return valor(row, index.column());
    case Qt::TextAlignmentRole: {
        const int column = queryColumn(index.column());
        if (column < 0 || index.column() == kSelecao)
            return {};
        return QVariant::fromValue(alinhamentoCampo(query_.field(column)));
    }
    case Qt::CheckStateRole:
        if (index.column() == kSelecao)
            return marca(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return corTexto(row);
    case Qt::BackgroundRole: {
        const QColor colour = corFundo(row);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

// Reads the value according to the role: under the check role only Qt::Checked marks the row,
// while under the edit role any non-zero number does. Only the selection column can be changed.
bool PesquisaReportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != kSelecao)
        return false;
    if (role == Qt::CheckStateRole)
        setMarca(index.row(), value.toInt() == Qt::Checked ? 1 : 0);
    else if (role == Qt::EditRole)
        setMarca(index.row(), value.toInt() != 0 ? 1 : 0); // stored as 1 or 0
    else
        return false;
    return true;
}

Qt::ItemFlags PesquisaReportGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kSelecao)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant PesquisaReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const int column = queryColumn(section);
        // A column with no field behind it gets an empty title instead of the default section
        // number.
        return column >= 0 ? query_.field(column).FieldName() : QString();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Rearranges order_ only, so the query rows and the marks stay where they are. Columns without a
// field and the selection column are not sortable.
void PesquisaReportGridModel::sort(int column, Qt::SortOrder order)
{
    const int queryCol = queryColumn(column);
    if (queryCol < 0 || column == kSelecao)
        return;
    emit layoutAboutToBeChanged();
    // Remembers the record rather than the grid row, because the grid row will mean another record
    // after sorting.
    const int currentQueryRow = queryRow(currentRow_);
    // A stable sort keeps equal rows in their previous order, so sorting by one column and then
    // another leaves ties ordered by the first.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const QVariant va = query_.valueAt(a, queryCol);
        const QVariant vb = query_.valueAt(b, queryCol);
        // Nulls first, then values by their own kind (numbers as numbers).
        if (va.isNull() || vb.isNull())
            return order == Qt::AscendingOrder ? va.isNull() && !vb.isNull() : vb.isNull() && !va.isNull();
        const QPartialOrdering c = QVariant::compare(va, vb);
        return order == Qt::AscendingOrder ? c == QPartialOrdering::Less : c == QPartialOrdering::Greater;
    });
    const auto found = std::find(order_.begin(), order_.end(), currentQueryRow);
    // When no row was current nothing is found, and currentRow_ keeps its value.
    currentRow_ = found == order_.end() ? currentRow_ : int(found - order_.begin());
    emit layoutChanged();
}

} // namespace forms
