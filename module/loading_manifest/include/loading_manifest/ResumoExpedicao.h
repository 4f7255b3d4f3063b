#pragma once
// The shipping summary "Resumo por Produto": over all manifests marked in the
// manifest window, the products shipped in boxes and in pieces with their
// quantities, weights and restricted parts, and on request the same totals by
// product line. A page report on the base report, created for one summary and
// freed right after it (ImprimeResumoExpedicao).
//
// Bands, in print order: the title (QRBand8: "Romaneio (s)" and the manifest
// memo QRMemo1), the detail of the main data set (QRBand6, printed once), then
// four lists, each a sub-detail with its header and footer: box products
// (QRSubDetailCaixa over Q_ProdutoCaixa), piece products (QRSubDetailPeca),
// box product lines (QRSubDetailLinhaCaixa) and piece product lines
// (QRSubDetailLinhaPeca). The grand totals are child bands (QRChildBand2 for
// products, QRChildBand1 for product lines) attached after the footer of the
// last list of their section that has rows.

#include "forms/RelatorioDefault.h"

#include "report/QueryPipeline.h"

#include <QPointer>

#include <memory>

namespace db {
class Query;
}

namespace manifest {

class TF_Rel_Expedicao;

class TF_Relatorio_Resumo_Expedicao : public forms::TF_Relatorio_Default
{
    Q_OBJECT
  public:
    // The manifest window whose clausula_in the report lists and filters by.
    explicit TF_Relatorio_Resumo_Expedicao(TF_Rel_Expedicao& janela, QObject* owner = nullptr);
    ~TF_Relatorio_Resumo_Expedicao() override;

    // Queries, each with the marker /*FILTRO*/ until Filtra replaces it.
    db::Query* Q_ProdutoCaixa;
    db::Query* Q_ProdutoPeca;
    db::Query* Q_LinhaCaixa;
    db::Query* Q_LinhaPeca;

    report::Band* QRBand8 = nullptr; // title
    report::Memo* QRMemo1 = nullptr; // marked manifests
    report::Band* QRBand6 = nullptr; // detail of the main data set
    report::BandSet* QRSubDetailCaixa = nullptr;
    report::Band* QRHeaderCaixa = nullptr;
    report::Band* QRFooterCaixa = nullptr;
    report::BandSet* QRSubDetailPeca = nullptr;
    report::Band* QRHeaderPeca = nullptr;
    report::Band* QRFooterPeca = nullptr;
    report::BandSet* QRSubDetailLinhaCaixa = nullptr;
    report::Band* QRHeaderLinhaCaixa = nullptr;
    report::Band* QRFooterLinhaCaixa = nullptr;
    report::BandSet* QRSubDetailLinhaPeca = nullptr;
    report::Band* QRHeaderLinhaPeca = nullptr;
    report::Band* QRFooterLinhaPeca = nullptr;
    report::Band* QRChildBand2 = nullptr; // product grand total
    report::Band* QRChildBand1 = nullptr; // product-line grand total

    // The box header's titles and upper rule, shown only with box products.
    report::Label* QRLabelProdutoCaixa = nullptr;
    report::Label* QRLabelDescricaoCaixa = nullptr;
    report::Label* QRLabelUnidadesCaixa = nullptr;
    report::Label* QRLabelPesoCaixa = nullptr;
    report::Line* QRShapeCaixa = nullptr;

    report::Label* QR_QuantidadeGeral = nullptr;
    report::Label* QR_PesoGeral = nullptr;
    report::Label* QR_QuantidadeGeralRestricao = nullptr;
    report::Label* QR_PesoGeralRestricao = nullptr;
    report::Label* QR_QuantidadeGeral2 = nullptr;
    report::Label* QR_PesoGeral2 = nullptr;

    // Closes the query, puts the manifest condition built from clausula_in in
    // place of its marker and opens it.
    static void Filtra(db::Query& query, const QString& clausulaIn);

    // Event handlers.
    void QRBand8BeforePrint();
    void QRBand6AfterPrint();
    void QRChildBand2BeforePrint();
    void QRChildBand1BeforePrint();

  private:
    void buildTitle();
    void buildProducts(report::BandSet& list, report::Band& header, report::Band& footer, const QString& kind,
                       const QString& totalCaption, bool box);
    void buildLines(report::BandSet& list, report::Band& header, report::Band& footer, const QString& kind,
                    const QString& totalCaption, bool withTitle);
    void buildGrandTotals();

    TF_Rel_Expedicao& janela_;
    std::unique_ptr<report::Pipeline> principal_;
    report::QueryPipeline caixa_;
    report::QueryPipeline peca_;
    report::QueryPipeline linhaCaixa_;
    report::QueryPipeline linhaPeca_;
};

// The summary report window while one summary runs; null otherwise.
extern QPointer<TF_Relatorio_Resumo_Expedicao> F_Relatorio_Resumo_Expedicao;

// The page-report action's summary of the marked manifests: creates the
// report window, filters and opens its queries (the product-line ones only when
// "Imprimir Resumo por Linha de Produto" is checked), attaches the grand
// totals, then previews it (visualiza) or prints copias copies on the printer
// chosen in the print dialog. The window is freed and left-over previews are
// destroyed on the way out, also when something fails.
void ImprimeResumoExpedicao(TF_Rel_Expedicao& janela, bool visualiza, int copias);

} // namespace manifest
