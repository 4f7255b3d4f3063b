#pragma once
// TF_Relatorio_Default: the base page report. A4 portrait, 10 mm margins,
// Arial 10; a page header with the company logo, the title and a rule, and a
// page footer with a rule, the system's name, the time of printing and the page
// number, on every page. Prints nothing without data. The logo is loaded on
// the first print or preview and kept for later ones.

#include "report/Report.h"

#include "ui/Printing.h"

namespace forms {

class TF_Relatorio_Default : public report::Report
{
    Q_OBJECT
  public:
    explicit TF_Relatorio_Default(QObject* owner = nullptr);

    report::Band* PageHeaderBand1 = nullptr;
    report::Band* PageFooterBand1 = nullptr;
    report::Image* QRImage1 = nullptr;         // company logo, stretched
    report::Label* QRLabel1 = nullptr;         // report title, right-aligned
    report::Line* QRShape1 = nullptr;          // header rule
    report::Line* QRShape2 = nullptr;          // footer rule
    report::Label* QRLabel2 = nullptr;         // "ORVIK - Sistemas Corporativos"
    report::Label* QRLabel3 = nullptr;         // "Emissão:"
    report::SystemValue* QRSysData1 = nullptr; // date and time of printing
    report::Label* QRLabel4 = nullptr;         // "Página:"
    report::SystemValue* QRSysData2 = nullptr; // page number

    // The report's before-print: loads the logo. A derived report that needs a
    // before-print of its own overrides this and calls the base first.
    virtual void F_Relatorio_DefaultBeforePrint();

    // The report in the preview window (TF_Preview, maximised, at page
    // width); true when the user printed from it. A report without data shows
    // nothing.
    bool Preview();
    // Prints as chosen in a print dialog; nothing without data.
    void Print(const ui::PrintChoice& choice);
    // The title the preview and the print job carry: the report title.
    QString jobTitle() const;

  private:
    void CarregaLogotipo();
};

} // namespace forms
