/*
 * Feeds the rows of a database query to the search grid through a table model, and sorts the grid
 * by rewriting the query's SQL. The model stores no rows: its reads go to the query, and each open
 * or close of the query resets the attached views. OrdenaGridPorColuna reaches the query through
 * the model, changes the text and reopens it, which sets off those same resets.
 */
#include "forms/PesquisaGlobalGrid.h"

#include "forms/PesquisaGlobalSql.h"

#include "db/Field.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTableView>

#include <vector>

namespace forms {

// The model works on the caller's query and does not own it, so the query has to outlive the
// model.
PesquisaGridModel::PesquisaGridModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query)
{
    // Every open, close and reopen replaces the rows and may change the columns.
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(&query_, &db::Query::afterOpen, this, reset);
    connect(&query_, &db::Query::afterClose, this, reset);
}

QString PesquisaGridModel::fieldName(int column) const
{
    if (!query_.Active() || column < 0 || column >= query_.FieldCount())
        return {};
    return query_.field(column).FieldName();
}

int PesquisaGridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent gives 0, and so does a closed query.
    return parent.isValid() || !query_.Active() ? 0 : query_.RecordCount();
}

int PesquisaGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !query_.Active() ? 0 : query_.FieldCount();
}

QVariant PesquisaGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alinhamentoCampo(query_.field(index.column())));
    if (role != Qt::DisplayRole)
        return {};
    const QVariant value = query_.valueAt(index.row(), index.column());
    // A null shows as an empty cell; other values get their text from rtl::Variant.
    return value.isNull() ? QString() : rtl::Variant::fromQVariant(value).toString();
}

QVariant PesquisaGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::Alignment alinhamentoCampo(const db::Field& field)
{
    const bool numero =
        field.DataType() == db::FieldType::Integer || field.DataType() == db::FieldType::Float;
    return (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void OrdenaGridPorColuna(QTableView* grid, int column)
{
    // A null grid, a grid with another kind of model, or a column without a name ends the call
    // with nothing changed.
    auto* model = grid ? qobject_cast<PesquisaGridModel*>(grid->model()) : nullptr;
    if (!model)
        return;
    db::Query& query = model->query();
    const QString field = model->fieldName(column);
    if (field.isEmpty())
        return;

    Ampulheta ampulheta;
    // Bound values are kept by name, to be put back after the text changes. A name that the new
    // text no longer has is skipped.
    std::vector<std::pair<QString, rtl::Variant>> saved;
    for (int i = 0; i < query.ParamCount(); ++i) {
        if (query.param(i).isBound())
            saved.emplace_back(query.param(i).name(), query.param(i).Value());
    }
    const auto restoreParams = [&] {
        for (const auto& [name, value] : saved) {
            if (db::Param* p = query.FindParam(name))
                p->setValue(value);
        }
    };

    const QString oldText = query.SQL().text();
    try {
        query.SQL().setText(textoOrdenadoPorColuna(oldText, field));
        restoreParams();
        query.Close();
        query.Open();
    } catch (const std::exception&) {
        // When the new order fails, the user is told, then the old text and values return and the
        // query reopens, so the grid has rows again.
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, ui::mbOK);
        query.SQL().setText(oldText);
        restoreParams();
        query.Close();
        query.Open();
        // Ends the caller's work as well, quietly, since the message has already been shown.
        rtl::SysAbort();
    }
}

Ampulheta::Ampulheta()
{
    // Without a QApplication there is no cursor to change. shown_ remembers whether one was
    // pushed, so the destructor pops only its own from Qt's cursor stack.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        shown_ = true;
    }
}

Ampulheta::~Ampulheta()
{
    if (shown_)
        QApplication::restoreOverrideCursor();
}

} // namespace forms
