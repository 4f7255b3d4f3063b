#pragma once
// A report on the base page report with a detail line per row, enough rows
// for several pages.

#include "forms/RelatorioDefault.h"

#include "report/Pipeline.h"

#include <QDateTime>

#include <memory>

namespace formstest {

class LinhasReport : public forms::TF_Relatorio_Default
{
  public:
    explicit LinhasReport(int rows)
    {
        std::vector<std::vector<QVariant>> data;
        for (int i = 1; i <= rows; ++i)
            data.push_back({i, QStringLiteral("Linha %1").arg(i)});
        pipeline.setData({QStringLiteral("NUMERO"), QStringLiteral("TEXTO")}, std::move(data));
        setPipeline(&pipeline);
        setObjectName(QStringLiteral("LinhasReport"));
        QRLabel1->setText(QStringLiteral("Relatório de Linhas"));
        detail()->setHeight(10.0);
        auto* texto = detail()->add<report::DBText>(QStringLiteral("QRDBText1"));
        texto->setField(QStringLiteral("TEXTO"));
        texto->setGeometry(0.0, 1.0, 100.0, 5.0);
        setPrintDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    }

    report::MemoryPipeline pipeline;
};

} // namespace formstest
