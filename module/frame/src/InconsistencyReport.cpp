/*
 * Lays out and prints a tabular report of accounting inconsistencies, built wholly in code on top
 * of a query the caller supplies. The constructor places the page header, detail and footer bands
 * through small helpers that create an element, position it in millimetres and style it. Company
 * and period are stored at construction but reach their header labels only in the before-print
 * hook. Printing switches the same report object from screen to printer and then hands it on.
 */
#include "frame/InconsistencyReport.h"

#include "report/ReportPages.h"

#include "report/QueryPipeline.h"

namespace frame {
namespace {

report::FontSpec arial(double size, bool bold = false, bool italic = false)
{
    report::FontSpec font;
    font.family = QStringLiteral("Arial");
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

// Creates the element on the band and returns it with its concrete type, so the caller can go on
// with settings that only a Label, Memo or DBText has.
template <class T>
T* place(report::Band* band, const QString& name, double left, double top, double width, double height)
{
    auto* element = band->add<T>(name);
    element->setGeometry(left, top, width, height);
    return element;
}

report::Label* label(report::Band* band, const QString& name, const QString& text, double left, double top,
                     double width, const report::FontSpec& font,
                     report::Alignment alignment = report::Alignment::Left)
{
    // The height follows the font: one point is 0.3528 mm, and the factor 1.25 adds room around
    // the line. A 9 pt label becomes 9 * 0.3528 * 1.25, about 3.97 mm high, a 14 pt one about 6.17
    // mm.
    auto* element = place<report::Label>(band, name, left, top, width, font.pointSize * 0.3528 * 1.25);
    element->setText(text);
    element->setFont(font);
    element->setAlignment(alignment);
    return element;
}

void rule(report::Band* band, const QString& name, double left, double top, double width)
{
    // The 0.3 is the height of the element's box; the thickness of the stroke is set apart, by the
    // pen width.
    auto* line = place<report::Line>(band, name, left, top, width, 0.3);
    line->setPenWidth(0.75);
}

} // namespace

InconsistencyReport::InconsistencyReport(db::Query& rows, const QString& empresa, const QString& periodo)
    : Relatorio(std::make_unique<report::Report>()),
      Q_Relatorio(std::make_unique<report::QueryPipeline>(rows)), sEmpresaContabil(empresa),
      sPeriodoContabil(periodo)
{
    report::Report& r = *Relatorio;
    r.setObjectName(QStringLiteral("Relatorio"));
    r.setUnit(report::Unit::Millimetre);
    r.setPaperMm(210.079, 296.863);
    r.setMarginsMm(6.35, 6.35, 6.35, 19.05);
    // Only the starting device; print() replaces it before the job goes out.
    r.setDevice(report::Device::Screen);
    r.setPipeline(Q_Relatorio.get());
    r.setNoDataBehavior(report::NoDataBehavior::BlankPage);

    report::Band* header = r.pageHeader();
    header->setHeight(38.1);
    label(header, QStringLiteral("ppLabelTitulo"), QStringLiteral("Relação Inconsistências Contabilização"),
          99.7, 11.4, 97.1, arial(14, true), report::Alignment::Right);
    rule(header, QStringLiteral("ppLine1"), 0.3, 18.3, 202.1);
    label(header, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0.8, 20.6, 14.0,
          arial(9, false, true));
    // Created without text. The pointer is kept because RelatorioBeforePrint fills the label in,
    // as it does for pplbPeriodo below.
    pplbEmpresa =
        label(header, QStringLiteral("pplbEmpresa"), QString(), 15.6, 20.6, 113.2, arial(9, false, true));
    label(header, QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 2.1, 25.4, 12.7,
          arial(9, false, true));
    pplbPeriodo =
        label(header, QStringLiteral("pplbPeriodo"), QString(), 15.6, 25.4, 67.7, arial(9, false, true));
    rule(header, QStringLiteral("ppLine2"), 0, 32.8, 202.1);
    rule(header, QStringLiteral("ppLine3"), 0, 37.3, 202.1);
    // Titles have their own positions, which need not match the columns below. "Chave" starts at
    // 40.2 because its values are right-aligned in a column from 31.0 to 48.5, so the title stands
    // over their right end. Moving a column means checking both tables.
    const struct
    {
        const char* text;
        double left;
    } titles[] = {{"Empresa", 0.8},  {"Data", 13.2},      {"Chave", 40.2},
                  {"Espécie", 49.5}, {"Documento", 86.5}, {"Descrição", 108.0}};
    int n = 0;
    // The counter is raised before use, so the names run from ppLabelColuna1 to ppLabelColuna6.
    // The titles hold accented letters and are therefore read as UTF-8, while the plain ASCII
    // field names below can go through Latin-1.
    for (const auto& title : titles)
        label(header, QStringLiteral("ppLabelColuna%1").arg(++n), QString::fromUtf8(title.text), title.left,
              33.3, 20.0, arial(8));

    report::Band* detail = r.detail();
    detail->setHeight(3.7);
    // Works together with the stretch set on the description memo: the memo grows with a long text
    // and the band has to grow with it.
    detail->setStretch(true);
    // The columns with a fixed height of one line. The error description is not among them because
    // it needs a Memo that can stretch.
    const struct
    {
        const char* field;
        double left;
        double width;
        report::Alignment alignment;
    } columns[] = {
        {"CODIGO_EMPRESA", 0.5, 11.1, report::Alignment::Right},
        {"DATA", 13.2, 16.9, report::Alignment::Left},
        {"CHAVE", 31.0, 17.5, report::Alignment::Right},
        {"ESPECIE", 49.2, 36.0, report::Alignment::Left},
        {"DOCUMENTO", 86.5, 20.6, report::Alignment::Left},
    };
    for (const auto& column : columns) {
        // The element name is derived from the field, so DATA gives ppDBDATA; renaming a field
        // here renames its element too.
        auto* text = place<report::DBText>(detail, QStringLiteral("ppDB") + QString::fromLatin1(column.field),
                                           column.left, 0, column.width, 3.7);
        text->setField(QString::fromLatin1(column.field));
        text->setFont(arial(8));
        text->setAlignment(column.alignment);
    }
    auto* description =
        place<report::Memo>(detail, QStringLiteral("ppDBMemoDESCRICAO_ERRO"), 108.0, 0, 85.5, 3.7);
    description->setField(QStringLiteral("DESCRICAO_ERRO"));
    description->setFont(arial(8));
    description->setStretch(true);

    report::Band* footer = r.pageFooter();
    footer->setHeight(5.0);
    rule(footer, QStringLiteral("ppLine4"), 0, 0, 202.1);
    label(footer, QStringLiteral("ppLabelRodape"), QStringLiteral("Orvik - Sistemas Corporativos - RB"), 0,
          0.5, 52.7, arial(9));
    label(footer, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 138.4, 0.5, 15.0, arial(9));
    auto* printed =
        place<report::SystemValue>(footer, QStringLiteral("ppSystemVariableData"), 153.7, 0.5, 24.0, 4.0);
    printed->setValue(report::SystemValue::Value::PrintDate);
    printed->setFont(arial(9));
    label(footer, QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 178.9, 0.5, 10.0, arial(9));
    auto* page =
        place<report::SystemValue>(footer, QStringLiteral("ppSystemVariablePagina"), 195.0, 0.5, 7.0, 4.0);
    page->setValue(report::SystemValue::Value::PageNumber);
    page->setFont(arial(9));
    page->setAlignment(report::Alignment::Right);

    // The hook captures this, so the object must stay at the same address for as long as its
    // report can still run.
    r.setBeforePrint([this] { RelatorioBeforePrint(); });
}

// Defaulted here, where QueryPipeline is a complete type, as destroying it through a unique_ptr
// requires.
InconsistencyReport::~InconsistencyReport() = default;

void InconsistencyReport::RelatorioBeforePrint()
{
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}

// The device has to be switched before the report is handed over. The print choice covers all
// pages, with the number of copies taken from the report itself.
void InconsistencyReport::print()
{
    Relatorio->setDevice(report::Device::Printer);
    report::printReport(*Relatorio, ui::PrintChoice::allPages(Relatorio->copies()),
                        QStringLiteral("Inconsistências Contábeis"));
}

} // namespace frame
