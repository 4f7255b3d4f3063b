#pragma once
// The printed list of accounting inconsistencies.

#include "report/Report.h"

#include <QString>

#include <memory>

namespace db {
class Query;
}
namespace report {
class Label;
class Pipeline;
} // namespace report

namespace frame {

class InconsistencyReport
{
  public:
    InconsistencyReport(db::Query& rows, const QString& empresa, const QString& periodo);
    ~InconsistencyReport();

    report::Report& report() { return *Relatorio; }
    // Generates and sends the report to the printer through the print seam.
    void print();

    std::unique_ptr<report::Report> Relatorio;
    report::Label* pplbEmpresa = nullptr;
    report::Label* pplbPeriodo = nullptr;

  private:
    void RelatorioBeforePrint();
    std::unique_ptr<report::Pipeline> Q_Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

} // namespace frame
