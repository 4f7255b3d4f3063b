/*
 * Builds and prints a summary of products, and on request of product lines, for the manifests
 * named in the window's clausula_in, with boxes listed before pieces. ImprimeResumoExpedicao
 * creates the report, runs its queries through Filtra, hangs the grand total bands under the right
 * footers, and then previews or prints. The constructor lays out four lists over four queries, all
 * following a main data set of at most one row. Handlers fill the title and the grand totals
 * shortly before their bands print. Totals come from accumulated columns of the queries, so no
 * running sum is kept here. The report lasts for one call: it is deleted on the way out, even
 * after an error.
 */
#include "loading_manifest/ResumoExpedicao.h"

#include "ResumoExpedicaoStatements.h"

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "db/Field.h"
#include "db/Query.h"
#include "frame/GlobalRoutines.h"
#include "report/Units.h"
#include "rtl/NumberFormat.h"
#include "text/LineText.h"
#include "ui/Printing.h"

#include <QCheckBox>

#include <algorithm>

namespace manifest {

// The report of the call in progress. Being a QPointer, it turns null by itself if the owning
// window deletes the report first, so the clean-up cannot delete it twice.
QPointer<TF_Relatorio_Resumo_Expedicao> F_Relatorio_Resumo_Expedicao;

namespace {

using report::Alignment;
using report::Band;
using report::FontSpec;

const QString kAlias = QStringLiteral("Data_Base");
// Weights show grouped thousands and three decimals; grand total quantities show two decimals
// without grouping.
const QString kPesoMask = QStringLiteral(",0.000");
const QString kTotalGeralMask = QStringLiteral("0.00");

// The layout is measured in screen pixels; the base report works in millimetres.
double px(double pixels)
{
    return report::toMm(pixels, report::Unit::ScreenPixel);
}

// Columns of the product lists, in pixels within the 718-pixel printable width.
struct Coluna
{
    double left;
    double width;
};
// Headings, figures and totals of the product lists share these columns, so moving one here moves
// all three together. Neighbours keep a small gap: the code ends at 60 and the description starts
// at 70.
constexpr Coluna kCodigo{0, 60};
constexpr Coluna kDescricao{70, 300};
constexpr Coluna kUnidades{380, 80};
constexpr Coluna kPeso{465, 90};
constexpr Coluna kUnidadesRestricao{560, 70};
// 635 + 83 = 718, so the last column ends exactly at kLargura; widening it would run past the
// printable width.
constexpr Coluna kPesoRestricao{635, 83};
// Columns of the product-line lists.
constexpr Coluna kLinhaUnidades{380, 110};
// These lists have no restriction columns, so their two figures get more room and end at 620.
constexpr Coluna kLinhaPeso{500, 120};
constexpr double kLargura = 718;

FontSpec arial8(bool bold = false)
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.pointSize = 8;
    f.bold = bold;
    return f;
}

// Adds a fixed text, 14 pixels high, to a band. Alignment works inside the column's width, so a
// right-aligned heading ends at the same edge as the right-aligned figures that campo puts in that
// column.
report::Label* label(Band& band, const QString& name, const QString& text, Coluna column, double top,
                     Alignment alignment = Alignment::Left, const FontSpec& font = arial8())
{
    auto* l = band.add<report::Label>(name);
    l->setText(text);
    l->setGeometry(px(column.left), px(top), px(column.width), px(14));
    l->setFont(font);
    l->setAlignment(alignment);
    return l;
}

// The counterpart of label for data: it stores a field name instead of a text, and the value is
// taken from the list's query while the report runs. A misspelt name therefore does not show up at
// build time.
report::DBText* campo(Band& band, const QString& name, const QString& field, Coluna column, double top,
                      Alignment alignment, const QString& format = {})
{
    auto* t = band.add<report::DBText>(name);
    t->setField(field);
    t->setGeometry(px(column.left), px(top), px(column.width), px(14));
    t->setFont(arial8());
    t->setAlignment(alignment);
    t->setDisplayFormat(format);
    return t;
}

report::Line* regua(Band& band, const QString& name, Coluna column, double top)
{
    auto* line = band.add<report::Line>(name);
    line->setGeometry(px(column.left), px(top), px(column.width), px(1));
    return line;
}

// Returns a closed query that belongs to the owner. Its SQL is still the unfiltered statement;
// Filtra puts the manifests in and opens it.
db::Query* consulta(QObject* owner, const QString& name, const QStringList& lines)
{
    auto* query = new db::Query(owner);
    query->setObjectName(name);
    query->setDatabaseName(kAlias);
    query->SQL().setLines(lines);
    return query;
}

// A total column of the query's current row; 0 for a closed or empty query.
double total(db::Query& query, const QString& field)
{
    // A list without rows has no current row to read, so it simply adds nothing: 12 boxes and no
    // pieces give a grand total of 12.
    if (!query.Active() || query.IsEmpty())
        return 0;
    return query.FieldByName(field).AsFloat();
}

// The main data set of the summary: one row whenever there is anything to
// list, so the detail prints once and the lists follow it. The lists read the
// queries themselves.
class UmaLinha final : public report::Pipeline
{
  public:
    // Holds references, not copies, so both queries must outlive this object.
    UmaLinha(db::Query& caixa, db::Query& peca) : caixa_(caixa), peca_(peca) {}
    bool isOpen() const override { return caixa_.Active() || peca_.Active(); }
    // Computed on each call, so the answer follows the queries when Filtra runs them again. Pieces
    // alone are enough for a row; with neither boxes nor pieces the main data set is empty.
    int recordCount() const override { return caixa_.IsEmpty() && peca_.IsEmpty() ? 0 : 1; }
    int position() const override { return position_; }
    // Position 1 means past the end when there is a row. Moving to 2 stops at 1, moving to -1
    // stops at 0, and with no rows each move ends at 0.
    void moveTo(int row) override { position_ = std::clamp(row, 0, recordCount()); }
    // The detail band has no data elements, so there is no field to deliver.
    QVariant value(const QString&) const override { return {}; }
    QStringList fieldNames() const override { return {}; }

