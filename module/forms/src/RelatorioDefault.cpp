/*
 * Lays out an A4 report frame in code: a header with logo, title and rule, and a footer with fixed
 * texts, print time and page number. The constructor builds every element once and registers a
 * callback that fetches the logo when printing starts. The title label also names the job, so its
 * text must be set before Preview or Print is called.
 */
#include "forms/RelatorioDefault.h"

#include "forms/Preview.h"

#include "frame/GlobalRoutines.h"
#include "report/ReportPages.h"

namespace forms {

namespace {

// Adds an element of type T to the band and returns it typed, so the caller can go on setting
// font, text or value. The four lengths are in the report's unit, millimetres here.
template <class T>
T* place(report::Band* band, const QString& name, double left, double top, double width, double height)
{
    auto* element = band->add<T>(name);
    element->setGeometry(left, top, width, height);
    return element;
}

report::FontSpec arial10()
{
    return report::FontSpec{QStringLiteral("Arial"), 10.0};
}

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default(QObject* owner) : report::Report(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    setUnit(report::Unit::Millimetre);
    setPaperMm(210.0, 297.0);
    // The margins leave 210 - 20 = 190 mm of width, which the right-aligned title box matches:
    // 149.5 + 40.5 = 190.
    setMarginsMm(10.0, 10.0, 10.0, 10.0);
    setPrintHeaderOnFirstPage(true);
    setPrintFooterOnLastPage(true);
    setNoDataBehavior(report::NoDataBehavior::PrintNothing);

    PageHeaderBand1 = pageHeader();
    PageHeaderBand1->setObjectName(QStringLiteral("PageHeaderBand1"));
    PageHeaderBand1->setHeight(14.8);
    QRImage1 = place<report::Image>(PageHeaderBand1, QStringLiteral("QRImage1"), 0.5, 0.5, 38.6, 12.4);
    QRLabel1 = place<report::Label>(PageHeaderBand1, QStringLiteral("QRLabel1"), 149.5, 5.3, 40.5, 6.0);
    QRLabel1->setFont(report::FontSpec{QStringLiteral("Tahoma"), 14.0});
    QRLabel1->setAlignment(report::Alignment::Right);
    QRLabel1->setText(QStringLiteral("Título do Relatório"));
    // The logo box ends at 0.5 + 12.4 = 12.9, so the rule at 13.0 clears it and still fits in the
    // 14.8 mm band.
    QRShape1 = place<report::Line>(PageHeaderBand1, QStringLiteral("QRShape1"), -0.8, 13.0, 197.4, 0.5);

    PageFooterBand1 = pageFooter();
    PageFooterBand1->setObjectName(QStringLiteral("PageFooterBand1"));
    PageFooterBand1->setHeight(9.0);
    QRShape2 = place<report::Line>(PageFooterBand1, QStringLiteral("QRShape2"), -1.3, -0.3, 197.4, 0.5);
    // Footer texts print inside their boxes: each box holds its text whole.
    QRLabel2 = place<report::Label>(PageFooterBand1, QStringLiteral("QRLabel2"), 0.5, 1.1, 55.0, 4.2);
    QRLabel2->setFont(arial10());
    QRLabel2->setText(QStringLiteral("ORVIK - Sistemas Corporativos"));
    QRLabel3 = place<report::Label>(PageFooterBand1, QStringLiteral("QRLabel3"), 112.4, 1.1, 14.8, 4.2);
    QRLabel3->setFont(arial10());
    QRLabel3->setText(QStringLiteral("Emissão:"));
    QRSysData1 =
        place<report::SystemValue>(PageFooterBand1, QStringLiteral("QRSysData1"), 128.1, 1.1, 33.0, 4.2);
    QRSysData1->setFont(arial10());
    QRSysData1->setValue(report::SystemValue::Value::PrintDateTime);
    // In this pattern mm is the month, so the minutes are written nn.
    QRSysData1->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    QRLabel4 = place<report::Label>(PageFooterBand1, QStringLiteral("QRLabel4"), 167.2, 1.1, 12.5, 4.2);
    QRLabel4->setFont(arial10());
    QRLabel4->setText(QStringLiteral("Página:"));
    QRSysData2 =
        place<report::SystemValue>(PageFooterBand1, QStringLiteral("QRSysData2"), 182.0, 1.1, 7.9, 4.2);
    QRSysData2->setFont(arial10());
    QRSysData2->setValue(report::SystemValue::Value::PageNumber);
    QRSysData2->setAlignment(report::Alignment::Right);

    // Deferring the logo to this callback keeps the lookup out of construction.
    setBeforePrint([this] { F_Relatorio_DefaultBeforePrint(); });
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint()
{
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    // The tag marks the attempt: 0 means not tried yet. A hidden image returns before the tag is
    // set, so it can still load if made visible later.
    if (!QRImage1->isVisible() || QRImage1->tag() != 0)
        return;
    // Set before the attempt, so a missing or unreadable logo is not looked up again when a
    // preview is followed by a print.
    QRImage1->setTag(1);
    // Without a logo (or when it cannot be read) the frame stays empty, silently.
    try {
        if (const std::optional<QImage> logo = frame::LogotipoEmpresa())
            QRImage1->setPicture(*logo);
    } catch (...) {
    }
}

QString TF_Relatorio_Default::jobTitle() const
{
    return QRLabel1->text();
}

bool TF_Relatorio_Default::Preview()
{
    // The module's own preview window, as for every page report.
    return PreviewReport(*this, jobTitle());
}

void TF_Relatorio_Default::Print(const ui::PrintChoice& choice)
{
    report::printReport(*this, choice, jobTitle());
}

} // namespace forms
