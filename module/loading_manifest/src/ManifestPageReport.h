#pragma once
// The manifest page report "ppRpt_Romaneio_Carregamento": layout in screen
// pixels on A4, pipelines over the window's queries, and the window's event
// handlers wired to its bands and elements.

#include "report/QueryPipeline.h"
#include "report/Report.h"

namespace manifest {

class TF_Rel_Expedicao;
struct SummaryColumns;

class ManifestPageReport
{
  public:
    explicit ManifestPageReport(TF_Rel_Expedicao& window);
    ~ManifestPageReport();

    report::Report& report() { return *report_; }

    // An element of the report or its sub-reports; throws when missing.
    template <class T> T& element(const QString& name) { return static_cast<T&>(elementNamed(name)); }

    // The loading-place header ends under the manifest's remarks, wherever a
    // handler moved them; the item titles follow in a band of their own.
    void fitHeaderToRemarks();

  private:
    report::Element& elementNamed(const QString& name);
    void buildPage();
    void buildGroups();
    void buildManifestGroup();
    void buildLoadingPlaceGroup();
    void buildManifestHeading(report::Band& cabecalho);
    void buildItemTitles(report::Band& titulos);
    void buildPackagingGroup();
    void buildOrderGroup();
    void buildItems();
    void buildProductSummary(report::SubReport& sub, bool byProductionDate);
    void buildPackagingTotals(report::Band& resumo, const SummaryColumns& columns);
    void buildSlaughterLots(report::SubReport& sub);

    TF_Rel_Expedicao& window_;
    report::QueryPipeline relatorio_;
    report::QueryPipeline resumoLocalEmbarque_;
    report::QueryPipeline resumoDataProducao_;
    report::QueryPipeline resumoAbate_;
    report::Report* report_;
};

} // namespace manifest
