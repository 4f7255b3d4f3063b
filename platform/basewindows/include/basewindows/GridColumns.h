#pragma once
// Grid columns that show what they hold. A column with a stated width gets it
// at the running font (FontScale.h), never narrower than its title; one stated
// narrower than 100 pixels holds a short value (a date, a number, a code) and
// is wide enough for all of its texts, a wider one keeps its width. A column
// without a stated width gets the width of its title and its texts, never
// wider than the grid's visible area; a "rest" column takes what the others
// leave. When the columns together are wider than the visible area, the stated
// ones give way in proportion, down to their titles. Titles are measured bold,
// as a highlighted title is drawn. Cells never wrap: a row is one line high.

#include <QList>
#include <QObject>
#include <QPointer>

class QHeaderView;
class QTableView;

namespace forms {

// Widths of the columns at the reference font: > 0 stated, 0 by content,
// kColunaResto the rest of the grid.
constexpr int kColunaResto = -1;

class AjusteColunas : public QObject
{
    Q_OBJECT
  public:
    // Fits grid's columns now, whenever its rows change and when it is
    // resized. Owned by the grid.
    static AjusteColunas* instala(QTableView* grid, const QList<int>& larguras = {});

    void setLarguras(const QList<int>& larguras);
    void ajusta();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AjusteColunas(QTableView* grid, const QList<int>& larguras);
    void conectaModelo();

    QPointer<QTableView> grid_;
    QPointer<QWidget> viewport_;
    QList<int> larguras_;
    QMetaObject::Connection reset_;
    QMetaObject::Connection layout_;
};

// Width the title of section needs, in the header's font and in bold.
int larguraTitulo(const QHeaderView* header, int section);
// Width the texts of column need (its first maxRows rows), margins included.
int larguraConteudo(const QTableView* grid, int column, int maxRows = 1000);

} // namespace forms
