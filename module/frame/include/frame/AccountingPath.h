#pragma once
// The road of errors raised by the database's accounting integration: record
// the pending inconsistencies, list them in a window when there are any, and
// always clear them afterwards.

#include "basewindows/SingleForm5.h"

#include <QString>

class QTableWidget;
class QLabel;
class QToolButton;

namespace db {
class Query;
}

namespace frame {

// A single window (B_Sair and Esc close it, Enter moves on and, in the grid,
// to the next column) listing the inconsistencies, which it can print.
class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5
{
    Q_OBJECT
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    db::Query* Q_Inconsistencia = nullptr;
    QToolButton* B_Imprime = nullptr;
    QTableWidget* cxGrid1 = nullptr;
    QLabel* footerTotal = nullptr;

    // Reads Q_Inconsistencia again into the grid.
    void refresh();
    int rowCount() const;

    void FormCreate();
    void B_ImprimeClick();

  private:
    void fillGrid();
};

// Runs the whole accounting road; errors pass on after the clean-up.
void ProcessarInconsistenciasContabeis();

} // namespace frame
