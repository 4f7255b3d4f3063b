// The shipping summary on the manifest fixture: what the page-report action
// prints after the page report when several manifests are marked.

#include "ManifestFixture.h"

#include "loading_manifest/ResumoExpedicao.h"
#include "loading_manifest/TF_Rel_Expedicao.h"
#include "manifest/RunManifest.h"

#include "db/Query.h"
#include "report/PageModel.h"
#include "rtl/Exception.h"
#include "ui/Interaction.h"
#include "ui/QtInteraction.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

using manifest::F_Relatorio_Resumo_Expedicao;
using manifest::TF_Rel_Expedicao;
using manifest::TF_Relatorio_Resumo_Expedicao;

namespace {

// Picks the summary's job out of those recorded for one run, and is also the text the report's own
// title label must print.
const QString kTitulo = QStringLiteral("Resumo por Produto");

// Print order of the bands on the first page (each band once, where it first printed).
QStringList bandOrder(const report::PageModel& model)
{
    QStringList bands;
    // A model without pages gives an empty list; front() on an empty page list would be undefined
    // behaviour.
    if (model.pages.empty())
        return bands;
    // A band that repeats, such as a detail band with several rows, keeps the position of its
    // first print. Two neighbours in the result therefore mean that the second band first printed
    // after the first one, with no new band in between.
    for (const report::PageItem& item : model.pages.front().items)
        if (!bands.contains(item.band))
            bands << item.band;
    return bands;
}

} // namespace

