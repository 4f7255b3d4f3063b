#pragma once
// The loading-manifest window ("Romaneio para Carregamento"): company, date
// range and expedition filters over the manifest list, a multi-select grid,
// and the page report of the marked manifests.
//
// Every control carries its system name as objectName, so scripted runs find
// them: combo_empresas, AdrockDateTimeEdit1/2, b_executa, CheckBox1/2,
// cbxResumoLinha, chkOrdenarResumo, chkPreferenciasLinha, CHK_ImprimirPorPedido,
// DBGrid1, b_seleciona, SpeedButton1, B_Visualiza, B_Imprime, B_Sair; the
// page report is the child report::Report "ppRpt_Romaneio_Carregamento".

#include "basewindows/PrintForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;
class QToolButton;

namespace db {
class Query;
}
namespace report {
class Report;
}

namespace manifest {

class ManifestGridModel;
class ManifestPageReport;

class TF_Rel_Expedicao : public forms::TF_Print_Form
{
    Q_OBJECT
  public:
    explicit TF_Rel_Expedicao(QWidget* owner = nullptr);
    ~TF_Rel_Expedicao() override;

    // Printouts built elsewhere plug in here. The matrix printout starts with the
    // selection hand-over (LimpaSelecao, GravaSelecao); the shipping summary runs
    // after the page report when more than one manifest is marked (preview true
    // for B_Visualiza, else the print dialog's copies). Without a matrix printer
    // its button reports an error; without a summary the page report is all
    // that prints.
    using MatrixPrinter = std::function<void(TF_Rel_Expedicao& window)>;
    using ShippingSummary = std::function<void(TF_Rel_Expedicao& window, bool preview, int copies)>;
    static void setMatrixPrinter(MatrixPrinter printer);
    static void setShippingSummary(ShippingSummary summary);

    // Event handlers (run under the event guard when the controls fire them).
    void FormShow() override;
    void combo_empresasClick();
    void b_executaClick();
    void b_selecionaClick();
    // B_Visualiza previews; any other sender asks the print dialog first.
    void B_ImprimeClick(QObject* sender) override;
    void SpeedButton1Click();
    // Frees every left-over banded-report preview window.
    static void QRDestroi();

    // Selection hand-over: steps 1-2 (false after the message) and 4-5.
    bool LimpaSelecao();
    void GravaSelecao();

    // Report events.
    void ppRpt_Romaneio_CarregamentoBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppGroupHeaderBand1BeforePrint();
    void ppGroupFooterBand7BeforePrint();
    void ppGroupFooterBand2BeforePrint();
    void ppGroupHeaderBand8BeforePrint();
    void ppDBText11Print();
    void ppSummaryBand1BeforePrint();
    // The summaries of the packaging-type group whose row of Q_Relatorio is
    // current, closed and bound; returns the product summary in use.
    db::Query& BindResumos();
    // Announces every packaging-type group's summaries, in the order they
    // print (a server works them out while the pages before them are drawn).
    void AnunciaResumos();

    // What a printout of the marked manifests is called in the print queue and
    // as a PDF title: "Romaneio 12 - Carregamento", "Romaneios 12, 9, 7 - Matricial".
    QString TituloDocumento(const QString& impressao) const;

    // Window state.
    QStringList sql_original;
    QStringList TextoSQL;
    QString clausula_in;
    double habilitaPEPS = 0;
    double pedidoExpedido = 0;

    // Components.
    db::Query* Q_Empresa;
    db::Query* Q_Romaneio;
    db::Query* Q_Relatorio;
    db::Query* Q_ResumoLocalEmbarque;
    db::Query* Q_ResumoDataProducao;
    db::Query* Q_ResumoAbate;

    QComboBox* combo_empresas;
    QDateEdit* AdrockDateTimeEdit1;
    QDateEdit* AdrockDateTimeEdit2;
    QToolButton* b_executa;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* cbxResumoLinha;
    QCheckBox* chkOrdenarResumo;
    QCheckBox* chkPreferenciasLinha;
    QCheckBox* CHK_ImprimirPorPedido;
    QTableView* DBGrid1;
    QToolButton* b_seleciona;
    QToolButton* SpeedButton1;

    report::Report& pageReport();
    // Rows of the manifest list marked in the grid, in list order.
    QList<int> markedRows() const;

  private:
    void buildControls();
    void bindListParameters();

    ManifestGridModel* gridModel_;
    ManifestPageReport* report_;
};

// The name of a printout of the marked manifests, for the PDF title and the
// print job: "Romaneio 12 - Carregamento", "Romaneios 12, 9, 7 - Carregamento";
// past ten manifests the first ten and how many more.
QString tituloDocumento(const QStringList& romaneios, const QString& impressao);

} // namespace manifest
