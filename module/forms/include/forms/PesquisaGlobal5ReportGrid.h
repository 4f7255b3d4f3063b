#pragma once
// The grid of TF_PesquisaGlobal5Report: a fixed set of columns (the selection
// check box, nine data columns and the hidden grdAtivo) bound in order to the
// query's columns, its own sorting by a title click, the multi-selection marks
// kept here (never written to the database) and the row colours.

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

namespace db {
class Query;
}

namespace forms {

class PesquisaReportGridModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    static constexpr int kSelecao = 0;
    static constexpr int kColunasDados = 9;
    static constexpr int kAtivo = kColunasDados + 1; // grdAtivo

    explicit PesquisaReportGridModel(db::Query& query, QObject* parent = nullptr);

    // Multi-selection binds the query's first column ("SEL") to the selection
    // column; activeField names the column grdAtivo shows ("" for none), and
    // rows whose flag is not "1" draw in red when activeColours is set.
    void configure(bool multiSelection, const QString& activeField, bool activeColours);

    // The query column a grid column shows; -1 when none.
    int queryColumn(int gridColumn) const;
    // Query row of a grid row (the grid may be sorted).
    int queryRow(int gridRow) const;
    int marca(int gridRow) const;
    void setMarca(int gridRow, int value);
    // A cell of the result as the dialog keeps it: in multi-selection "SEL"
    // reads the row's mark, 1 or 0; every other column the query's value.
    QVariant valorConsulta(int queryRow, int queryColumn) const;
    // The row shown as selected (white on dark blue).
    void setCurrentRow(int gridRow);
    int currentRow() const { return currentRow_; }
    QColor corTexto(int gridRow) const;
    QColor corFundo(int gridRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    void reload();
    QVariant valor(int gridRow, int gridColumn) const;

    db::Query& query_;
    bool multi_ = false;
    QString activeField_;
    bool activeColours_ = false;
    std::vector<int> order_; // grid row -> query row
    std::vector<int> marks_; // by query row
    int currentRow_ = -1;
};

} // namespace forms