  private:
    db::Query& caixa_;
    db::Query& peca_;
    int position_ = 0;
};

} // namespace

// Lays out the whole report without opening a query. The sub-details are added in the order the
// lists print: boxes, pieces, lines of boxes, lines of pieces. The grand total bands are built
// last and stay unattached, because where they belong depends on which queries return rows.
TF_Relatorio_Resumo_Expedicao::TF_Relatorio_Resumo_Expedicao(TF_Rel_Expedicao& janela, QObject* owner)
    : forms::TF_Relatorio_Default(owner),
      Q_ProdutoCaixa(consulta(this, QStringLiteral("Q_ProdutoCaixa"), resumo::Q_ProdutoCaixa())),
      Q_ProdutoPeca(consulta(this, QStringLiteral("Q_ProdutoPeca"), resumo::Q_ProdutoPeca())),
      Q_LinhaCaixa(consulta(this, QStringLiteral("Q_LinhaCaixa"), resumo::Q_LinhaCaixa())),
      Q_LinhaPeca(consulta(this, QStringLiteral("Q_LinhaPeca"), resumo::Q_LinhaPeca())), janela_(janela),
      principal_(std::make_unique<UmaLinha>(*Q_ProdutoCaixa, *Q_ProdutoPeca)), caixa_(*Q_ProdutoCaixa),
      peca_(*Q_ProdutoPeca), linhaCaixa_(*Q_LinhaCaixa), linhaPeca_(*Q_LinhaPeca)
{
    setObjectName(QStringLiteral("F_Relatorio_Resumo_Expedicao"));
    setPipeline(principal_.get());

    QRLabel1->setText(QStringLiteral("Resumo por Produto"));
    // Wider to the left, so the longer title keeps its right edge.
    QRLabel1->setLeft(110.0);
    // Plain millimetres, unlike the px() values elsewhere: 110 + 80 puts the right edge at 190.
    QRLabel1->setWidth(80.0);
    QRLabel2->setText(QStringLiteral("Quintara - Sistemas Corporativos"));

    buildTitle();

    // An almost empty band, 3 pixels high. It is there for its after-print event, which runs the
    // product queries again and adapts the box header before the lists that follow.
    QRBand6 = detail();
    QRBand6->setObjectName(QStringLiteral("QRBand6"));
    QRBand6->setHeight(px(3));
    QRBand6->setAfterPrint([this] { QRBand6AfterPrint(); });

    // The list's title and summary bands are kept in members because later code needs them:
    // QRBand6AfterPrint resizes the box header, and ImprimeResumoExpedicao attaches a grand total
    // to a footer.
    QRSubDetailCaixa = addSubDetail(QStringLiteral("QRSubDetailCaixa"), &caixa_);
    QRHeaderCaixa = QRSubDetailCaixa->title();
    QRFooterCaixa = QRSubDetailCaixa->summary();
    buildProducts(*QRSubDetailCaixa, *QRHeaderCaixa, *QRFooterCaixa, QStringLiteral("Caixa"),
                  QStringLiteral("Total Caixas:"), true);

    QRSubDetailPeca = addSubDetail(QStringLiteral("QRSubDetailPeca"), &peca_);
    QRHeaderPeca = QRSubDetailPeca->title();
    QRFooterPeca = QRSubDetailPeca->summary();
    // False keeps this call from overwriting the box header's element pointers.
    buildProducts(*QRSubDetailPeca, *QRHeaderPeca, *QRFooterPeca, QStringLiteral("Peça"),
                  QStringLiteral("Total Peças:"), false);

    QRSubDetailLinhaCaixa = addSubDetail(QStringLiteral("QRSubDetailLinhaCaixa"), &linhaCaixa_);
    QRHeaderLinhaCaixa = QRSubDetailLinhaCaixa->title();
    QRFooterLinhaCaixa = QRSubDetailLinhaCaixa->summary();
    buildLines(*QRSubDetailLinhaCaixa, *QRHeaderLinhaCaixa, *QRFooterLinhaCaixa, QStringLiteral("Caixa"),
               QStringLiteral("Total Caixas:"), true);

    QRSubDetailLinhaPeca = addSubDetail(QStringLiteral("QRSubDetailLinhaPeca"), &linhaPeca_);
    QRHeaderLinhaPeca = QRSubDetailLinhaPeca->title();
    QRFooterLinhaPeca = QRSubDetailLinhaPeca->summary();
    buildLines(*QRSubDetailLinhaPeca, *QRHeaderLinhaPeca, *QRFooterLinhaPeca, QStringLiteral("Peça"),
               QStringLiteral("Total Peças:"), false);

    buildGrandTotals();
}

