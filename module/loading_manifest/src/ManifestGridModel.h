#pragma once
// The manifest grid's rows: the open result of Q_Romaneio, read without moving
// its cursor, with the grid's six columns and the text colour of each row.

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

namespace db {
class Query;
}

namespace manifest {

class ManifestGridModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit ManifestGridModel(db::Query& query, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Field of a grid column, e.g. "SEQUENCIAL_ROMANEIO".
    static QString fieldOf(int column);
    // Red for sealed manifests, black for those with nothing expedited and no
    // lots; invalid where the grid draws its default colour.
    QColor textColour(int row) const;

  private:
    QVariant cell(int row, const QString& field) const;

    db::Query& query_;
};

// Marked rows draw their text in white.
class ManifestGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace manifest