// Drives the manifest window as a clerk would and keeps what the summary leaves behind. imprime()
// clicks the button, the job writer from SetUp copies the summary's pages into resumo while the
// report is alive, and the tests then read resumo through texto() and textsOf(). A test that runs
// imprime() more than once has to clear the recorded jobs and resumo between runs.
class ResumoExpedicao : public ManifestFixture
{
  protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // The summary's page model, taken while its job runs (the report is freed after).
        interaction.setJobWriter([this](const ui::OutputJob& job, const ui::PrintablePages&) -> QString {
            // The page report passes through the same writer, so the title check keeps its job
            // from being taken for the summary. The pointer check covers a job that arrives while
            // no summary window exists.
            if (job.title == kTitulo && F_Relatorio_Resumo_Expedicao)
                resumo = F_Relatorio_Resumo_Expedicao->pages();
            return {};
        });
    }

    // Marks the manifests and clicks the button; returns the summary's job.
    std::optional<ui::OutputJob> imprime(const QList<int>& manifests, bool visualiza = true,
                                         bool porLinha = false, bool expedidos = false)
    {
        auto window = openWindow();
        // Shipped manifests have to be in the list before mark() can find them, so this click
        // comes ahead of the marking.
        if (expedidos)
            window->CheckBox2->click();
        window->cbxResumoLinha->setChecked(porLinha);
        mark(*window, manifests);
        (visualiza ? window->B_Visualiza : window->B_Imprime)->click();
        // Copied here because the window is local to this call, while the tests look at the clause
        // after it has returned.
        clausulaIn = window->clausula_in;
        // Returns the first job with the summary's title, so jobs left over from an earlier run
        // would be found first. An empty result means that no summary was printed.
        for (const ui::OutputJob& job : interaction.jobs())
            if (job.title == kTitulo)
                return job;
        return std::nullopt;
    }

    // Text of an element expected exactly once. With any other count it returns a marker such as
    // <0 items> or <2 items>, so the comparison fails and shows how many were found.
    QString texto(const QString& element) const
    {
        const QStringList texts = textsOf(resumo, element);
        return texts.size() == 1 ? texts.front() : QStringLiteral("<%1 items>").arg(texts.size());
    }

    // `quintara-host manifest --mark 12,9 --out DIR`, on the real window; its exit code.
    int driver(const QString& out, QString& errors)
    {
        // The stream writes into the caller's string, which is how the tests get at the driver's
        // standard error text.
        QTextStream err(&errors);
        return hostmanifest::runManifest(
            {QStringLiteral("--mark"), QStringLiteral("12,9"), QStringLiteral("--out"), out}, err, [](bool) {
                // The callback's flag is ignored. The window runs through whichever interaction is
                // current at that moment, so the driver's marks and output folder apply rather
                // than the fixture's recorded answers.
                TF_Rel_Expedicao window;
                ui::Interaction::current().runModal(window);
            });
    }

    // Only the summary's statements read the sales teams.
    void dropSalesTeams()
    {
        // The schema and the table form one quoted SQLite name with a dot inside it. ASSERT_EQ
        // leaves this helper but not the calling test, so a failed drop is reported while the test
        // carries on.
        ASSERT_EQ(sqlite3_exec(connection->handle(), "DROP TABLE \"ORVIK_VEN.EQUIPE_VENDA_USUARIO\"", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }

    // Pages of the last summary printed through the writer from SetUp. It stays as it was when a
    // run prints no summary, so loops over several cases empty it first.
    report::PageModel resumo;
    QString clausulaIn;
};

TEST_F(ResumoExpedicao, TwoManifestsAreListedInSelectionOrderWithTotalsOverBoth)
{
    const auto job = imprime({12, 9});
    ASSERT_TRUE(job) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    // Two jobs are expected from one click, and their order matters: index 1 below is the summary.
    ASSERT_EQ(interaction.jobs().size(), 2u); // the page report, then the summary
    EXPECT_EQ(interaction.jobs()[1].kind, ui::JobKind::Preview);

    // The same selection appears in two forms: without a space as the list for the SQL filter, and
    // with a space in the text printed on the page.
    EXPECT_EQ(clausulaIn, QStringLiteral("12,9"));
    EXPECT_EQ(texto(QStringLiteral("QRMemo1")), QStringLiteral("12, 9"));
    EXPECT_EQ(texto(QStringLiteral("QRLabel1")), kTitulo);
    // The column lists run in parallel, so position 0 is Costela and position 1 is Picanha in the
    // checks that follow. The rows follow the description and not the code, as 1002 comes before
    // 1001.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoCaixa")),
              (QStringList{QStringLiteral("Costela congelada"), QStringLiteral("Picanha resfriada")}));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBCodigoProdutoCaixa")),
              (QStringList{QStringLiteral("1002"), QStringLiteral("1001")}));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBQuantidadeCaixa")),
              (QStringList{QStringLiteral("8"), QStringLiteral("50")}));
    // Without lots, units times the net weight.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBPesoCaixa")),
              (QStringList{QStringLiteral("200,000"), QStringLiteral("1.000,000")}));
    // 8 + 50 = 58 boxes, and 200 + 1.000 = 1.200 kg.
    EXPECT_EQ(texto(QStringLiteral("QRDBQuantidadeAcumuladaCaixa")), QStringLiteral("58"));
    EXPECT_EQ(texto(QStringLiteral("QRDBPesoAcumuladoCaixa")), QStringLiteral("1.200,000"));
    // With no pieces on these manifests the grand totals repeat the box totals, but the quantity
    // is printed here with two decimals.
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeral")), QStringLiteral("58,00"));
    EXPECT_EQ(texto(QStringLiteral("QR_PesoGeral")), QStringLiteral("1.200,000"));
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeralRestricao")), QStringLiteral("0,00"));
    EXPECT_EQ(texto(QStringLiteral("QR_PesoGeralRestricao")), QStringLiteral("0,000"));

    // No pieces: no pieces section, the grand total right after the boxes' footer;
    // the line section was not asked for.
    EXPECT_EQ(bandOrder(resumo),
              (QStringList{QStringLiteral("PageHeaderBand1"), QStringLiteral("QRBand8"),
                           QStringLiteral("QRHeaderCaixa"), QStringLiteral("QRDetailCaixa"),
                           QStringLiteral("QRFooterCaixa"), QStringLiteral("QRChildBand2"),
                           QStringLiteral("PageFooterBand1")}));
    // Box products present: the header keeps its titles and its full height.
    const auto produto = resumo.find(QStringLiteral("QRLabelProdutoCaixa"));
    // The title label must be present exactly once; a missing header or a second copy of it stops
    // the test here.
    ASSERT_EQ(produto.size(), 1u);
    EXPECT_EQ(texto(QStringLiteral("QRLabelTotalRestricoesCaixa")), QStringLiteral("TOTAL RESTRIÇÕES"));
    EXPECT_EQ(texto(QStringLiteral("QRLabel2")), QStringLiteral("Quintara - Sistemas Corporativos"));

    // The window went, with its filtered statements.
    EXPECT_TRUE(F_Relatorio_Resumo_Expedicao.isNull());
}