TF_Relatorio_Resumo_Expedicao::~TF_Relatorio_Resumo_Expedicao()
{
    // The pipelines read the queries: detach them before the queries go.
    setPipeline(nullptr);
}

// Builds the band that names the manifests covered. The memo starts empty and is filled by the
// band's before-print event, since clausula_in is read when the report runs and not when it is
// built.
void TF_Relatorio_Resumo_Expedicao::buildTitle()
{
    QRBand8 = title();
    QRBand8->setObjectName(QStringLiteral("QRBand8"));
    QRBand8->setHeight(px(24));
    QRBand8->setStretch(true);
    label(*QRBand8, QStringLiteral("QRLabelRomaneios"), QStringLiteral("Romaneio (s)"), {0, 75}, 5,
          Alignment::Left, arial8(true));
    QRMemo1 = QRBand8->add<report::Memo>(QStringLiteral("QRMemo1"));
    QRMemo1->setGeometry(px(80), px(5), px(kLargura - 80), px(14));
    QRMemo1->setFont(arial8());
    // Both the memo and its band stretch, so a long list of manifests can wrap onto more lines and
    // push the rest of the page down.
    QRMemo1->setStretch(true);
    QRBand8->setBeforePrint([this] { QRBand8BeforePrint(); });
}

// Lays out one product list; boxes and pieces use the same geometry and field names and differ in
// captions and object names. Vertical positions count from the top of each band: the header's last
// rule at 68 lies within its 79 pixels, and the 14-pixel texts of a row fit its 16.
void TF_Relatorio_Resumo_Expedicao::buildProducts(report::BandSet& list, Band& header, Band& footer,
                                                  const QString& kind, const QString& totalCaption, bool box)
{
    // The suffix keeps object names unique across the lists and without accents, while the printed
    // kind may have them: QRHeader becomes QRHeaderCaixa or QRHeaderPeca.
    const QString suffix = box ? QStringLiteral("Caixa") : QStringLiteral("Peca");
    const auto name = [&](const char* base) { return QString::fromLatin1(base) + suffix; };

    header.setObjectName(name("QRHeader"));
    header.setHeight(px(79));
    label(header, name("QRLabelTipo"), kind, {0, 80}, 4, Alignment::Left, arial8(true));
    auto* upper = regua(header, name("QRShape"), {0, kLargura}, 22);
    // The caption is centred over units and weight together: from 380, with a width of 465 + 90 -
    // 380 = 175. The restriction caption spans its own pair the same way, from 560 with a width of
    // 158.
    label(header, name("QRLabelTotal"), QStringLiteral("TOTAL"),
          {kUnidades.left, kPeso.left + kPeso.width - kUnidades.left}, 28, Alignment::Center);
    label(header, name("QRLabelTotalRestricoes"), QStringLiteral("TOTAL RESTRIÇÕES"),
          {kUnidadesRestricao.left, kPesoRestricao.left + kPesoRestricao.width - kUnidadesRestricao.left}, 28,
          Alignment::Center);
    regua(header, name("QRShapeTotal"), {kUnidades.left, kPeso.left + kPeso.width - kUnidades.left}, 44);
    regua(header, name("QRShapeTotalRestricoes"),
          {kUnidadesRestricao.left, kPesoRestricao.left + kPesoRestricao.width - kUnidadesRestricao.left},
          44);
    auto* produto =
        label(header, name("QRLabelProduto"), QStringLiteral("Produto"), kCodigo, 50, Alignment::Right);
    auto* descricao = label(header, name("QRLabelDescricao"), QStringLiteral("Descrição"), kDescricao, 50);
    auto* unidades =
        label(header, name("QRLabelUnidades"), QStringLiteral("Unidades"), kUnidades, 50, Alignment::Right);
    auto* peso = label(header, name("QRLabelPeso"), QStringLiteral("Peso"), kPeso, 50, Alignment::Right);
    label(header, name("QRLabelUnidadesRestricao"), QStringLiteral("Unidades"), kUnidadesRestricao, 50,
          Alignment::Right);
    label(header, name("QRLabelPesoRestricao"), QStringLiteral("Peso"), kPesoRestricao, 50, Alignment::Right);
    regua(header, name("QRShapeTitulos"), {0, kLargura}, 68);
    // These pointers are recorded for the box list because QRBand6AfterPrint hides the elements
    // when there are no boxes.
    if (box) {
        QRLabelProdutoCaixa = produto;
        QRLabelDescricaoCaixa = descricao;
        QRLabelUnidadesCaixa = unidades;
        QRLabelPesoCaixa = peso;
        QRShapeCaixa = upper;
    }

    Band& row = *list.detail();
    row.setObjectName(name("QRDetail"));
    row.setHeight(px(16));
    campo(row, name("QRDBCodigoProduto"), QStringLiteral("CODIGO_PRODUTO"), kCodigo, 1, Alignment::Right);
    campo(row, name("QRDBDescricaoProduto"), QStringLiteral("DESCRICAO_PRODUTO"), kDescricao, 1,
          Alignment::Left);
    campo(row, name("QRDBQuantidade"), QStringLiteral("QUANTIDADE"), kUnidades, 1, Alignment::Right);
    campo(row, name("QRDBPeso"), QStringLiteral("PESO"), kPeso, 1, Alignment::Right, kPesoMask);
    campo(row, name("QRDBQtdeUnidadeRestricao"), QStringLiteral("QTDE_UNIDADE_RESTRICAO"), kUnidadesRestricao,
          1, Alignment::Right);
    campo(row, name("QRDBQtdeQuilosRestricao"), QStringLiteral("QTDE_QUILOS_RESTRICAO"), kPesoRestricao, 1,
          Alignment::Right, kPesoMask);

    footer.setObjectName(name("QRFooter"));
    footer.setHeight(px(24));
    // The rules above the totals start 10 pixels inside the column and are 10 shorter, so they
    // still end at its right edge: units run from 390 to 460.
    for (const auto& [base, column] : {std::pair{"QRShapeTotalUnidades", kUnidades},
                                       {"QRShapeTotalPeso", kPeso},
                                       {"QRShapeTotalUnidadesRestricao", kUnidadesRestricao},
                                       {"QRShapeTotalPesoRestricao", kPesoRestricao}})
        regua(footer, name(base), {column.left + 10, column.width - 10}, 2);
    label(footer, name("QRLabelTotalTipo"), totalCaption, {kDescricao.left, kDescricao.width}, 6,
          Alignment::Right, arial8(true));
    // The totals are fields of the same query as the rows. The statement must deliver them in its
    // accumulated columns, as the report adds nothing up.
    campo(footer, name("QRDBQuantidadeAcumulada"), QStringLiteral("QUANTIDADE_ACUMULADA"), kUnidades, 6,
          Alignment::Right);
    campo(footer, name("QRDBPesoAcumulado"), QStringLiteral("PESO_ACUMULADO"), kPeso, 6, Alignment::Right,
          kPesoMask);
    campo(footer, name("QRDBQtdeUnidadeRestricaoAcumul"), QStringLiteral("QTDE_UNIDADE_RESTRICAO_ACUMUL"),
          kUnidadesRestricao, 6, Alignment::Right);
    campo(footer, name("QRDBQtdeQuilosRestricaoAcumul"), QStringLiteral("QTDE_QUILOS_RESTRICAO_ACUMUL"),
          kPesoRestricao, 6, Alignment::Right, kPesoMask);
}

