#pragma once
// The grid of the look-up dialogs: every column of the open query, titled by
// its field name, read without moving the query's cursor; and
// OrdenaGridPorColuna, the toggling title-click sort for such a grid.

#include <QAbstractTableModel>

class QTableView;

namespace db {
class Field;
class Query;
} // namespace db

namespace forms {

class PesquisaGridModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit PesquisaGridModel(db::Query& query, QObject* parent = nullptr);

    db::Query& query() const { return query_; }
    QString fieldName(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    db::Query& query_;
};

// Numbers to the right, everything else to the left.
Qt::Alignment alinhamentoCampo(const db::Field& field);

// Orders the grid's query by the clicked column: ascending, or descending when
// it is ordered ascending by that column already; the condition is kept. When
// the new text fails, shows "Erro no filtro!", restores the old text, reopens
// and stops silently (rtl::Abort). Does nothing for a grid not over a query.
void OrdenaGridPorColuna(QTableView* grid, int column);

// The hourglass cursor while an object of this lives.
class Ampulheta
{
  public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

  private:
    bool shown_ = false;
};

} // namespace forms