TEST_F(ResumoExpedicao, PiecesAndProductLinesPrintInOrderWithGrandTotalsAfterTheLastFooters)
{
    // Manifest 7 brings in the piece product and the item sold by weight, and the second flag asks
    // for the section by product line, so every optional band of the report gets printed.
    ASSERT_TRUE(imprime({7, 9}, true, true));
    EXPECT_EQ(bandOrder(resumo),
              (QStringList{QStringLiteral("PageHeaderBand1"), QStringLiteral("QRBand8"),
                           QStringLiteral("QRHeaderCaixa"), QStringLiteral("QRDetailCaixa"),
                           QStringLiteral("QRFooterCaixa"), QStringLiteral("QRHeaderPeca"),
                           QStringLiteral("QRDetailPeca"), QStringLiteral("QRFooterPeca"),
                           QStringLiteral("QRChildBand2"), QStringLiteral("QRHeaderLinhaCaixa"),
                           QStringLiteral("QRDetailLinhaCaixa"), QStringLiteral("QRFooterLinhaCaixa"),
                           QStringLiteral("QRHeaderLinhaPeca"), QStringLiteral("QRDetailLinhaPeca"),
                           QStringLiteral("QRFooterLinhaPeca"), QStringLiteral("QRChildBand1"),
                           QStringLiteral("PageFooterBand1")}));
    // The manifests were passed as 7, 9 but print as 9, 7, so the text does not follow the order
    // of the list given to imprime().
    EXPECT_EQ(texto(QStringLiteral("QRMemo1")), QStringLiteral("9, 7"));
    // Sold by weight (Fígado, 120 kg at 10 kg net): 12 units of 120 kg.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoCaixa")),
              (QStringList{QStringLiteral("Costela congelada"), QStringLiteral("Fígado bovino"),
                           QStringLiteral("Picanha resfriada")}));
    // Boxes come to 4 + 12 + 65 = 81. Fígado's 12 is derived from its weight: 120 kg at 10 kg net
    // a box.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBQuantidadeCaixa")),
              (QStringList{QStringLiteral("4"), QStringLiteral("12"), QStringLiteral("65")}));
    EXPECT_EQ(
        textsOf(resumo, QStringLiteral("QRDBPesoCaixa")),
        (QStringList{QStringLiteral("100,000"), QStringLiteral("120,000"), QStringLiteral("1.300,000")}));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoPeca")),
              QStringList{QStringLiteral("Coração bovino")});
    // 30 pieces at 1,5 kg give the 45 kg.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBPesoPeca")), QStringList{QStringLiteral("45,000")});
    EXPECT_EQ(texto(QStringLiteral("QRLabelTipoPeca")), QStringLiteral("Peça"));
    EXPECT_EQ(texto(QStringLiteral("QRLabelTotalTipoPeca")), QStringLiteral("Total Peças:"));
    // The grand totals join both sections: 81 boxes + 30 pieces = 111 units, and 100 + 120 + 1.300
    // + 45 = 1.565 kg.
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeral")), QStringLiteral("111,00"));
    EXPECT_EQ(texto(QStringLiteral("QR_PesoGeral")), QStringLiteral("1.565,000"));

    EXPECT_EQ(texto(QStringLiteral("QRLabelResumoLinhaLinhaCaixa")),
              QStringLiteral("Resumo por Linha de Produto"));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoLinhaLinhaCaixa")),
              (QStringList{QStringLiteral("Bovinos"), QStringLiteral("Miúdos")}));
    // Bovinos adds up Costela and Picanha, 100 + 1.300 = 1.400 kg, and Miúdos holds Fígado's 120
    // kg.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBPesoLinhaCaixa")),
              (QStringList{QStringLiteral("1.400,000"), QStringLiteral("120,000")}));
    // Miúdos shows up a second time because boxes and pieces are grouped apart, even within one
    // product line.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoLinhaLinhaPeca")),
              QStringList{QStringLiteral("Miúdos")});
    // The line section groups the same items in another way, so its grand totals must match those
    // of the product section.
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeral2")), QStringLiteral("111,00"));
    EXPECT_EQ(texto(QStringLiteral("QR_PesoGeral2")), QStringLiteral("1.565,000"));
}