// Lays out one product line list, with two figures per row instead of four. The flag selects the
// object names as well as the section heading, so it must be true for boxes and false for pieces;
// otherwise two lists would share names.
void TF_Relatorio_Resumo_Expedicao::buildLines(report::BandSet& list, Band& header, Band& footer,
                                               const QString& kind, const QString& totalCaption,
                                               bool withTitle)
{
    const QString suffix = withTitle ? QStringLiteral("LinhaCaixa") : QStringLiteral("LinhaPeca");
    const auto name = [&](const char* base) { return QString::fromLatin1(base) + suffix; };

    header.setObjectName(name("QRHeader"));
    double top = 0;
    if (withTitle) {
        // The section heading takes 30 pixels: the header grows from 55 to 85, and everything
        // below the heading moves down by the same 30 through top. The last rule goes from 44 to
        // 74, still inside the band.
        header.setHeight(px(85));
        FontSpec tahoma;
        tahoma.family = QStringLiteral("Tahoma");
        tahoma.pointSize = 10;
        auto* titulo =
            label(header, name("QRLabelResumoLinha"), QStringLiteral("Resumo por Linha de Produto"),
                  {kLargura - 300, 300}, 6, Alignment::Right, tahoma);
        // The label helper gives 14 pixels, too tight for this larger font.
        titulo->setHeight(px(18));
        regua(header, name("QRShapeResumoLinha"), {0, kLargura}, 26);
        top = 30;
    } else {
        header.setHeight(px(55));
    }
    label(header, name("QRLabelTipo"), kind, {0, 80}, top + 4, Alignment::Left, arial8(true));
    regua(header, name("QRShapeTipo"), {0, kLargura}, top + 22);
    label(header, name("QRLabelLinhaProduto"), QStringLiteral("Linha Produto"),
          {0, kDescricao.left + kDescricao.width}, top + 26);
    label(header, name("QRLabelTotalUnidades"), QStringLiteral("Total (Unidades)"), kLinhaUnidades, top + 26,
          Alignment::Right);
    label(header, name("QRLabelTotalQuilos"), QStringLiteral("Total (Quilos)"), kLinhaPeso, top + 26,
          Alignment::Right);
    regua(header, name("QRShapeTitulos"), {0, kLargura}, top + 44);

    Band& row = *list.detail();
    row.setObjectName(name("QRDetail"));
    row.setHeight(px(16));
    campo(row, name("QRDBCodigoLinha"), QStringLiteral("CODIGO_LINHA"), kCodigo, 1, Alignment::Right);
    campo(row, name("QRDBDescricaoLinha"), QStringLiteral("DESCRICAO_LINHA"), kDescricao, 1, Alignment::Left);
    campo(row, name("QRDBQuantidade"), QStringLiteral("QUANTIDADE"), kLinhaUnidades, 1, Alignment::Right);
    campo(row, name("QRDBPeso"), QStringLiteral("PESO"), kLinhaPeso, 1, Alignment::Right, kPesoMask);

    footer.setObjectName(name("QRFooter"));
    footer.setHeight(px(24));
    // Starting 20 pixels in and 20 narrower keeps the right edge: 400 + 90 = 490, where the column
    // ends.
    regua(footer, name("QRShapeTotalUnidades"), {kLinhaUnidades.left + 20, kLinhaUnidades.width - 20}, 2);
    regua(footer, name("QRShapeTotalPeso"), {kLinhaPeso.left + 20, kLinhaPeso.width - 20}, 2);
    label(footer, name("QRLabelTotalTipo"), totalCaption, {kDescricao.left, kDescricao.width}, 6,
          Alignment::Right, arial8(true));
    campo(footer, name("QRDBQuantidadeAcumulada"), QStringLiteral("QUANTIDADE_ACUMULADA"), kLinhaUnidades, 6,
          Alignment::Right);
    campo(footer, name("QRDBPesoAcumulado"), QStringLiteral("PESO_ACUMULADO"), kLinhaPeso, 6,
          Alignment::Right, kPesoMask);
}

