/*
 * Shows the result of a manifest query as a read-only table with fixed columns and a text colour
 * per row. The model keeps no copy of the rows: it asks the query for each cell and resets itself
 * whenever the query opens or closes. A column table drives field, title, width and alignment for
 * both cells and headers, and a delegate adjusts the colours of selected rows.
 */
#include "ManifestGridModel.h"

#include "db/Field.h"
#include "db/Query.h"
#include "rtl/Variant.h"

#include <array>

namespace manifest {
namespace {

struct Column
{
    const char* field;
    const char* title;
    int width; // 0: the grid's default
    Qt::Alignment alignment;
};

// The order here is the order on screen, and fieldOf and data index into it by column number. The
// array size must be changed along with the entries.
const std::array<Column, 6> kColumns{{
    {"DATA", "Data", 0, Qt::AlignLeft},
    {"SEQUENCIAL_ROMANEIO", "Romaneio", 56, Qt::AlignRight},
    {"REGIAO_NOME", "Região Venda", 280, Qt::AlignLeft},
    {"OBSERVACAO", "Observação", 193, Qt::AlignLeft},
    {"PEDIDOS", "Pedidos", 65, Qt::AlignRight},
    {"AGENTE", "Agente", 278, Qt::AlignLeft},
}};

} // namespace

ManifestGridModel::ManifestGridModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query)
{
    // Every open, close and reopen replaces the rows.
    const auto reset = [this] {
        // A reset makes attached views drop their selection and indexes, which would otherwise
        // point at rows of the former result.
        beginResetModel();
        endResetModel();
    };
    connect(&query_, &db::Query::afterOpen, this, reset);
    connect(&query_, &db::Query::afterClose, this, reset);
}

int ManifestGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a child level, which a flat table does not have; a closed query counts
    // as empty.
    if (parent.isValid() || !query_.Active())
        return 0;
    return query_.RecordCount();
}

int ManifestGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kColumns.size());
}

QString ManifestGridModel::fieldOf(int column)
{
    return QString::fromLatin1(kColumns.at(static_cast<size_t>(column)).field);
}

QVariant ManifestGridModel::cell(int row, const QString& field) const
{
    // A field absent from the result gives an invalid value instead of an error, so callers see it
    // as null.
    db::Field* f = query_.FindField(field);
    if (!f || f->Index() < 0)
        return {};
    return query_.valueAt(row, f->Index());
}

QColor ManifestGridModel::textColour(int row) const
{
    // The seal is tested first, so a sealed manifest is red even when nothing was expedited.
    if (!rtl::Variant::fromQVariant(cell(row, QStringLiteral("NUMERO_LACRE"))).toString().isEmpty())
        return QColor(Qt::red);
    const QVariant expedidos = cell(row, QStringLiteral("EXPEDIDOS"));
    const QVariant temItemLote = cell(row, QStringLiteral("TEM_ITEM_LOTE"));
    // A null or missing value converts to 0 here and so counts as nothing expedited or no lots.
    if (expedidos.toDouble() == 0 && temItemLote.toDouble() == 0)
        return QColor(Qt::black);
    return {};
}

QVariant ManifestGridModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the present count, since an index may have been made before the
    // query was closed or reopened.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Column& column = kColumns.at(static_cast<size_t>(index.column()));
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = cell(index.row(), QString::fromLatin1(column.field));
        if (value.isNull())
            return QString();
        return rtl::Variant::fromQVariant(value).toString();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QColor colour = textColour(index.row());
        // An empty variant, unlike an invalid colour, lets the view use its default text colour.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ManifestGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are left to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& column = kColumns.at(static_cast<size_t>(section));
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(column.title);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::SizeHintRole:
        // Width 0 gives no hint, so the header picks its own size; Romaneio, with 56, asks for 56
        // by 20 pixels.
        return column.width > 0 ? QVariant(QSize(column.width, 20)) : QVariant();
    default:
        return {};
    }
}

void ManifestGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call must come first: it puts the row's ForegroundRole colour into the palette, and
    // the white set afterwards overrides it. A sealed row thus turns from red to white while
    // selected.
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) {
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
        option->palette.setColor(QPalette::Text, Qt::white);
    }
}

} // namespace manifest