TEST_F(ResumoExpedicao, ProductLinesWithoutPiecesTotalAfterTheBoxLinesFooter)
{
    ASSERT_TRUE(imprime({12, 9}, true, true));
    const QStringList order = bandOrder(resumo);
    EXPECT_FALSE(order.contains(QStringLiteral("QRHeaderLinhaPeca")));
    ASSERT_TRUE(order.contains(QStringLiteral("QRChildBand1")));
    // Without a pieces section the grand total moves up to follow the box lines' footer directly,
    // instead of the pieces' footer.
    EXPECT_EQ(order.indexOf(QStringLiteral("QRChildBand1")),
              order.indexOf(QStringLiteral("QRFooterLinhaCaixa")) + 1);
    // Costela and Picanha belong to the same line, so the two products fall together into one row.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoLinhaLinhaCaixa")),
              QStringList{QStringLiteral("Bovinos")});
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeral2")), QStringLiteral("58,00"));
    EXPECT_EQ(texto(QStringLiteral("QR_PesoGeral2")), QStringLiteral("1.200,000"));
}

TEST_F(ResumoExpedicao, OneManifestGivesNoSummary)
{
    // A summary needs at least two marked manifests. The single job counted below is the page
    // report itself.
    EXPECT_FALSE(imprime({12}));
    EXPECT_EQ(interaction.jobs().size(), 1u);
}

TEST_F(ResumoExpedicao, PrintWithThreeCopiesPrintsTheSummaryThreeTimes)
{
    // The answer has to be in place before imprime() clicks the button, since the print dialog is
    // raised during that click.
    interaction.answerPrintDialog(ui::PrintChoice::allPages(3));
    const auto job = imprime({12, 9}, false);
    ASSERT_TRUE(job);
    EXPECT_EQ(interaction.jobs()[0].kind, ui::JobKind::Preview); // the page report went to its preview
    EXPECT_EQ(job->kind, ui::JobKind::Print);
    // The three copies are a property of one job's print choice, and no page range means that the
    // whole report is printed.
    EXPECT_EQ(job->choice.copies, 3);
    EXPECT_FALSE(job->choice.pageRange);
}

TEST_F(ResumoExpedicao, OnlyPiecesStillPrintsTheSummaryWithoutABoxSection)
{
    // Every item of manifests 7 and 12 becomes the piece product, sold by unit.
    sql(QStringLiteral("UPDATE ORVIK_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 3, TIPO_UNIDADE_MEDIDA = 'U' "
                       "WHERE SEQUENCIAL_PEDIDO IN (71, 72, 121)"));
    // Fígado's 120 was ordered in kilograms, but the update turned the item into one sold by unit,
    // so the same figure now counts as 120 pieces.
    ASSERT_TRUE(imprime({12, 7})) << messageTexts().join(QLatin1Char('|')).toStdString();
    const QStringList order = bandOrder(resumo);
    EXPECT_FALSE(order.contains(QStringLiteral("QRHeaderCaixa")));
    EXPECT_TRUE(order.contains(QStringLiteral("QRFooterPeca")));
    // With the box section gone, the grand total still has to follow the last footer that was
    // printed, here the one for pieces.
    EXPECT_EQ(order.indexOf(QStringLiteral("QRChildBand2")),
              order.indexOf(QStringLiteral("QRFooterPeca")) + 1);
    // 10 + 4 + 30 + 120 + 5 units of manifest 7 and 8 of manifest 12, at 1,5 kg.
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeral")), QStringLiteral("177,00"));
    // 177 pieces at 1,5 kg make 265,5 kg.
    EXPECT_EQ(texto(QStringLiteral("QR_PesoGeral")), QStringLiteral("265,500"));
}