// Builds the two grand total bands, one on the product columns with four figures and one on the
// line columns with two. The figure labels are created empty and get their text in the
// before-print events. Neither band is tied to a footer here; ImprimeResumoExpedicao does that
// with setChildBand once it knows which lists have rows.
void TF_Relatorio_Resumo_Expedicao::buildGrandTotals()
{
    QRChildBand2 = addChildBand(QStringLiteral("QRChildBand2"));
    QRChildBand2->setHeight(px(26));
    regua(*QRChildBand2, QStringLiteral("QRShapeTotalGeral"), {0, kLargura}, 3);
    label(*QRChildBand2, QStringLiteral("QRLabelTotalGeral"), QStringLiteral("Total:"), kDescricao, 8,
          Alignment::Right, arial8(true));
    QR_QuantidadeGeral =
        label(*QRChildBand2, QStringLiteral("QR_QuantidadeGeral"), {}, kUnidades, 8, Alignment::Right);
    QR_PesoGeral = label(*QRChildBand2, QStringLiteral("QR_PesoGeral"), {}, kPeso, 8, Alignment::Right);
    QR_QuantidadeGeralRestricao = label(*QRChildBand2, QStringLiteral("QR_QuantidadeGeralRestricao"), {},
                                        kUnidadesRestricao, 8, Alignment::Right);
    QR_PesoGeralRestricao = label(*QRChildBand2, QStringLiteral("QR_PesoGeralRestricao"), {}, kPesoRestricao,
                                  8, Alignment::Right);
    QRChildBand2->setBeforePrint([this] { QRChildBand2BeforePrint(); });

    QRChildBand1 = addChildBand(QStringLiteral("QRChildBand1"));
    QRChildBand1->setHeight(px(26));
    regua(*QRChildBand1, QStringLiteral("QRShapeTotalGeral2"), {0, kLargura}, 3);
    label(*QRChildBand1, QStringLiteral("QRLabelTotalGeral2"), QStringLiteral("Total:"), kDescricao, 8,
          Alignment::Right, arial8(true));
    QR_QuantidadeGeral2 =
        label(*QRChildBand1, QStringLiteral("QR_QuantidadeGeral2"), {}, kLinhaUnidades, 8, Alignment::Right);
    QR_PesoGeral2 =
        label(*QRChildBand1, QStringLiteral("QR_PesoGeral2"), {}, kLinhaPeso, 8, Alignment::Right);
    QRChildBand1->setBeforePrint([this] { QRChildBand1BeforePrint(); });
}

