#pragma once
// The host's window "Impressão do Espelho das Notas de Saída". It lists the
// notes of a period, lets the clerk mark some, hands them to the module as
// IN-list rows of key 1 and calls the chosen customer's mirror-invoice export
// with the address of its window variable. The module reaches the components
// below by name (shared/EspelhoNotaSaida.h).

#include "basewindows/PrintForm.h"
#include "db/Query.h"
#include "matrix/TRDprint.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace hostwindow {

// A customer's export: receives the address of the window variable.
using MirrorExport = std::function<void(QWidget** window)>;
// The export of a layout name ("corvel", ...), or an empty function.
using ExportResolver = std::function<MirrorExport(const QString& layout)>;

class TF_Espelho_Nota_Saida : public forms::TF_Print_Form
{
    Q_OBJECT
    Q_PROPERTY(QStringList SQLImprimeNota MEMBER SQLImprimeNota)
    Q_PROPERTY(double NumeroContinuacao MEMBER NumeroContinuacao)
  public:
    // Queries run on the database of that alias (the host's connection).
    explicit TF_Espelho_Nota_Saida(QWidget* owner = nullptr,
                                   const QString& databaseAlias = QStringLiteral("Data_Base"));
    ~TF_Espelho_Nota_Saida() override;

    matrix::TRDprint* RDprint = nullptr;
    db::Query* Q_Imprime_Nota = nullptr;
    db::Query* Q_Item_Nota = nullptr;
    db::Query* Q_Item_Nota_MetodoC = nullptr;
    db::Query* Q_Item_Nota_Servico = nullptr;
    db::Query* Q_Observacao = nullptr;
    db::Query* Q_ObservacaoMarchant = nullptr;
    db::Query* Q_Observacao_MetodoC = nullptr;
    db::Query* Q_VerificaMarchant = nullptr;
    db::Query* Q_VerificaDistribuicao = nullptr;
    db::Query* Q_Parametros = nullptr;
    db::Query* Q_Frete = nullptr;
    db::Query* Q_Resumo = nullptr;
    db::Query* Q_PesoNota = nullptr;
    db::Query* Q_PesquisaEmpresa = nullptr;
    db::Query* Q_Nota_Saida = nullptr;

    // Base header statement, up to its last condition.
    QStringList SQLImprimeNota;
    // Continuation-form number printed by the multi-page layout.
    double NumeroContinuacao = 0;

    QDateEdit* DE_DataInicial = nullptr;
    QDateEdit* DE_DataFinal = nullptr;
    QPushButton* B_Pesquisa = nullptr;
    QTableWidget* Grid_Notas = nullptr;
    // Shown instead of the grid when the period has no notes.
    QLabel* L_SemNotas = nullptr;
    QComboBox* CB_Layout = nullptr;

    // Lists the current company's notes issued in the period, none marked;
    // the total value in the Brazilian form ("151.860,95"), right-aligned. A
    // period without notes says so (L_SemNotas) instead of an empty grid.
    void ListaNotas(const QDate& from, const QDate& to);
    // The period the window opens with: up to today, from today or, when today
    // has no notes, from the last day before it that has some.
    QDate InicioPeriodo(const QDate& hoje) const;
    // On show, unless a list was read already: that period, listed.
    void FormShow() override;
    // "Nenhuma nota da empresa emitida de dd/mm/yyyy a dd/mm/yyyy."
    static QString PeriodoSemNotas(const QDate& from, const QDate& to);
    // Marks (or unmarks) a listed note by its SEQUENCIAL_NOTA_SAIDA; false
    // when it is not listed.
    bool MarcaNota(double sequencial, bool marcada = true);
    QList<double> NotasMarcadas() const;
    QList<double> NotasListadas() const;

    // Replaces the key-1 rows by these notes.
    void GravaSelecao(const QList<double>& notas);
    // Before a print on a layout: refuses (rtl::Exception) an empty selection
    // and names every note that does not exist; gives the statements of that
    // layout to its queries; returns one warning per note with more item rows
    // than the form's item area holds (they print over the totals). Names the
    // print job after the notes and the layout ("Espelho da Nota 7 - Corvel").
    QStringList PreparaImpressao(const QList<double>& notas, const QString& layout);
    // Writes the notes, opens the load checks and calls the export with the
    // address of the window variable. An empty selection is refused; errors
    // of the export pass on.
    void ImprimeEspelho(const QList<double>& notas, const MirrorExport& exportFn);

    // How B_Imprime finds the export of the layout chosen in CB_Layout.
    void setExportResolver(ExportResolver resolver) { resolver_ = std::move(resolver); }
    // The layouts offered, as the batch command names them.
    static QStringList Layouts();
    // Item rows the layout's form holds before the totals; 0 for a layout
    // that continues a note on further pages.
    static int LinhasItens(const QString& layout);

    // The tool bar's buttons: the marked notes on the chosen layout, to the
    // preview or the printer; an error of the export (its error channel) is
    // shown in a message box and the window stays.
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;

  private:
    void imprimeMarcadas(bool preview);
    db::Query* novaQuery(const char* name, const QStringList& lines);
    void executa(const QStringList& lines, const std::function<void(db::Query&)>& bind);

    QString alias_;
    ExportResolver resolver_;
};

} // namespace hostwindow