// A product sold by weight without a net weight (manifest 16) has no units to
// convert to: the summary counts none for it, as the page report does, and keeps
// the weight ordered; it does not stop on a division by zero.
TEST_F(ResumoExpedicao, AProductWithoutNetWeightCountsNoUnits)
{
    sql(QStringLiteral(
        "UPDATE ORVIK_VEN.ITEM_PEDIDO SET QUANTIDADE = 50 WHERE SEQUENCIAL_ITEM_PEDIDO = 1611"));
    ASSERT_TRUE(imprime({12, 16}, true, true)) << messageTexts().join(QLatin1Char('|')).toStdString();
    // An error inside a print action ends up in the error window rather than in the test, so the
    // modal runs are searched for it.
    for (const ui::ModalRun& run : interaction.modalRuns())
        EXPECT_NE(run.objectName, QStringLiteral("F_Erro"));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoCaixa")),
              (QStringList{QStringLiteral("Acém sem peso"), QStringLiteral("Costela congelada")}));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBQuantidadeCaixa")),
              (QStringList{QStringLiteral("0"), QStringLiteral("8")}));
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBPesoCaixa")),
              (QStringList{QStringLiteral("50,000"), QStringLiteral("200,000")}));
    // Both products share one line: 50 kg of Acém, kept although it counts no units, plus 200 kg
    // of Costela.
    EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBPesoLinhaCaixa")), QStringList{QStringLiteral("250,000")});
    EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeral2")), QStringLiteral("8,00"));
}

// Restricted kilograms of an item sold by weight and not shipped yet: the boxes
// the allocation set aside at the product's net weight, never more than the
// item weighs. Fígado (10 kg a box) on order 72 of customer 101, who takes
// line 2 only within 30 days of production.
TEST_F(ResumoExpedicao, RestrictedKilogramsOfAnItemSoldByWeightNeverExceedItsWeight)
{
    struct Case
    {
        int caixasEmEstoque;
        const char* unidades;
        const char* quilos;
    };
    const Case cases[] = {
        {5, "5", "50,000"},    // 5 boxes of 10 kg
        {20, "13", "125,000"}, // 125 kg take 13 boxes; the last one only in part
    };
    // 125 kg is not a whole number of 10 kg boxes. That is what makes the cap visible: 13 boxes
    // would hold 130 kg, 5 more than the item weighs.
    sql(QStringLiteral(
        "UPDATE ORVIK_VEN.ITEM_PEDIDO SET QUANTIDADE = 125 WHERE SEQUENCIAL_ITEM_PEDIDO = 721"));
    sql(QStringLiteral(
        "INSERT INTO ORVIK_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_LINHA, "
        "LIMITE_DATA_PRODUCAO) VALUES (1, 101, 2, 30)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caixasEmEstoque);
        // Without the reset imprime() would return the job of the previous case, and without
        // clearing resumo a run that printed nothing would be checked against old pages.
        interaction.reset();
        resumo = {};
        // Leaves exactly the number of boxes the case asks for. The second case also uses the lot
        // numbers from 500 upwards again.
        sql(QStringLiteral("DELETE FROM ORVIK_PCP.LOTE_ENTRADA WHERE SEQUENCIAL_PRODUTO = 4"));
        // Each lot is one 10 kg box produced yesterday, well inside the customer's limit of 30
        // days.
        for (int i = 0; i < c.caixasEmEstoque; ++i)
            sql(QStringLiteral("INSERT INTO ORVIK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, "
                               "SEQUENCIAL_PRODUTO, "
                               "DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF, PESO) "
                               "VALUES (%1, 1, 4, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 29, 1234, 10)")
                    .arg(500 + i));
        // Fígado is on manifest 7; manifest 12 is marked along with it because one manifest alone
        // gives no summary.
        ASSERT_TRUE(imprime({12, 7}));
        const QStringList descricoes = textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoCaixa"));
        // The row is looked up by description, and the same index is then used in the other
        // columns. value() gives an empty text if a column is shorter, so the check fails without
        // reading past the end.
        const int figado = descricoes.indexOf(QStringLiteral("Fígado bovino"));
        ASSERT_GE(figado, 0) << descricoes.join(QLatin1Char('|')).toStdString();
        // The item's own weight is the same in both cases; the stock changes just the restricted
        // part.
        EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBPesoCaixa")).value(figado), QStringLiteral("125,000"));
        EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBQtdeUnidadeRestricaoCaixa")).value(figado),
                  QLatin1String(c.unidades));
        EXPECT_EQ(textsOf(resumo, QStringLiteral("QRDBQtdeQuilosRestricaoCaixa")).value(figado),
                  QLatin1String(c.quilos));
    }
}