// Puts the manifests into a query's statement and runs it, leaving the cursor at the start of a
// fresh result. It rewrites the text the query holds at that moment, so a second call on the same
// query works on text that was already filtered. The query is closed first because its SQL is
// about to change.
void TF_Relatorio_Resumo_Expedicao::Filtra(db::Query& query, const QString& clausulaIn)
{
    query.Close();
    query.SQL().setLines(resumo::Filtrado(query.SQL().lines(), clausulaIn));
    query.Open();
}

// A clause such as 12,15 is printed as 12, 15, with a blank after each comma.
void TF_Relatorio_Resumo_Expedicao::QRBand8BeforePrint()
{
    // Filled once: a second run of the same report keeps the list.
    if (QRMemo1->lines().isEmpty())
        QRMemo1->addLine(
            modtext::SubstituiTexto(janela_.clausula_in, QStringLiteral(","), QStringLiteral(", ")));
}

// Runs once the main detail has printed and before the lists begin, which is the last point where
// the box header can still be adapted to the result.
void TF_Relatorio_Resumo_Expedicao::QRBand6AfterPrint()
{
    // Both product lists start again from their first rows.
    Filtra(*Q_ProdutoCaixa, janela_.clausula_in);
    Filtra(*Q_ProdutoPeca, janela_.clausula_in);

    // Without boxes, five header elements are hidden and the header shrinks to 5 pixels. Both
    // cases are set, so the header is right again if boxes turn up on another run.
    const bool comCaixas = !Q_ProdutoCaixa->IsEmpty();
    for (report::Element* e :
         std::initializer_list<report::Element*>{QRLabelProdutoCaixa, QRLabelUnidadesCaixa,
                                                 QRLabelDescricaoCaixa, QRLabelPesoCaixa, QRShapeCaixa})
        e->setVisible(comCaixas);
    // The 79 repeats the height given in buildProducts; change the two together.
    QRHeaderCaixa->setHeight(px(comCaixas ? 79 : 5));
}

