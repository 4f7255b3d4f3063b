/*
 * Builds the printed loading manifest in code: page header and footer, nested groups, item lines,
 * and sub-reports for product summaries and slaughter lots. The constructor assembles everything
 * once, binding elements to fields of the window's four queries; values are read only while the
 * report runs. Small helpers place the elements, and SummaryColumns lets one set of functions
 * build both product summaries. Before-print handlers call back into the window, so the window and
 * this object must outlive any printing. Element names must stay unique and stable, because
 * elements are looked up by name at run time.
 */
#include "ManifestPageReport.h"

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "db/Database.h"
#include "db/Query.h"

#include "report/ReportError.h"

#include <memory>

namespace manifest {

// The names and columns that tell the two product summaries apart.
struct SummaryColumns
{
    // Chooses more than the columns: the summary by production date also gets the conservation and
    // product groups and computes its own totals, while the other shows totals delivered by its
    // query.
    bool byProductionDate;
    QString n; // element name suffix
    // Fields of the summary's query that hold quantity and weight. Detail lines and calculated
    // totals take them from here, so both always read the same column.
    QString quantidade;
    QString peso;
    // Left edge and width of the two numeric columns, in pixels. Left plus width of the weight
    // column has to stay within kWidth: 620 + 125 and 600 + 145 both end exactly at 745.
    double colQuantidade, largQuantidade, colPeso, largPeso;
};

namespace {

using report::Alignment;
using report::Band;
using report::FontSpec;

// Printable width of A4 portrait within 6.35 mm margins, in screen pixels.
constexpr double kWidth = 745;

// Height of the loading-place header below the top of the manifest's remarks.
constexpr double kBelowRemarks = 17;

// Quantities show up to two decimals and drop trailing zeros, while weights have exactly three, so
// that kilograms line up on the decimal mark: 1234.5 prints with one decimal as a quantity and as
// 1234.500, grouped by thousands, as a weight. The part after the semicolon formats negative
// values.
const QString kQuantidadeMask = QStringLiteral("#,0.##;-#,0.##");
const QString kPesoMask = QStringLiteral("#,0.000;-#,0.000");

// The family goes through fromLatin1, so a name passed here has to be plain Latin-1 text.
FontSpec font(double size, bool bold = false, bool italic = false, const char* family = "Arial")
{
    FontSpec f;
    f.family = QString::fromLatin1(family);
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Fixed text. Alignment defaults to the right because most captions stand just left of their value
// and should end next to it; column titles over left-aligned text have to pass Alignment::Left.
report::Label& label(Band& band, const QString& name, const QString& text, double left, double top,
                     double width, const FontSpec& f, Alignment alignment = Alignment::Right)
{
    auto* l = band.add<report::Label>(name);
    l->setText(text);
    // The height follows from the font: points become pixels at 96 dpi by a factor of 4/3, and the
    // rest is room for ascenders and descenders. A 9 point text is 12 pixels tall and gets a box
    // of 14.4. The other text helpers use the same factor, so captions and values placed at the
    // same top line up.
    l->setGeometry(left, top, width, f.pointSize * 1.6);
    l->setFont(f);
    l->setAlignment(alignment);
    return *l;
}

// An element showing a field of the current row.
template <class T>
T& bound(Band& band, const QString& name, const QString& field, double left, double top, double width,
         const FontSpec& f)
{
    // T must offer setField, setGeometry and setFont. The concrete type is returned, so that
    // dbText and dbMemo can go on to set what only their own element has.
    auto* e = band.add<T>(name);
    e->setField(field);
    e->setGeometry(left, top, width, f.pointSize * 1.6);
    e->setFont(f);
    return *e;
}

// One line of field text in a fixed box. An empty format is handed on as it is, for fields that
// need no mask; dates and numbers pass theirs. Text that may exceed its box belongs in dbMemo
// instead.
report::DBText& dbText(Band& band, const QString& name, const QString& field, double left, double top,
                       double width, const FontSpec& f, Alignment alignment = Alignment::Left,
                       const QString& format = {})
{
    auto& t = bound<report::DBText>(band, name, field, left, top, width, f);
    t.setAlignment(alignment);
    t.setDisplayFormat(format);
    return t;
}

// Stretches downward with its text.
report::Memo& dbMemo(Band& band, const QString& name, const QString& field, double left, double top,
                     double width, const FontSpec& f, report::WrapMode wrap = report::WrapMode::Word)
{
    auto& m = bound<report::Memo>(band, name, field, left, top, width, f);
    // A growing memo needs a band that grows with it, so any band given to dbMemo must also have
    // setStretch(true). The manifest heading, the order header, the detail band and the packaging
    // totals all do.
    m.setStretch(true);
    m.setWrapMode(wrap);
    return m;
}

// A horizontal line one pixel high, across the full printable width unless told otherwise.
report::Line& rule(Band& band, const QString& name, double top, double left = 0, double width = kWidth)
{
    auto* l = band.add<report::Line>(name);
    l->setGeometry(left, top, width, 1);
    return *l;
}

// Background for a group of texts. Callers add the box before the texts that lie on it; keep that
// order so the fill does not end up over them.
report::Shape& greyBox(Band& band, const QString& name, double left, double top, double width, double height,
                       int grey = 215)
{
    auto* s = band.add<report::Shape>(name);
    s->setGeometry(left, top, width, height);
    s->setFillColor(QColor(grey, grey, grey));
    // A default-constructed QColor is invalid, which stands here for having no border colour.
    s->setBorderColor(QColor());
    return *s;
}

// Adds up a field over the rows. With a resetGroup the sum starts again for each instance of that
// group; with nullptr it is tied to no group and covers the whole run of the band set, which is
// what the packaging totals want.
report::Calc& sum(Band& band, const QString& name, const QString& field, double left, double top,
                  double width, const FontSpec& f, const QString& format, report::Group* resetGroup = nullptr)
{
    auto* c = band.add<report::Calc>(name);
    c->setField(field);
    c->setFunction(report::Calc::Function::Sum);
    c->setGeometry(left, top, width, f.pointSize * 1.6);
    c->setFont(f);
    c->setAlignment(Alignment::Right);
    c->setDisplayFormat(format);
    c->setResetGroup(resetGroup);
    return *c;
}

// The box and its caption are separate elements. The caption is named after the box with Caption
// appended, so ppCheckBoxExpedidos comes with ppCheckBoxExpedidosCaption; whoever hides or moves
// one has to handle both. The box sits one pixel lower to centre it on the caption, which starts 3
// pixels after its right edge.
report::CheckBox& checkBox(Band& band, const QString& name, const QString& caption, double left, double top,
                           double captionWidth)
{
    auto* box = band.add<report::CheckBox>(name);
    box->setGeometry(left, top + 1, 11, 11);
    label(band, name + QStringLiteral("Caption"), caption, left + 14, top, captionWidth, font(8, false, true),
          Alignment::Left);
    return *box;
}

// The braces fill SummaryColumns by position, so the order of the values must follow the order of
// the fields. The suffix differs between the two summaries and goes into the names of the elements
// both of them have.
SummaryColumns summaryColumns(bool byProductionDate)
{
    if (byProductionDate)
        return {true,
                QStringLiteral("2"),
                QStringLiteral("TOTAL_CAIXAS"),
                QStringLiteral("PESO_DATA_PRODUCAO"),
                390,
                110,
                620,
                125};
    return {false, QStringLiteral("1"), QStringLiteral("QUANTIDADE"), QStringLiteral("PESO"), 420, 140, 600,
            145};
}

// Both summaries live in one report and are built by the same code, so names here carry the
// suffix: the title becomes ppLabelResumoTitulo1 in one and ppLabelResumoTitulo2 in the other.
// Without it a lookup by name could not tell them apart.
void summaryTitle(Band& titulo, const SummaryColumns& c)
{
    const QString& n = c.n;
    titulo.setHeight(26);
    label(titulo, QStringLiteral("ppLabelResumoTitulo") + n,
          QStringLiteral("Resumo por Produto - Tipo Embalagem"), 0, 2, 400, font(11, true, false, "Tahoma"),
          Alignment::Left);
    rule(titulo, QStringLiteral("ppLineResumoTitulo") + n, 23);
}

// One group per conservation type, kept together on a page.
void conservationGroup(report::BandSet& body)
{
    const FontSpec dezNegrito = font(10, true);
    report::Group* conservacao =
        body.addGroup(QStringLiteral("ppGroupConservacao"), QStringLiteral("DESCRICAO_TIPO_CONSERVACAO"));
    conservacao->setKeepTogether(true);
    conservacao->header()->setHeight(18);
    label(*conservacao->header(), QStringLiteral("ppLabelTipoConservacao"),
          QStringLiteral("Tipo Conservação:"), 0, 2, 122, dezNegrito);
    dbText(*conservacao->header(), QStringLiteral("ppDBTextTipoConservacao"),
           QStringLiteral("DESCRICAO_TIPO_CONSERVACAO"), 124, 2, 400, dezNegrito);
    // The group has no totals of its own, so its footer takes no room.
    conservacao->footer()->setHeight(0);
}

// Builds what both summaries share: the group, its title and the product and description captions.
// The numeric captions in the second header row (top 19) and the contents of the footer are left
// to productionDateTotals or loadingPlaceTotals, which is why the group is returned.
report::Group* summaryTypeGroup(report::BandSet& body, const SummaryColumns& c)
{
    const QString& n = c.n;
    const FontSpec dez = font(10);
    const FontSpec dezNegrito = font(10, true);
    report::Group* tipo =
        body.addGroup(QStringLiteral("ppGroupTipoResumo") + n, QStringLiteral("TIPO_RESUMO"));
    Band& cabecalho = *tipo->header();
    cabecalho.setHeight(36);
    dbText(cabecalho, QStringLiteral("ppDBTextTipoResumo") + n, QStringLiteral("TIPO_RESUMO"), 0, 2, 200,
           dezNegrito);
    label(cabecalho, QStringLiteral("ppLabelResumoProduto") + n, QStringLiteral("Produto"), 0, 19, 60, dez);
    label(cabecalho, QStringLiteral("ppLabelResumoDescricao") + n, QStringLiteral("Descrição"), 66, 19, 200,
          dez, Alignment::Left);
    tipo->footer()->setHeight(18);
    return tipo;
}

// Boxes and kilograms by production date, totalled per product and per summary type.
void productionDateTotals(report::BandSet& body, report::Group& tipo, const SummaryColumns& c)
{
    const FontSpec dez = font(10);
    const FontSpec noveNegrito = font(9, true);
    const QString& quantidade = c.quantidade;
    const QString& peso = c.peso;
    Band& cabecalho = *tipo.header();
    Band& rodape = *tipo.footer();
    // Names from here on carry no suffix, because this function runs only for the summary by
    // production date. The left edges and widths repeat those in summaryDetail; move a column in
    // both places.
    label(cabecalho, QStringLiteral("ppLabelQuantidadeUn"), QStringLiteral("Quantidade (Un)"), 390, 19, 110,
          dez);
    // Production date and expiry date share one column, here and in the detail line, with
    // identical boxes at 510. Only one of the two can be readable at a time, so hiding or showing
    // one means doing it for both its caption and its value.
    label(cabecalho, QStringLiteral("ppLabelDataProducao"), QStringLiteral("Data Produção"), 510, 19, 100,
          dez, Alignment::Center);
    label(cabecalho, QStringLiteral("ppLabelDataValidade"), QStringLiteral("Data Validade"), 510, 19, 100,
          dez, Alignment::Center);
    label(cabecalho, QStringLiteral("ppLabelTotalKg"), QStringLiteral("Total (Kg)"), 620, 19, 125, dez);
    label(rodape, QStringLiteral("ppLabelTotalGeral"), QStringLiteral("Total Geral:"), 280, 2, 100,
          noveNegrito);
    // Resets with the summary type, not with the product. If product A has rows of 10 and 5 boxes
    // and product B one of 7, the product footers show 15 and 7 and this one shows 22.
    sum(rodape, QStringLiteral("ppDBCalcTotalGeralCaixas"), quantidade, 390, 2, 110, noveNegrito,
        kQuantidadeMask, &tipo);
    sum(rodape, QStringLiteral("ppDBCalcTotalGeralPeso"), peso, 620, 2, 125, noveNegrito, kPesoMask, &tipo);

    // Added after the summary type group, so products break inside a type and their totals come
    // before the type's total. The header is empty because each detail line already names the
    // product; the group exists for its footer.
    report::Group* produto =
        body.addGroup(QStringLiteral("ppGroupProduto"), QStringLiteral("CODIGO_PRODUTO"));
    produto->header()->setHeight(0);
    Band& rodapeProduto = *produto->footer();
    rodapeProduto.setHeight(16);
    label(rodapeProduto, QStringLiteral("ppLabelTotalProduto"), QStringLiteral("Total:"), 280, 1, 100,
          noveNegrito);
    sum(rodapeProduto, QStringLiteral("ppDBCalcProdutoCaixas"), quantidade, 390, 1, 110, noveNegrito,
        kQuantidadeMask, produto);
    sum(rodapeProduto, QStringLiteral("ppDBCalcProdutoPeso"), peso, 620, 1, 125, noveNegrito, kPesoMask,
        produto);
}

// Units and kilograms with the running totals of the summary type.
void loadingPlaceTotals(report::Group& tipo)
{
    const FontSpec dez = font(10);
    const FontSpec nove = font(9);
    Band& cabecalho = *tipo.header();
    Band& rodape = *tipo.footer();
    label(cabecalho, QStringLiteral("ppLabelTotalUnidades"), QStringLiteral("Total (Unidades)"), 420, 19, 140,
          dez);
    label(cabecalho, QStringLiteral("ppLabelTotalQuilos"), QStringLiteral("Total (Quilos)"), 600, 19, 145,
          dez);
    label(rodape, QStringLiteral("ppLabelTotalTipo"), QStringLiteral("Total:"), 310, 2, 100, nove);
    dbText(rodape, QStringLiteral("ppDBTextQuantidadeAcumulada"), QStringLiteral("QUANTIDADE_ACUMULADA"), 420,
           2, 140, nove, Alignment::Right, kQuantidadeMask);
    dbText(rodape, QStringLiteral("ppDBTextPesoAcumulado"), QStringLiteral("PESO_ACUMULADO"), 600, 2, 145,
           nove, Alignment::Right, kPesoMask);
}

// The code and description columns are common; the rest follows the kind of summary. Quantity and
// weight come from the field names in c, but their positions are written out and must match both
// the captions in the group header and the columns in SummaryColumns.
void summaryDetail(Band& detalhe, const SummaryColumns& c)
{
    const QString& n = c.n;
    const FontSpec nove = font(9);
    const QString& quantidade = c.quantidade;
    const QString& peso = c.peso;
    detalhe.setHeight(15);
    dbText(detalhe, QStringLiteral("ppDBTextResumoCodigo") + n, QStringLiteral("CODIGO_PRODUTO"), 0, 1, 60,
           nove, Alignment::Right);
    dbText(detalhe, QStringLiteral("ppDBTextResumoDescricao") + n, QStringLiteral("DESCRICAO_PRODUTO"), 66, 1,
           320, nove);
    if (c.byProductionDate) {
        dbText(detalhe, QStringLiteral("ppDBTextTotalCaixas"), quantidade, 390, 1, 110, nove,
               Alignment::Right, kQuantidadeMask);
        dbText(detalhe, QStringLiteral("ppDBTextDataProducao"), QStringLiteral("DATA_PRODUCAO"), 510, 1, 100,
               nove, Alignment::Center, QStringLiteral("dd/mm/yyyy"));
        dbText(detalhe, QStringLiteral("ppDBTextDataValidade"), QStringLiteral("DATA_VALIDADE"), 510, 1, 100,
               nove, Alignment::Center, QStringLiteral("dd/mm/yyyy"));
        dbText(detalhe, QStringLiteral("ppDBTextPesoDataProducao"), peso, 620, 1, 125, nove, Alignment::Right,
               kPesoMask);
    } else {
        dbText(detalhe, QStringLiteral("ppDBTextResumoQuantidade"), quantidade, 420, 1, 140, nove,
               Alignment::Right, kQuantidadeMask);
        dbText(detalhe, QStringLiteral("ppDBTextResumoPeso"), peso, 600, 1, 145, nove, Alignment::Right,
               kPesoMask);
    }
}

} // namespace

// The window's four queries are dereferenced straight away, so they must exist before this object
// is created. Only references are kept; the queries remain the window's.
ManifestPageReport::ManifestPageReport(TF_Rel_Expedicao& window)
    : window_(window), relatorio_(*window.Q_Relatorio), resumoLocalEmbarque_(*window.Q_ResumoLocalEmbarque),
      resumoDataProducao_(*window.Q_ResumoDataProducao), resumoAbate_(*window.Q_ResumoAbate),
      report_(new report::Report(&window))
{
    report_->setObjectName(QStringLiteral("ppRpt_Romaneio_Carregamento"));
    report_->setUnit(report::Unit::ScreenPixel);
    report_->setPaperMm(210.0, 297.0);
    report_->setMarginsMm(6.35, 6.35, 6.35, 6.35);
    report_->setPipeline(&relatorio_);
    report_->setDevice(report::Device::Screen);
    // The handlers capture this and reach the window through window_. They run while the report is
    // produced, not here, so they see the window's state at that time.
    report_->setBeforePrint([this] { window_.ppRpt_Romaneio_CarregamentoBeforePrint(); });
    // The report reads one moment of the company database: its groups'
    // summaries agree with each other, and a server works each manifest's
    // boxes out once instead of once per group.
    report_->setGenerationScope([this]() -> std::shared_ptr<void> {
        // Looked up at each generation rather than once in the constructor, so a database
        // connected or changed later is picked up. Without a connected database the scope is empty
        // and the report runs without a snapshot.
        db::Database* database = db::Database::findByAlias(window_.Q_Relatorio->DatabaseName());
        if (!database || !database->Connected())
            return nullptr;
        // The snapshot lasts as long as the returned pointer is held. Although the type is erased
        // to void, shared_ptr remembers how to destroy a ReadSnapshot, so releasing the pointer
        // ends it properly.
        return std::make_shared<db::ReadSnapshot>(database->connection());
    });
    buildPage();
    buildGroups();
}

// Deleting the report also disposes of the callbacks stored in it, which hold this object's
// address and must not be called afterwards.
ManifestPageReport::~ManifestPageReport()
{
    delete report_;
}

// Sets the heading's height from where the remarks currently start, leaving one row of 17 pixels
// for them. With the remarks at their built position of 119 this gives 136; moved up to 85, it
// would give 102. Call it after moving the remarks and before the band prints; longer remarks
// still stretch the band.
void ManifestPageReport::fitHeaderToRemarks()
{
    auto& remarks = element<report::Element>(QStringLiteral("ppDBMemoObservacoes"));
    remarks.band()->setHeight(remarks.top() + kBelowRemarks);
}

// Turns a missing element into a ReportError that carries the name, so callers never get a null
// pointer. Names are plain strings, so a renamed element shows up only at run time, not when
// compiling.
report::Element& ManifestPageReport::elementNamed(const QString& name)
{
    report::Element* e = report_->findElement(name);
    if (!e)
        throw report::ReportError(QStringLiteral("Report element %1 not found").arg(name));
    return *e;
}

// Lays out what repeats on every page. Heights are fixed here: the last header rule lies at 105 in
// a band of 107, so another row of options means raising the height and moving that rule.
void ManifestPageReport::buildPage()
{
    Band& header = *report_->pageHeader();
    header.setObjectName(QStringLiteral("ppHeaderBand1"));
    header.setHeight(107); // 28.3 mm
    header.setBeforePrint([this] { window_.ppHeaderBand1BeforePrint(); });

    auto* logo = header.add<report::Image>(QStringLiteral("ppImage1"));
    // Only the place for the logo is reserved here; no picture is loaded.
    logo->setGeometry(0, 0, 140, 41); // 37.0 by 10.8 mm
    label(header, QStringLiteral("ppLabelTitulo"), QStringLiteral("Expedição - Romaneio:"), 400, 4, 250,
          font(14, false, false, "Tahoma"));
    dbText(header, QStringLiteral("ppDBTextRomaneioTitulo"), QStringLiteral("SEQUENCIAL_ROMANEIO"), 655, 4,
           90, font(14, false, false, "Tahoma"));
    rule(header, QStringLiteral("ppLineCabecalho1"), 44);
    label(header, QStringLiteral("ppLabelEmpresaTitulo"), QStringLiteral("Empresa:"), 0, 48, 52,
          font(9, false, true));
    // Company and date start out blank, unlike the captions beside them. Their text has to be set
    // through the element names before the header prints.
    label(header, QStringLiteral("ppLabelEmpresa"), QString(), 54, 48, 560, font(9, false, true),
          Alignment::Left);
    label(header, QStringLiteral("ppLabelDataTitulo"), QStringLiteral("Data:"), 0, 63, 50,
          font(9, false, true));
    label(header, QStringLiteral("ppLabelData"), QString(), 54, 63, 300, font(9, false, true),
          Alignment::Left);

    // The options of the print run in two rows of three, at 0, 200 and 400. No state is set here,
    // so the boxes have to be ticked by name before the header prints.
    checkBox(header, QStringLiteral("ppCheckBoxNaoExpedidos"), QStringLiteral("Não Expedidos"), 0, 78, 110);
    checkBox(header, QStringLiteral("ppCheckBoxExpedidos"), QStringLiteral("Expedidos"), 200, 78, 110);
    checkBox(header, QStringLiteral("ppCheckBoxObsPedido"), QStringLiteral("Imprimir Observações por Pedido"),
             400, 78, 200);
    checkBox(header, QStringLiteral("ppCheckBoxResumoLinha"),
             QStringLiteral("Imprimir Resumo por Linha de Produto"), 0, 92, 185);
    checkBox(header, QStringLiteral("ppCheckBoxOrdenarResumo"),
             QStringLiteral("Ordenar Resumo por Código Produto"), 200, 92, 185);
    checkBox(header, QStringLiteral("ppCheckBoxPreferencias"),
             QStringLiteral("Imprimir Preferências de Linha de Produto"), 400, 92, 210);

    greyBox(header, QStringLiteral("ppShapePrograma"), 655, 66, 90, 34);
    label(header, QStringLiteral("ppLabelPrograma"), QStringLiteral("VEN082"), 655, 76, 90, font(9, true),
          Alignment::Center);
    rule(header, QStringLiteral("ppLineCabecalho2"), 105);

    Band& footer = *report_->pageFooter();
    footer.setObjectName(QStringLiteral("ppFooterBand1"));
    footer.setHeight(15); // 4.0 mm
    const FontSpec rodape = font(8, false, false, "Tahoma");
    rule(footer, QStringLiteral("ppLineRodape"), 0);
    label(footer, QStringLiteral("ppLabelSoftware"), QStringLiteral("QUINTARA Software"), 0, 2, 150, rodape,
          Alignment::Left);
    label(footer, QStringLiteral("ppLabelUsuario"), QStringLiteral("Usuário:"), 220, 2, 250, rodape,
          Alignment::Center);
    label(footer, QStringLiteral("ppLabelDataImpressao"), QStringLiteral("Data:"), 500, 2, 30, rodape);
    auto* quando = footer.add<report::SystemValue>(QStringLiteral("ppSystemVariableData"));
    quando->setValue(report::SystemValue::Value::PrintDateTime);
    quando->setGeometry(534, 2, 90, 13);
    quando->setFont(rodape);
    // In this mask nn stands for the minutes, since mm is already taken by the month.
    quando->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    label(footer, QStringLiteral("ppLabelPagina"), QStringLiteral("Página:"), 640, 2, 50, rodape);
    auto* pagina = footer.add<report::SystemValue>(QStringLiteral("ppSystemVariablePagina"));
    pagina->setValue(report::SystemValue::Value::PageNumber);
    pagina->setGeometry(694, 2, 51, 13);
    pagina->setFont(rodape);
}

// Groups are added from the outermost to the innermost: manifest, loading place, packaging type,
// order, and then the item lines. Changing the order of these calls would change which group
// encloses which, and with it the page breaks and the place of the summaries.
void ManifestPageReport::buildGroups()
{
    buildManifestGroup();
    buildLoadingPlaceGroup();
    buildPackagingGroup();
    buildOrderGroup();
    buildItems();
}

void ManifestPageReport::buildManifestGroup()
{
    // Manifest: each on a new page; the slaughter lots close it.
    report::Group* romaneio =
        report_->addGroup(QStringLiteral("ppGroup2"), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    romaneio->setNewPage(true);
    romaneio->header()->setObjectName(QStringLiteral("ppGroupHeaderBand2"));
    // The manifest prints no heading of its own. It is part of the loading place header, so that
    // it appears again for each loading place.
    romaneio->header()->setHeight(0);

    Band& rodapeRomaneio = *romaneio->footer();
    rodapeRomaneio.setObjectName(QStringLiteral("ppGroupFooterBand2"));
    // The lots take as many lines as the query returns, so the band must be able to grow beyond
    // the 20 pixels given to the sub-report.
    rodapeRomaneio.setStretch(true);
    rodapeRomaneio.setHeight(24);
    rodapeRomaneio.setBeforePrint([this] { window_.ppGroupFooterBand2BeforePrint(); });
    auto* abate = rodapeRomaneio.add<report::SubReport>(QStringLiteral("SRResumoAbate"));
    abate->setGeometry(0, 2, kWidth, 20);
    buildSlaughterLots(*abate);
    // The note hangs on the footer as a child band, which puts it below the lots however far they
    // stretch. It explains the asterisk in the item title Dias*.
    Band* nota = report_->addChildBand(QStringLiteral("ppChildBandNota"), &rodapeRomaneio);
    nota->setHeight(14);
    label(*nota, QStringLiteral("ppLabelDiasMaximo"), QStringLiteral("*Dias Máximo Produção"), 0, 2, 200,
          font(8), Alignment::Left);
}

void ManifestPageReport::buildLoadingPlaceGroup()
{
    // Loading place: new page, with the manifest's heading.
    report::Group* local = report_->addGroup(QStringLiteral("ppGroup1"), QStringLiteral("LOCAL_EMBARQUE"));
    local->setNewPage(true);
    Band& cabecalho = *local->header();
    cabecalho.setObjectName(QStringLiteral("ppGroupHeaderBand1"));
    cabecalho.setStretch(true);
    // 119 is the top of the remarks memo in buildManifestHeading, and the sum is what
    // fitHeaderToRemarks computes for that position. If the memo moves, change this number too.
    cabecalho.setHeight(119 + kBelowRemarks);
    cabecalho.setBeforePrint([this] { window_.ppGroupHeaderBand1BeforePrint(); });

    local->footer()->setObjectName(QStringLiteral("ppGroupFooterBand1"));
    local->footer()->setHeight(0);

    buildManifestHeading(cabecalho);
    buildItemTitles(*report_->addChildBand(QStringLiteral("ppChildBandTitulos"), &cabecalho));
}

// Rows are 17 pixels apart, with captions ending near 80 and values starting at 84. The remarks
// come last because they alone can grow; anything placed below them in this band could be overrun,
// which is why the item titles go in a child band.
void ManifestPageReport::buildManifestHeading(Band& cabecalho)
{
    const FontSpec rotulo = font(9, true);
    const FontSpec valor = font(9);
    label(cabecalho, QStringLiteral("ppLabelRomaneio"), QStringLiteral("Romaneio:"), 0, 0, 80, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextRomaneio"), QStringLiteral("SEQUENCIAL_ROMANEIO"), 84, 0, 120,
           valor);
    label(cabecalho, QStringLiteral("ppLabelPlaca"), QStringLiteral("Placa:"), 430, 0, 60, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextPlaca"), QStringLiteral("PLACA_VEICULO"), 494, 0, 80, valor);
    dbText(cabecalho, QStringLiteral("ppDBTextUfPlaca"), QStringLiteral("UF_PLACA"), 578, 0, 30, valor);
    label(cabecalho, QStringLiteral("ppLabelAgente"), QStringLiteral("Agente:"), 0, 17, 80, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextAgente"), QStringLiteral("AGENTE"), 84, 17, 340, valor);
    label(cabecalho, QStringLiteral("ppLabelCidadeAgente"), QStringLiteral("Cidade:"), 430, 17, 60, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextCidadeAgente"), QStringLiteral("CIDADE_AGENTE"), 494, 17, 160,
           valor);
    label(cabecalho, QStringLiteral("ppLabelUfAgente"), QStringLiteral("UF:"), 660, 17, 30, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextUfAgente"), QStringLiteral("UF_AGENTE"), 694, 17, 51, valor);
    label(cabecalho, QStringLiteral("ppLabelDataRomaneio"), QStringLiteral("Data:"), 0, 34, 80, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextData"), QStringLiteral("DATA"), 84, 34, 120, valor,
           Alignment::Left, QStringLiteral("dd/mm/yyyy"));
    label(cabecalho, QStringLiteral("ppLabelPedidos"), QStringLiteral("Pedidos:"), 0, 51, 80, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextPedidos"), QStringLiteral("PEDIDO"), 84, 51, 120, valor);
    label(cabecalho, QStringLiteral("ppLabelInvoice"), QStringLiteral("Invoice:"), 0, 68, 80, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextInvoice"), QStringLiteral("NUMERO_INVOICE"), 84, 68, 200,
           valor);
    label(cabecalho, QStringLiteral("ppLabelOrdemVenda"), QStringLiteral("Ordem Venda:"), 0, 85, 83, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextOrdemVenda"), QStringLiteral("ID_ORDEM_VENDA"), 84, 85, 200,
           valor);
    label(cabecalho, QStringLiteral("ppLabelContainer"), QStringLiteral("Container:"), 0, 102, 80, rotulo);
    dbText(cabecalho, QStringLiteral("ppDBTextContainer"), QStringLiteral("NUMERO_CONTAINER"), 84, 102, 200,
           valor);
    label(cabecalho, QStringLiteral("ppLabelObservacao"), QStringLiteral("Observação:"), 0, 119, 80, rotulo);
    // Wraps at any character, so a long run without spaces also stays within the width instead of
    // being cut off.
    dbMemo(cabecalho, QStringLiteral("ppDBMemoObservacoes"), QStringLiteral("OBSERVACOES"), 84, 119,
           kWidth - 84, valor, report::WrapMode::Character);
}

// Item titles, in a band of their own right under the remarks.
void ManifestPageReport::buildItemTitles(Band& titulos)
{
    const FontSpec rotulo = font(9, true);
    titulos.setHeight(42);
    rule(titulos, QStringLiteral("ppLineTitulos1"), 2);
    // The shade marks the two preference columns, Dias and SIF, from 243 to 385. buildItems
    // repeats it with the same left edge and width, a little lighter, behind each item; the column
    // titles likewise share their positions with the item fields, so adjust both functions
    // together.
    greyBox(titulos, QStringLiteral("ppShapeTituloPreferencias"), 243, 4, 142, 16, 225);
    label(titulos, QStringLiteral("ppLabelProduto"), QStringLiteral("Produto"), 0, 5, 60, rotulo);
    label(titulos, QStringLiteral("ppLabelDescricao"), QStringLiteral("Descrição"), 66, 5, 170, rotulo,
          Alignment::Left);
    label(titulos, QStringLiteral("ppLabelDias"), QStringLiteral("Dias*"), 245, 5, 35, rotulo);
    label(titulos, QStringLiteral("ppLabelSif"), QStringLiteral("SIF ñ Permitidos"), 284, 5, 100, rotulo,
          Alignment::Left);
    label(titulos, QStringLiteral("ppLabelQtde"), QStringLiteral("Qtde."), 540, 5, 70, rotulo);
    label(titulos, QStringLiteral("ppLabelUnd"), QStringLiteral("Und"), 614, 5, 30, rotulo,
          Alignment::Center);
    label(titulos, QStringLiteral("ppLabelEmbarque"), QStringLiteral("Embarque"), 650, 5, 95, rotulo,
          Alignment::Left);
    rule(titulos, QStringLiteral("ppLineTitulos2"), 22);
    // The group breaks on LOCAL_EMBARQUE but prints LOCAL_EMBARQUE_DEF, so both fields must be in
    // the main query.
    dbText(titulos, QStringLiteral("ppDBTextLocalEmbarque"), QStringLiteral("LOCAL_EMBARQUE_DEF"), 0, 25, 400,
           rotulo);
}

void ManifestPageReport::buildPackagingGroup()
{
    // Packaging type: new page; its footer holds one of the two product summaries.
    report::Group* embalagem =
        report_->addGroup(QStringLiteral("ppGroup7"), QStringLiteral("TIPO_EMBALAGEM"));
    embalagem->setNewPage(true);
    Band& cabecalhoEmbalagem = *embalagem->header();
    cabecalhoEmbalagem.setObjectName(QStringLiteral("ppGroupHeaderBand7"));
    cabecalhoEmbalagem.setHeight(18);
    label(cabecalhoEmbalagem, QStringLiteral("ppLabelTipoEmbalagem"), QStringLiteral("Tipo Embalagem:"), 0, 1,
          90, font(8, true));
    dbText(cabecalhoEmbalagem, QStringLiteral("ppDBTextTipoEmbalagem"), QStringLiteral("TIPO_EMBALAGEM"), 94,
           1, 300, font(8, true));
    rule(cabecalhoEmbalagem, QStringLiteral("ppLineTipoEmbalagem"), 16);
    Band& rodapeEmbalagem = *embalagem->footer();
    rodapeEmbalagem.setObjectName(QStringLiteral("ppGroupFooterBand7"));
    // The footer starts with room for a 20 pixel sub-report below the rule and grows to the real
    // length of the summary.
    rodapeEmbalagem.setStretch(true);
    rodapeEmbalagem.setHeight(28);
    rodapeEmbalagem.setBeforePrint([this] { window_.ppGroupFooterBand7BeforePrint(); });
    rule(rodapeEmbalagem, QStringLiteral("ppLineResumo"), 2);
    // ppSRResumoRomaneioExpedido is the summary by loading place and ppSRResumoRomaneio the one by
    // production date. Both occupy the same rectangle, so only one should be visible when the
    // footer prints; with both shown they would overlap.
    auto* porLocal = rodapeEmbalagem.add<report::SubReport>(QStringLiteral("ppSRResumoRomaneioExpedido"));
    porLocal->setGeometry(0, 6, kWidth, 20);
    buildProductSummary(*porLocal, false);
    auto* porData = rodapeEmbalagem.add<report::SubReport>(QStringLiteral("ppSRResumoRomaneio"));
    porData->setGeometry(0, 6, kWidth, 20);
    buildProductSummary(*porData, true);
}

void ManifestPageReport::buildOrderGroup()
{
    // Order: heading and remark, a rule after its items.
    report::Group* pedido =
        report_->addGroup(QStringLiteral("ppGroup8"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    Band& cabecalhoPedido = *pedido->header();
    cabecalhoPedido.setObjectName(QStringLiteral("ppGroupHeaderBand8"));
    cabecalhoPedido.setStretch(true);
    cabecalhoPedido.setHeight(26);
    cabecalhoPedido.setBeforePrint([this] { window_.ppGroupHeaderBand8BeforePrint(); });
    const FontSpec sete = font(7);
    // Captions and values fill the line almost without gaps, from 0 to 706 + 39 = 745. Widening
    // one box means taking the space from a neighbour.
    const FontSpec seteNegrito = font(7, true);
    // Texts print inside their boxes: the caption's box holds it whole.
    label(cabecalhoPedido, QStringLiteral("ppLabelOrdemCarregamento"), QStringLiteral("Ordem Carregamento:"),
          0, 2, 101, seteNegrito);
    report::DBText& ordem = dbText(cabecalhoPedido, QStringLiteral("ppDBText11"),
                                   QStringLiteral("DESCRICAO_ORDEM_CARREGAMENTO"), 104, 2, 51, seteNegrito);
    // This handler belongs to the single text, unlike the before-print handlers, which belong to
    // whole bands.
    ordem.setOnPrint([this] { window_.ppDBText11Print(); });
    label(cabecalhoPedido, QStringLiteral("ppLabelCliente"), QStringLiteral("Cliente:"), 156, 2, 34, sete);
    dbText(cabecalhoPedido, QStringLiteral("ppDBTextCliente"), QStringLiteral("NOME_FANTASIA_CLIENTE"), 193,
           2, 230, sete);
    label(cabecalhoPedido, QStringLiteral("ppLabelCidade"), QStringLiteral("Cidade:"), 425, 2, 34, sete);
    dbText(cabecalhoPedido, QStringLiteral("ppDBTextCidade"), QStringLiteral("CIDADE"), 462, 2, 110, sete);
    label(cabecalhoPedido, QStringLiteral("ppLabelPedido"), QStringLiteral("Pedido:"), 574, 2, 32, sete);
    dbText(cabecalhoPedido, QStringLiteral("ppDBTextPedido"), QStringLiteral("SEQUENCIAL_PEDIDO"), 609, 2, 45,
           sete);
    label(cabecalhoPedido, QStringLiteral("ppLabelNotaFiscal"), QStringLiteral("Nota Fiscal:"), 655, 2, 48,
          sete);
    dbText(cabecalhoPedido, QStringLiteral("ppDBTextNotaFiscal"), QStringLiteral("MAIOR_NOTA"), 706, 2, 39,
           sete);
    label(cabecalhoPedido, QStringLiteral("ppLabelObs"), QStringLiteral("Obs:"), 0, 14, 86, sete);
    // The remark begins on the second row, below the order's data, so it can grow downward without
    // touching them. Its width runs from 89 to the right edge.
    dbMemo(cabecalhoPedido, QStringLiteral("ppDBMemoObsPedido"), QStringLiteral("OBS_PEDIDO"), 89, 14,
           kWidth - 89, sete);
    Band& rodapePedido = *pedido->footer();
    rodapePedido.setObjectName(QStringLiteral("ppGroupFooterBand8"));
    rodapePedido.setHeight(4);
    rule(rodapePedido, QStringLiteral("ppLinePedido"), 1);
}

// One line per row of the main query. The band stretches for the memos, the blocked SIF numbers
// and the campaign; the other fields keep their single line at the top.
void ManifestPageReport::buildItems()
{
    const FontSpec sete = font(7);
    Band& detalhe = *report_->detail();
    detalhe.setObjectName(QStringLiteral("ppDetailBand1"));
    detalhe.setStretch(true);
    detalhe.setHeight(12);
    greyBox(detalhe, QStringLiteral("ppShapeDetalhePreferencias"), 243, 0, 142, 12, 235);
    dbText(detalhe, QStringLiteral("ppDBTextCodigoProduto"), QStringLiteral("CODIGO_PRODUTO"), 0, 1, 60, sete,
           Alignment::Right);
    dbText(detalhe, QStringLiteral("ppDBTextDescricao"), QStringLiteral("DESCRICAO_PRODUTO"), 66, 1, 265,
           sete);
    dbText(detalhe, QStringLiteral("ppDBTextLimite"), QStringLiteral("LIMITE_DATA_PRODUCAO"), 245, 1, 35,
           sete, Alignment::Right);
    dbMemo(detalhe, QStringLiteral("ppDBMemoSif"), QStringLiteral("SIF_BLOQUEADO"), 284, 1, 100, sete,
           report::WrapMode::Character);
    // The campaign and its production dates wrap in their column rather than
    // lose the dates at its edge.
    dbMemo(detalhe, QStringLiteral("ppDBTextCampanha"), QStringLiteral("ID_CAMPANHA_FIFO"), 388, 1, 150,
           sete);
    // Shows up to three decimals, one more than the summaries, so a quantity such as 0.125 appears
    // in full here.
    dbText(detalhe, QStringLiteral("ppDBTextQuantidade"), QStringLiteral("QUANTIDADE_EXIBIR"), 540, 1, 70,
           sete, Alignment::Right, QStringLiteral("#,0.###;-#,0.###"));
    dbText(detalhe, QStringLiteral("ppDBTextUnidade"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), 614, 1, 30,
           sete, Alignment::Center);
    dbText(detalhe, QStringLiteral("ppDBTextTipoEmbarque"), QStringLiteral("TIPO_EMBARQUE"), 650, 1, 95,
           sete);
}

// The product summary of a packaging type, by loading place or by production
// date (the footer shows the one that fits the manifest).
void ManifestPageReport::buildProductSummary(report::SubReport& sub, bool byProductionDate)
{
    report::BandSet& body = *sub.body();
    // The body reads its own query instead of the main one. Elements inside it follow that query
    // unless they are given another pipeline, as the invoice block in buildPackagingTotals is.
    body.setPipeline(byProductionDate ? &resumoDataProducao_ : &resumoLocalEmbarque_);
    const SummaryColumns columns = summaryColumns(byProductionDate);

    summaryTitle(*body.title(), columns);
    if (byProductionDate)
        conservationGroup(body);
    // Comes after conservationGroup so that the conservation type encloses the summary type;
    // productionDateTotals then adds the product group as the innermost level.
    report::Group* tipo = summaryTypeGroup(body, columns);
    if (byProductionDate)
        productionDateTotals(body, *tipo, columns);
    else
        loadingPlaceTotals(*tipo);
    summaryDetail(*body.detail(), columns);
    buildPackagingTotals(*body.summary(), columns);
}

// Totals of the packaging type, the main row's invoice block and the remarks.
void ManifestPageReport::buildPackagingTotals(Band& resumo, const SummaryColumns& c)
{
    const QString& n = c.n;
    const FontSpec nove = font(9);
    const FontSpec noveNegrito = font(9, true);
    resumo.setStretch(true);
    resumo.setHeight(70);
    // Both summaries hook the same window method, so it must cope with being called for either
    // band.
    resumo.setBeforePrint([this] { window_.ppSummaryBand1BeforePrint(); });
    const FontSpec total = font(9, true, false, "Tahoma");
    // The caption starts at 200 and ends 4 pixels before the quantity column: 390 - 204 = 186 wide
    // in the summary by production date, 420 - 204 = 216 in the other. The column must therefore
    // begin well to the right of 204.
    label(resumo, QStringLiteral("ppLabelTotalEmbalagem") + n, QStringLiteral("Total - Tipo Embalagem:"), 200,
          2, c.colQuantidade - 204, total);
    // No reset group is passed, so these two sums run across all summary types and, by production
    // date, across all conservation types, instead of restarting at each one.
    sum(resumo, QStringLiteral("ppDBCalcEmbalagemQuantidade") + n, c.quantidade, c.colQuantidade, 2,
        c.largQuantidade, total, kQuantidadeMask);
    sum(resumo, QStringLiteral("ppDBCalcEmbalagemPeso") + n, c.peso, c.colPeso, 2, c.largPeso, total,
        kPesoMask);
    // Points a text at the main query. The invoice, sales order and container are read from the
    // main report's row, while the sums above and the remarks below stay with the summary's own
    // query.
    const auto principal = [this](report::DBText& t) { t.setPipeline(&relatorio_); };
    label(resumo, QStringLiteral("ppLabelResumoInvoice") + n, QStringLiteral("Invoice:"), 0, 18, 80,
          noveNegrito);
    principal(dbText(resumo, QStringLiteral("ppDBTextResumoInvoice") + n, QStringLiteral("NUMERO_INVOICE"),
                     84, 18, 150, nove));
    label(resumo, QStringLiteral("ppLabelResumoOrdemVenda") + n, QStringLiteral("Ordem Venda:"), 240, 18, 83,
          noveNegrito);
    principal(dbText(resumo, QStringLiteral("ppDBTextResumoOrdemVenda") + n, QStringLiteral("ID_ORDEM_VENDA"),
                     324, 18, 120, nove));
    label(resumo, QStringLiteral("ppLabelResumoContainer") + n, QStringLiteral("Container:"), 0, 34, 80,
          noveNegrito);
    principal(dbText(resumo, QStringLiteral("ppDBTextResumoContainer") + n,
                     QStringLiteral("NUMERO_CONTAINER"), 84, 34, 200, nove));
    dbMemo(resumo, QStringLiteral("ppMemoObservacaoResumo") + n, QStringLiteral("OBSERVACAO"), 0, 53, kWidth,
           nove);
}

// The lots are one flat list without groups: captions in the title band, one detail line per row
// of the slaughter query, and the range of expiry dates in the summary band. Captions and fields
// share their left edges, so shift them together.
void ManifestPageReport::buildSlaughterLots(report::SubReport& sub)
{
    report::BandSet& body = *sub.body();
    body.setPipeline(&resumoAbate_);
    const FontSpec titulo = font(10, true);
    const FontSpec nove = font(9);

    Band& cabecalho = *body.title();
    cabecalho.setHeight(20);
    label(cabecalho, QStringLiteral("ppLabelFechaProd"), QStringLiteral("Fecha Prod."), 0, 1, 90, titulo,
          Alignment::Left);
    label(cabecalho, QStringLiteral("ppLabelLote"), QStringLiteral("Lote"), 100, 1, 70, titulo);
    label(cabecalho, QStringLiteral("ppLabelFechaFaena"), QStringLiteral("Fecha Faena"), 190, 1, 90, titulo,
          Alignment::Left);
    label(cabecalho, QStringLiteral("ppLabelOrigem"), QStringLiteral("Origem"), 290, 1, 300, titulo,
          Alignment::Left);
    rule(cabecalho, QStringLiteral("ppLineAbate"), 18);

    Band& detalhe = *body.detail();
    detalhe.setHeight(15);
    const QString data = QStringLiteral("dd/mm/yyyy");
    dbText(detalhe, QStringLiteral("ppDBTextAbateProducao"), QStringLiteral("DATA_PRODUCAO"), 0, 1, 90, nove,
           Alignment::Left, data);
    dbText(detalhe, QStringLiteral("ppDBTextAbateLote"), QStringLiteral("NUMERO_LOTE"), 100, 1, 70, nove,
           Alignment::Right);
    dbText(detalhe, QStringLiteral("ppDBTextAbateData"), QStringLiteral("DATA_ABATE"), 190, 1, 90, nove,
           Alignment::Left, data);
    dbText(detalhe, QStringLiteral("ppDBTextAbateOrigem"), QStringLiteral("ORIGEM"), 290, 1, 300, nove);

    Band& resumo = *body.summary();
    resumo.setHeight(17);
    label(resumo, QStringLiteral("ppLabelVencimentoDesde"), QStringLiteral("Fecha vencimiento desde:."), 0, 2,
          150, nove, Alignment::Left);
    // The earliest and latest expiry dates are fields of the same query, not worked out here. They
    // have to hold the range for the whole list in the row that is current when the summary band
    // prints.
    dbText(resumo, QStringLiteral("ppDBTextMenorValidade"), QStringLiteral("menor_data_validade"), 154, 2, 80,
           nove, Alignment::Left, data);
    label(resumo, QStringLiteral("ppLabelVencimentoAte"), QStringLiteral("hasta:"), 240, 2, 40, nove,
          Alignment::Left);
    dbText(resumo, QStringLiteral("ppDBTextMaiorValidade"), QStringLiteral("maior_data_validade"), 284, 2, 80,
           nove, Alignment::Left, data);
}

} // namespace manifest