// Restricted parts: for items not shipped yet, what the stock allocation run by
// the page report set aside for the order and product; for shipped items, the
// delivered lots that meet the customer's restriction on the line.
TEST_F(ResumoExpedicao, RestrictionColumnsComeFromTheAllocationTablesAndTheDeliveredLots)
{
    struct Case
    {
        const char* name;
        bool restricted; // customer 100 has a production-age limit on line 1
        bool expedidos;  // list the sealed manifest 13 (shipped) too
        QList<int> manifests;
    };
    // Picanha comes from manifest 9 in the open cases and from manifest 13 in the shipped ones.
    // Manifest 12 adds Costela and makes up the second manifest that a summary needs.
    const Case cases[] = {
        {"open, unrestricted", false, false, {12, 9}},
        {"open, restricted", true, false, {12, 9}},
        {"shipped, unrestricted", false, true, {13, 12}},
        {"shipped, restricted", true, true, {13, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interaction.reset();
        resumo = {};
        // Cases run on the same database, so the limit set by one case is removed before the next.
        sql(QStringLiteral("DELETE FROM ORVIK_VEN.LINHA_CLIENTE"));
        if (c.restricted)
            sql(QStringLiteral(
                "INSERT INTO ORVIK_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_LINHA, "
                "LIMITE_DATA_PRODUCAO) VALUES (1, 100, 1, 30)"));
        ASSERT_TRUE(imprime(c.manifests, true, false, c.expedidos));

        const QStringList descricoes = textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoCaixa"));
        const int picanha = descricoes.indexOf(QStringLiteral("Picanha resfriada"));
        ASSERT_GE(picanha, 0) << descricoes.join(QLatin1Char('|')).toStdString();
        const QString unidades =
            textsOf(resumo, QStringLiteral("QRDBQtdeUnidadeRestricaoCaixa")).value(picanha);
        const QString quilos = textsOf(resumo, QStringLiteral("QRDBQtdeQuilosRestricaoCaixa")).value(picanha);

        // The expected figure is read back from the allocation tables that the run has just
        // filled, not fixed in advance. The check that it is above zero keeps the restricted case
        // from passing with an empty allocation.
        if (!c.expedidos) {
            // What the allocation set aside for order 91's boxes of Picanha.
            const double alocado =
                scalar(QStringLiteral(
                           "SELECT NVL(SUM(A.QUANTIDADE_ALOCADA), 0) "
                           "FROM ORVIK_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP E, "
                           "ORVIK_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP A, ORVIK_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP S "
                           "WHERE A.ID_EMBARQUE_PEDIDOS_REST = E.ID_EMBARQUE_PEDIDOS_REST "
                           "AND S.ID_ESTOQUE_PRODUTO_PEDIDO = A.ID_ESTOQUE_PRODUTO_PEDIDO "
                           "AND E.SEQUENCIAL_PEDIDO = 91 AND S.SEQUENCIAL_PRODUTO = 1"))
                    .toDouble();
            if (c.restricted)
                EXPECT_GT(alocado, 0);
            else
                EXPECT_EQ(alocado, 0);
            EXPECT_EQ(unidades, QString::number(alocado));
            // A box of Picanha weighs 20 kg net. Three allocated boxes, for example, would have to
            // print as 60,000 in Brazilian format.
            EXPECT_EQ(quilos, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(alocado * 20, 'f', 3));
        } else {
            // Manifest 13 delivered two lots of 20,5 kg of Picanha to customer 100.
            EXPECT_EQ(unidades, QLatin1String(c.restricted ? "2" : "0"));
            // 2 lots of 20,5 kg make 41 kg. The delivered weight counts here, not the net weight
            // of 20 kg used for the open items.
            EXPECT_EQ(quilos, QLatin1String(c.restricted ? "41,000" : "0,000"));
        }
        // The restricted grand totals must equal Picanha's row alone, so no other product may add
        // a restricted part.
        EXPECT_EQ(texto(QStringLiteral("QR_QuantidadeGeralRestricao")), unidades + QStringLiteral(",00"));
        EXPECT_EQ(texto(QStringLiteral("QR_PesoGeralRestricao")), quilos);
    }
}

TEST_F(ResumoExpedicao, FilterReplacesTheMarkerInBothBranchesOfEveryStatement)
{
    auto window = openWindow();
    // Set by hand in place of marking rows, as the filter needs nothing but the text of the
    // clause.
    window->clausula_in = QStringLiteral("12,9");
    TF_Relatorio_Resumo_Expedicao resumoWindow(*window);
    for (db::Query* query : {resumoWindow.Q_ProdutoCaixa, resumoWindow.Q_ProdutoPeca,
                             resumoWindow.Q_LinhaCaixa, resumoWindow.Q_LinhaPeca}) {
        SCOPED_TRACE(query->objectName().toStdString());
        const QString before = query->SQL().lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(before.startsWith(QStringLiteral("SELECT /*PRG #4630*/ TMP.*,")));
        // There is one marker for each branch, the items sold by unit and those sold by weight. A
        // branch left without its filter would add up items of every manifest.
        EXPECT_EQ(before.count(QStringLiteral("/*FILTRO*/")), 2);
        EXPECT_EQ(before.count(QStringLiteral("I.TIPO_UNIDADE_MEDIDA = 'U'")), 1);
        EXPECT_EQ(before.count(QStringLiteral("I.TIPO_UNIDADE_MEDIDA = 'P'")), 1);
        // Two of the four statements cover pieces and two cover boxes. The opposite conditions on
        // 'PC' keep an item from being counted in both sections.
        const bool pecas = query == resumoWindow.Q_ProdutoPeca || query == resumoWindow.Q_LinhaPeca;
        EXPECT_EQ(before.count(QStringLiteral("LIKE 'PC'")), pecas ? 2 : 0);
        EXPECT_EQ(before.count(QStringLiteral("<> 'PC'")), pecas ? 0 : 2);

        TF_Relatorio_Resumo_Expedicao::Filtra(*query, window->clausula_in);
        const QString after = query->SQL().lines().join(QLatin1Char('\n'));
        EXPECT_FALSE(after.contains(QStringLiteral("/*FILTRO*/")));
        EXPECT_EQ(after.count(QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (12,9)")), 2);
        // Filtra also opens the statement: nothing else here does so, and the query is active
        // after the call.
        EXPECT_TRUE(query->Active());
    }
    // Only the box query weighs unit items by the loading mode.
    EXPECT_TRUE(resumoWindow.Q_ProdutoCaixa->SQL()
                    .lines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("CASE WHEN (I.MODO_EMBARQUE = 'L') THEN")));
    EXPECT_FALSE(resumoWindow.Q_ProdutoPeca->SQL()
                     .lines()
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("CASE WHEN")));
}

TEST_F(ResumoExpedicao, AFailingSummaryStillFreesItsWindowAndPreviews)
{
    auto window = openWindow();
    window->clausula_in = QStringLiteral("12,9");
    dropSalesTeams();
    // Called directly, the failure reaches the caller as an exception, and the summary's window
    // must be gone by then. No job may have been started either.
    EXPECT_ANY_THROW(manifest::ImprimeResumoExpedicao(*window, true, 1));
    EXPECT_TRUE(F_Relatorio_Resumo_Expedicao.isNull());
    EXPECT_TRUE(interaction.jobs().empty());

    // Through the window: the page report showed, the error reached the error window.
    mark(*window, {12, 9});
    window->B_Visualiza->click();
    // Protects back() below, which must not be called on an empty list.
    ASSERT_FALSE(interaction.modalRuns().empty());
    // Through the button the exception no longer reaches the caller; it ends in the error window,
    // which must be the last one opened.
    EXPECT_EQ(interaction.modalRuns().back().objectName, QStringLiteral("F_Erro"));
    EXPECT_TRUE(F_Relatorio_Resumo_Expedicao.isNull());
}

// A print action that fails reaches the clerk as the database's message, with
// its Oracle code: in the error window, the driver's log and standard error.
TEST_F(ResumoExpedicao, AFailingSummaryReportsTheDatabaseMessageWithItsCode)
{
    dropSalesTeams();
    QTemporaryDir dir;
    QString errors;
    EXPECT_EQ(driver(dir.path(), errors), 1);
    QFile log(dir.filePath(QStringLiteral("messages.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // A log line starts with the level, then a tab, then the message. ORA-00942 is Oracle's code
    // for a table or view that does not exist, expected here although the test database is SQLite.
    EXPECT_TRUE(logged.startsWith(QStringLiteral("error\tORA-00942: "))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("EQUIPE_VENDA_USUARIO"))) << logged.toStdString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("manifest: error: ORA-00942: "))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("EQUIPE_VENDA_USUARIO"))) << errors.toStdString();
}

TEST_F(ResumoExpedicao, HostDriverWritesTheSummaryAfterThePageReport)
{
    QTemporaryDir dir;
    QString errors;
    ASSERT_EQ(driver(dir.path(), errors), 0) << errors.toStdString();
    // The files are numbered in the order of the jobs, so 01 is the page report and 02 is the
    // summary.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("report-01.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("report-02.pdf"))));
    QFile json(dir.filePath(QStringLiteral("report-02.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const report::PageModel model = report::PageModel::fromJsonBytes(json.readAll());
    EXPECT_EQ(textsOf(model, QStringLiteral("QRMemo1")), QStringList{QStringLiteral("12, 9")});
    EXPECT_EQ(textsOf(model, QStringLiteral("QR_PesoGeral")), QStringList{QStringLiteral("1.200,000")});
    QFile pageReport(dir.filePath(QStringLiteral("report-01.json")));
    ASSERT_TRUE(pageReport.open(QIODevice::ReadOnly));
    // The page report has no QRMemo1 element, which shows that the two files were not swapped.
    EXPECT_TRUE(
        textsOf(report::PageModel::fromJsonBytes(pageReport.readAll()), QStringLiteral("QRMemo1")).isEmpty());
}

// The summary opens in the same preview window as the manifest report, and
// from it saves as a PDF file: the print dialog's file output, written as the
// desktop's print path writes it.
TEST_F(ResumoExpedicao, SummaryPreviewSavesAsAPdfFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("resumo.pdf"));
    // Takes the place of the writer from SetUp, so resumo is not filled in this test. Previews
    // write nothing here; a print job goes through the real Qt print path to produce the file.
    interaction.setJobWriter([](const ui::OutputJob& job, const ui::PrintablePages& pages) -> QString {
        if (job.kind == ui::JobKind::Print)
            ui::QtInteraction().print(pages, job.choice, job.title);
        return job.choice.outputFile;
    });
    QStringList previews;
    const auto preview = [&](QWidget& window) { previews << window.metaObject()->className(); };
    // Two handlers for the same window name serve two previews in turn: the first just notes the
    // page report's preview, the second also prints from the summary's.
    interaction.onModal(QStringLiteral("F_Preview"), preview);
    interaction.onModal(QStringLiteral("F_Preview"), [&](QWidget& window) {
        preview(window);
        ui::PrintChoice choice = ui::PrintChoice::allPages();
        choice.outputFile = pdf;
        // The dialog's answer is set before the click, because the click is what asks for it.
        interaction.answerPrintDialog(choice);
        window.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
    });
    imprime({12, 9});
    EXPECT_EQ(previews, QStringList(2, QStringLiteral("forms::TF_Preview")));
    // The page report's preview, the summary's preview, and the print started from inside the
    // latter.
    ASSERT_EQ(interaction.jobs().size(), 3u);
    EXPECT_EQ(interaction.jobs()[2].kind, ui::JobKind::Print);
    EXPECT_EQ(interaction.jobs()[2].title, kTitulo);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 1000);
}