// Adds the boxes' and the pieces' accumulated columns for the product lists. With 120 boxes and 30
// pieces the quantity is 150, printed with two decimals; weights get three.
void TF_Relatorio_Resumo_Expedicao::QRChildBand2BeforePrint()
{
    const auto soma = [this](const QString& field) {
        return total(*Q_ProdutoCaixa, field) + total(*Q_ProdutoPeca, field);
    };
    QR_QuantidadeGeral->setText(
        rtl::FormatFloat(kTotalGeralMask, soma(QStringLiteral("Quantidade_Acumulada"))));
    QR_PesoGeral->setText(rtl::FormatFloat(kPesoMask, soma(QStringLiteral("Peso_Acumulado"))));
    QR_QuantidadeGeralRestricao->setText(
        rtl::FormatFloat(kTotalGeralMask, soma(QStringLiteral("QTDE_UNIDADE_RESTRICAO_ACUMUL"))));
    QR_PesoGeralRestricao->setText(
        rtl::FormatFloat(kPesoMask, soma(QStringLiteral("QTDE_QUILOS_RESTRICAO_ACUMUL"))));
}

// Does the same for the product line lists, which have no restriction columns. It reads the line
// queries, so this band is attached only after those have been opened.
void TF_Relatorio_Resumo_Expedicao::QRChildBand1BeforePrint()
{
    const auto soma = [this](const QString& field) {
        return total(*Q_LinhaCaixa, field) + total(*Q_LinhaPeca, field);
    };
    QR_QuantidadeGeral2->setText(
        rtl::FormatFloat(kTotalGeralMask, soma(QStringLiteral("Quantidade_Acumulada"))));
    QR_PesoGeral2->setText(rtl::FormatFloat(kPesoMask, soma(QStringLiteral("Peso_Acumulado"))));
}

