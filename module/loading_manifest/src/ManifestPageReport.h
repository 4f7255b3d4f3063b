#pragma once
// The manifest page report "ppRpt_Romaneio_Carregamento": layout in screen
// pixels on A4, pipelines over the window's queries, and the window's event
// handlers wired to its bands and elements.

#include "report/QueryPipeline.h"
#include "report/Report.h"

#include <utility>
#include <vector>

namespace manifest {

class TF_Rel_Expedicao;

class ManifestPageReport
{
public:
    explicit ManifestPageReport(TF_Rel_Expedicao& window);
    ~ManifestPageReport();

    report::Report& report() { return *report_; }

    // An element of the report or its sub-reports; throws when missing.
    template <class T>
    T& element(const QString& name)
    {
        return static_cast<T&>(elementNamed(name));
    }

    // The item titles under the manifest's remarks follow the remarks' region
    // when a handler moves it.
    void placeItemTitlesBelowRemarks();

private:
    report::Element& elementNamed(const QString& name);
    void buildPage();
    void buildGroups();
    void buildProductSummary(report::SubReport& sub, bool byProductionDate);
    void buildSlaughterLots(report::SubReport& sub);

    TF_Rel_Expedicao& window_;
    report::QueryPipeline relatorio_;
    report::QueryPipeline resumoLocalEmbarque_;
    report::QueryPipeline resumoDataProducao_;
    report::QueryPipeline resumoAbate_;
    report::Report* report_;
    std::vector<std::pair<report::Element*, double>> titulosItens_;
};

} // namespace manifest
