#pragma once
// The road of errors raised by the database's accounting integration: record
// the pending inconsistencies, list them in a window when there are any, and
// always clear them afterwards.

#include <QDialog>
#include <QString>

class QTableWidget;
class QLabel;
class QPushButton;

namespace db {
class Query;
}

namespace frame {

class TF_ProcessarContabilizacaoInconsistencia : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    db::Query* Q_Inconsistencia = nullptr;
    QPushButton* B_Imprime = nullptr;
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