// Runs the summary from start to end. The queries are opened before printing because their results
// decide which footer carries the grand total. The report object lives until this function
// returns, so nothing may keep a pointer to it or its bands afterwards.
void ImprimeResumoExpedicao(TF_Rel_Expedicao& janela, bool visualiza, int copias)
{
    // Whatever happens, the window goes and the next summary starts from the
    // statements with their markers.
    struct Libera
    {
        // As the destructor of a local object it runs on a normal return and on an exception
        // alike. Deleting is harmless when the constructor threw and the pointer is still null.
        ~Libera()
        {
            delete F_Relatorio_Resumo_Expedicao.data();
            TF_Rel_Expedicao::QRDestroi();
            F_Relatorio_Resumo_Expedicao.clear();
        }
    } libera;

    // The window is passed twice: as the source of clausula_in and the choices, and as the owner
    // of the new report.
    if (!F_Relatorio_Resumo_Expedicao)
        F_Relatorio_Resumo_Expedicao = new TF_Relatorio_Resumo_Expedicao(janela, &janela);
    TF_Relatorio_Resumo_Expedicao& resumo = *F_Relatorio_Resumo_Expedicao;

    TF_Relatorio_Resumo_Expedicao::Filtra(*resumo.Q_ProdutoCaixa, janela.clausula_in);
    // The test below needs this result. The grand total must follow the last list that has rows,
    // so it hangs under the pieces' footer, or under the boxes' when there are no pieces.
    TF_Relatorio_Resumo_Expedicao::Filtra(*resumo.Q_ProdutoPeca, janela.clausula_in);
    (resumo.Q_ProdutoPeca->IsEmpty() ? resumo.QRFooterCaixa : resumo.QRFooterPeca)
        ->setChildBand(resumo.QRChildBand2);

    // With the box unchecked the line queries are never opened and their total band stays
    // unattached. When checked, the band goes under the pieces' footer, or under the boxes' if no
    // line has pieces.
    if (janela.cbxResumoLinha->isChecked()) {
        TF_Relatorio_Resumo_Expedicao::Filtra(*resumo.Q_LinhaCaixa, janela.clausula_in);
        TF_Relatorio_Resumo_Expedicao::Filtra(*resumo.Q_LinhaPeca, janela.clausula_in);
        (resumo.Q_LinhaPeca->IsEmpty() ? resumo.QRFooterLinhaCaixa : resumo.QRFooterLinhaPeca)
            ->setChildBand(resumo.QRChildBand1);
    }

    if (visualiza) {
        resumo.Preview();
    } else {
        // Set before the choice is built, because allPages takes its number of copies from the
        // report.
        resumo.setCopies(copias);
        // The print dialog chose the printer; the summary prints whole.
        ui::PrintChoice choice = ui::PrintChoice::allPages(resumo.copies());
        // Printer and output file are taken over from the dialog; the copies come from the
        // caller's argument.
        choice.printerName = janela.PrintDialog1->Choice().printerName;
        choice.outputFile = janela.PrintDialog1->Choice().outputFile;
        resumo.Print(choice);
    }
}

} // namespace manifest
