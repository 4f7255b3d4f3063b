// The manifest page report: stop messages, groups, invoice block, summaries,
// slaughter lots, remarks and the echo of the window's choices.

#include "ManifestFixture.h"

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "db/Query.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QToolButton>

using manifest::TF_Rel_Expedicao;

namespace {

// Top of an element's first item relative to its band, in the design unit.
double bandTop(const report::PageModel& model, const QString& element)
{
    const auto found = model.find(element);
    // -1 stands for a missing item, so a comparison with an expected top fails without reading an
    // empty list.
    return found.empty() ? -1 : found.front().item->bandBox.top();
}

// The item titles follow right under the manifest's remarks.
void expectTitlesUnderRemarks(const report::PageModel& model)
{
    const auto remarks = model.find(QStringLiteral("ppDBMemoObservacoes"));
    const auto titles = model.find(QStringLiteral("ppLabelProduto"));
    ASSERT_FALSE(remarks.empty());
    ASSERT_FALSE(titles.empty());
    // Measured on the page in millimetres, unlike bandTop(). Zero or less would mean that the
    // titles overlap the remarks, and 5 or more that they did not move along with them.
    const double gap = titles.front().item->box.top() - remarks.front().item->box.bottom();
    EXPECT_GT(gap, 0.0);
    EXPECT_LT(gap, 5.0); // millimetres
}

} // namespace

class ManifestReport : public ManifestFixture
{
  protected:
    // Opens a new window, marks the manifests, clicks the preview button and returns the report's
    // pages. Those belong to the window, so a second call, which replaces it, makes the earlier
    // reference unusable; a test has to finish with one result before asking for the next.
    const report::PageModel& preview(const QList<int>& manifests, bool expedidos = false)
    {
        window = openWindow();
        if (expedidos) {
            // setChecked() does not fire the clicked signal, so b_executa is pressed to list the
            // manifests anew. This must happen before mark(), which finds only listed rows and
            // passes over a number it does not see.
            window->CheckBox1->setChecked(false);
            window->CheckBox2->setChecked(true);
            window->b_executa->click();
        }
        mark(*window, manifests);
        window->B_Visualiza->click();
        return window->pageReport().pages();
    }

    std::unique_ptr<TF_Rel_Expedicao> window;
};

TEST_F(ManifestReport, ZeroNetWeightOnTheFirstRowStopsWithItsMessage)
{
    preview({16});
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "O Peso Líquido do Produto \"Acém sem peso\" está zerado! Por favor, verifique "
                  "no Cadastro! ")});
    EXPECT_TRUE(interaction.jobs().empty());
    // The hand-over rows stay.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), 16);
}

TEST_F(ManifestReport, ManifestWithoutLiveOrdersStopsWithTheEmptyReportMessage)
{
    preview({17});
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Não há pedidos a serem impressos para o(s) romaneio(s) "
                                         "selecionado(s) ou os mesmos não estão aprovados.")});
    EXPECT_TRUE(interaction.jobs().empty());
    // The query is left closed when there is nothing to print, while a successful preview leaves
    // it open, as the next test checks.
    EXPECT_FALSE(window->Q_Relatorio->Active());
}

TEST_F(ManifestReport, ReportQueryGetsTheFiveOrderingLines)
{
    preview({12});
    const QStringList lines = window->Q_Relatorio->SQL().lines();
    // TextoSQL holds the query without its ordering, which is added as separate lines. With the
    // size checked, the last five lines are known to be the added ones.
    ASSERT_EQ(lines.size(), window->TextoSQL.size() + 5);
    EXPECT_EQ(lines.mid(lines.size() - 5), (QStringList{QStringLiteral("Order By Sequencial_Romaneio, "),
                                                        QStringLiteral("         local_embarque, "),
                                                        QStringLiteral("         tipo_embalagem, "),
                                                        QStringLiteral("         ordem_carregamento,"),
                                                        QStringLiteral("         sequencial_pedido ")}));
    EXPECT_TRUE(window->Q_Relatorio->Active());
}

// Place sorts ahead of packaging, so the pages run first place Caixa, first place Saco, second
// place Caixa, second place Saco. Their summaries hold one product each: 1001, 1002, 2001 and
// 2002.
TEST_F(ManifestReport, TwoLoadingPlacesByTwoPackagingTypesGiveFourPageGroupsEachWithItsSummary)
{
    const report::PageModel& model = preview({7});
    ASSERT_EQ(interaction.jobs().size(), 1u);
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextTipoEmbalagem")),
              (QStringList{QStringLiteral("Caixa"), QStringLiteral("Saco"), QStringLiteral("Caixa"),
                           QStringLiteral("Saco")}));
    // The place title comes twice and not four times: it prints where the place changes, not again
    // for the second packaging type.
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextLocalEmbarque")),
              (QStringList{QStringLiteral("Local de Embarque Único"), QStringLiteral("Local Embarque: 2")}));
    EXPECT_EQ(model.pageCount(), 4);
    // Each group ends in the loading-place summary of its own products.
    EXPECT_EQ(countOf(model, QStringLiteral("ppLabelResumoTitulo1")), 4);
    EXPECT_EQ(countOf(model, QStringLiteral("ppLabelResumoTitulo2")), 0);
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextResumoCodigo1")),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("2001"),
                           QStringLiteral("2002")}));
    std::vector<int> pages;
    // Pages are numbered from 0, so 0 to 3 in order means one summary row on each of the four
    // pages.
    for (const auto& found : model.find(QStringLiteral("ppDBTextResumoCodigo1")))
        pages.push_back(found.page);
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3}));
    // Loading positions: order 71 at the back, 72 at the door.
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBText11")).first(), QStringLiteral("1 - FUNDO"));
    EXPECT_TRUE(textsOf(model, QStringLiteral("ppDBText11")).contains(QStringLiteral("2 - PORTA")));
    EXPECT_TRUE(
        textsOf(model, QStringLiteral("ppDBTextTipoEmbarque")).contains(QStringLiteral("(S/LEITOR)")));
    EXPECT_TRUE(textsOf(model, QStringLiteral("ppDBTextQuantidade")).contains(QStringLiteral("120")));
}

// Whether an item shows its loaded or its ordered amount is the item's own
// flag, whatever the number of fully expedited orders on its manifest:
// manifest 14 has one (order 141), manifest 41 two (orders 411 and 412).
TEST_F(ManifestReport, EachItemShowsItsLoadedAmountOnceItIsExpeditedElseTheOrderedOne)
{
    sql(QStringLiteral(
        "INSERT INTO ORVIK_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA) "
        "VALUES (41, 1, TRUNC(SYSDATE), 1)"));
    // The loading position comes from the order number: 411 - 410 = 1, up to 3 for order 413.
    for (int pedido : {411, 412, 413})
        sql(QStringLiteral("INSERT INTO ORVIK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                           "DATA_EMISSAO, SITUACAO, "
                           "ORDEM_CARREGAMENTO) VALUES (%1, 1, 100, 10, 41, 1, TRUNC(SYSDATE), 'A', %2)")
                .arg(pedido)
                .arg(pedido - 410));
    // Expedited: 9 of 10 boxes of Picanha, 95,5 of 100 kg of Fígado; open: 4 boxes of Costela, 120 kg of
    // Fígado.
    for (const char* item : {"4111, 411, 1, 'U', 10, 9, 181.5, 1", "4121, 412, 4, 'P', 100, 10, 95.5, 1",
                             "4131, 413, 2, 'U', 4, NULL, NULL, 0", "4132, 413, 4, 'P', 120, NULL, NULL, 0"})
        sql(QStringLiteral(
                "INSERT INTO ORVIK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                "EXPEDIDO, MODO_EMBARQUE) VALUES (%1, 'L')")
                .arg(QLatin1String(item)));

    window = openWindow();
    // click() fires the box's clicked handler, which setChecked() would not, so b_executa is not
    // pressed here.
    window->CheckBox2->click(); // both filters: partly expedited manifests are listed
    mark(*window, {14, 41});
    window->B_Visualiza->click();
    const report::PageModel& model = window->pageReport().pages();
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextDescricao")),
              (QStringList{QStringLiteral("Picanha resfriada"), QStringLiteral("Picanha resfriada"),
                           QStringLiteral("Picanha resfriada"), QStringLiteral("Costela congelada"),
                           QStringLiteral("Fígado bovino"), QStringLiteral("Fígado bovino")}));
    // 14: the expedited item of order 141 (loaded 3) and the open one of 142 (ordered 3).
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextQuantidade")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("4"),
                           QStringLiteral("95,5"), QStringLiteral("120")}));
    // The report query's own columns, which the matrix printout reads.
    db::Query& rel = *window->Q_Relatorio;
    QStringList quantidades;
    // QUANTIDADE and PESO are both filled, and the unit decides which one the page prints. Order
    // 411, type 'U', has 9/181,5 and prints 9; order 412, type 'P', has 10/95,5 and prints 95,5.
    for (rel.First(); !rel.Eof(); rel.Next())
        quantidades << rel.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString() + QLatin1Char(':') +
                           rel.FieldByName(QStringLiteral("QUANTIDADE")).AsString() + QLatin1Char('/') +
                           rel.FieldByName(QStringLiteral("PESO")).AsString();
    // Order 413 has loading position 3 but its first item comes before order 412 at position 2,
    // because a sort key ahead of ordem_carregamento separates them. Its open items use the
    // ordered amounts: 4 boxes give a weight of 100, and 120 kg give a quantity of 12.
    EXPECT_EQ(quantidades, (QStringList{QStringLiteral("141:3/60"), QStringLiteral("142:3/60"),
                                        QStringLiteral("411:9/181,5"), QStringLiteral("413:4/100"),
                                        QStringLiteral("412:10/95,5"), QStringLiteral("413:12/120")}));
}

TEST_F(ManifestReport, InvoiceBlockHiddenAndRemarksMovedUpWithoutInvoice)
{
    const report::PageModel& semInvoice = preview({7});
    EXPECT_EQ(countOf(semInvoice, QStringLiteral("ppLabelInvoice")), 0);
    EXPECT_EQ(countOf(semInvoice, QStringLiteral("ppDBTextContainer")), 0);
    // Without an invoice the remarks label sits at 68 instead of 119 and the memo at 66 instead of
    // 119, taking the room of the hidden block. The summary's remark moves the same way, from 53
    // to 33.
    EXPECT_EQ(bandTop(semInvoice, QStringLiteral("ppLabelObservacao")), 68);
    EXPECT_EQ(bandTop(semInvoice, QStringLiteral("ppDBMemoObservacoes")), 66);
    expectTitlesUnderRemarks(semInvoice);
    EXPECT_EQ(countOf(semInvoice, QStringLiteral("ppLabelResumoInvoice1")), 0);
    EXPECT_EQ(bandTop(semInvoice, QStringLiteral("ppMemoObservacaoResumo1")), 33);
    // The ppDBTextNotaFiscal field is still printed, with no text, while its label is left out, so
    // one is checked by text and the other by count.
    EXPECT_EQ(textsOf(semInvoice, QStringLiteral("ppDBTextNotaFiscal")).first(), QString());
    EXPECT_EQ(countOf(semInvoice, QStringLiteral("ppLabelNotaFiscal")), 0);

    // Clears what the first preview recorded before the second starts. semInvoice must not be used
    // from here on, since preview() replaces the window it belongs to.
    interaction.reset();
    const report::PageModel& comInvoice = preview({9});
    EXPECT_EQ(textsOf(comInvoice, QStringLiteral("ppDBTextInvoice")),
              QStringList{QStringLiteral("INV-2024-77")});
    EXPECT_EQ(textsOf(comInvoice, QStringLiteral("ppDBTextContainer")),
              QStringList{QStringLiteral("MSCU1234567")});
    EXPECT_EQ(bandTop(comInvoice, QStringLiteral("ppLabelObservacao")), 119);
    EXPECT_EQ(bandTop(comInvoice, QStringLiteral("ppDBMemoObservacoes")), 119);
    expectTitlesUnderRemarks(comInvoice);
    EXPECT_EQ(countOf(comInvoice, QStringLiteral("ppLabelResumoInvoice1")), 1);
    EXPECT_EQ(bandTop(comInvoice, QStringLiteral("ppMemoObservacaoResumo1")), 53);
    EXPECT_EQ(countOf(comInvoice, QStringLiteral("ppLabelNotaFiscal")), 1);
    EXPECT_EQ(textsOf(comInvoice, QStringLiteral("ppDBTextNotaFiscal")), QStringList{QStringLiteral("4455")});
}

TEST_F(ManifestReport, FirstInFirstOutLinesSwitchToTheProductionDateSummary)
{
    sql(QStringLiteral("UPDATE ORVIK_VEN.LINHA SET HABILITA_PEPS = 2 WHERE SEQUENCIAL_LINHA = 1"));
    sql(QStringLiteral("UPDATE ORVIK_VEN.LINHA SET HABILITA_PEPS = 1 WHERE SEQUENCIAL_LINHA = 2"));
    const report::PageModel& model = preview({7});
    EXPECT_EQ(window->habilitaPEPS, 2);
    EXPECT_EQ(window->pedidoExpedido, 0);
    EXPECT_EQ(countOf(model, QStringLiteral("ppLabelResumoTitulo1")), 0);
    EXPECT_GT(countOf(model, QStringLiteral("ppLabelResumoTitulo2")), 0);
    // Line 1 (validity order) shows validity dates, line 2 production dates.
    EXPECT_GT(countOf(model, QStringLiteral("ppLabelDataValidade")), 0);
    EXPECT_GT(countOf(model, QStringLiteral("ppLabelDataProducao")), 0);
    // The limit is a page index. The counts checked above keep this loop and the next from passing
    // on an empty list.
    for (const auto& found : model.find(QStringLiteral("ppLabelDataValidade")))
        EXPECT_LT(found.page, 2);
    for (const auto& found : model.find(QStringLiteral("ppLabelDataProducao")))
        EXPECT_GE(found.page, 2);
}

TEST_F(ManifestReport, LotRowsOnTheFirstManifestKeepTheLoadingPlaceSummary)
{
    // The update has no WHERE, so the setting is on for every line and would call for the second
    // summary; pedidoExpedido being 1 for manifest 13 overrules it and keeps the first.
    sql(QStringLiteral("UPDATE ORVIK_VEN.LINHA SET HABILITA_PEPS = 1"));
    const report::PageModel& model = preview({13}, true);
    EXPECT_EQ(window->pedidoExpedido, 1);
    EXPECT_EQ(countOf(model, QStringLiteral("ppLabelResumoTitulo2")), 0);
    EXPECT_EQ(countOf(model, QStringLiteral("ppLabelResumoTitulo1")), 1);
}

// The same manifest is previewed twice, so the country code is the one thing that differs. The
// second preview opens a new window after the update.
TEST_F(ManifestReport, SlaughterLotBlockOnlyForCountryCode5860)
{
    const report::PageModel& brasil = preview({13}, true);
    EXPECT_EQ(countOf(brasil, QStringLiteral("ppLabelFechaProd")), 0);

    sql(QStringLiteral("UPDATE ORVIK.CONFIG_ORVIK SET CODIGO_PAIS_EMPRESA = 5860"));
    const report::PageModel& paraguai = preview({13}, true);
    EXPECT_EQ(countOf(paraguai, QStringLiteral("ppLabelFechaProd")), 1);
    EXPECT_EQ(textsOf(paraguai, QStringLiteral("ppDBTextAbateLote")), QStringList{QStringLiteral("880")});
    EXPECT_EQ(textsOf(paraguai, QStringLiteral("ppDBTextAbateOrigem")),
              QStringList{QStringLiteral("Fazenda Santa Rita")});
    EXPECT_EQ(countOf(paraguai, QStringLiteral("ppLabelVencimentoDesde")), 1);
}

TEST_F(ManifestReport, OrderRemarksShowOnlyForOrdersWithTextWhenAskedFor)
{
    window = openWindow();
    // Set before the preview, which reads the box; the same window is previewed again later with
    // it cleared, and the marks stay.
    window->CHK_ImprimirPorPedido->setChecked(true);
    mark(*window, {7});
    window->B_Visualiza->click();
    const report::PageModel& porPedido = window->pageReport().pages();
    // Order 72's remark, on both of its groups; never order 71's blanks.
    const QStringList obs = textsOf(porPedido, QStringLiteral("ppDBMemoObsPedido"));
    EXPECT_FALSE(obs.isEmpty());
    for (const QString& text : obs)
        EXPECT_EQ(text, QStringLiteral("Entregar antes das 8h"));
    EXPECT_EQ(countOf(porPedido, QStringLiteral("ppLabelObs")), obs.size());
    // The remark in the summary gives way to the remarks per order. It comes back below with a
    // count of 4, one for each page group of manifest 7.
    EXPECT_EQ(countOf(porPedido, QStringLiteral("ppMemoObservacaoResumo1")), 0);

    // The second preview runs the same report again, so the checks on porPedido stand before it;
    // the reference may show the new pages afterwards.
    window->CHK_ImprimirPorPedido->setChecked(false);
    window->B_Visualiza->click();
    const report::PageModel& semPedido = window->pageReport().pages();
    EXPECT_EQ(countOf(semPedido, QStringLiteral("ppLabelObs")), 0);
    EXPECT_EQ(countOf(semPedido, QStringLiteral("ppDBMemoObsPedido")), 0);
    EXPECT_EQ(countOf(semPedido, QStringLiteral("ppMemoObservacaoResumo1")), 4);
}

TEST_F(ManifestReport, LinePreferencesShowTheirColumnsAndNarrowTheDescription)
{
    window = openWindow();
    mark(*window, {12});
    window->B_Visualiza->click();
    const report::PageModel& sem = window->pageReport().pages();
    EXPECT_EQ(countOf(sem, QStringLiteral("ppLabelDias")), 0);
    EXPECT_EQ(countOf(sem, QStringLiteral("ppLabelDiasMaximo")), 0);
    // The description is 265 units wide without the extra columns and 172 with them, which frees
    // 265 - 172 = 93 units.
    EXPECT_EQ(sem.find(QStringLiteral("ppDBTextDescricao")).front().item->bandBox.width(), 265);

    window->chkPreferenciasLinha->setChecked(true);
    window->B_Visualiza->click();
    const report::PageModel& com = window->pageReport().pages();
    for (const char* name : {"ppLabelDias", "ppLabelSif", "ppShapeTituloPreferencias",
                             "ppShapeDetalhePreferencias", "ppDBTextLimite", "ppLabelDiasMaximo"})
        EXPECT_GT(countOf(com, QString::fromLatin1(name)), 0) << name;
    EXPECT_EQ(com.find(QStringLiteral("ppDBTextDescricao")).front().item->bandBox.width(), 172);
}

TEST_F(ManifestReport, HeaderEchoesTheWindow)
{
    window = openWindow();
    window->chkOrdenarResumo->setChecked(true);
    mark(*window, {12});
    window->B_Visualiza->click();
    const report::PageModel& model = window->pageReport().pages();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(textsOf(model, QStringLiteral("ppLabelData")),
              QStringList{hoje + QStringLiteral(" a ") + hoje});
    EXPECT_EQ(textsOf(model, QStringLiteral("ppLabelEmpresa")),
              QStringList{QStringLiteral("( 01) Frigorífico Teste Ltda")});
    EXPECT_EQ(textsOf(model, QStringLiteral("ppLabelUsuario")),
              QStringList{QStringLiteral("Usuário: CLERK")});
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextRomaneioTitulo")), QStringList{QStringLiteral("12")});
    // A box that was not printed counts as unchecked, so a true result needs both the item and its
    // tick.
    const auto checked = [&](const char* name) {
        const auto found = model.find(QString::fromLatin1(name));
        return !found.empty() && found.front().item->checked;
    };
    // A new window lists unexpedited manifests by default, and the test ticked nothing but the
    // summary order, so of the six boxes these two come out ticked.
    EXPECT_TRUE(checked("ppCheckBoxNaoExpedidos"));
    EXPECT_FALSE(checked("ppCheckBoxExpedidos"));
    EXPECT_TRUE(checked("ppCheckBoxOrdenarResumo"));
    EXPECT_FALSE(checked("ppCheckBoxObsPedido"));
    EXPECT_FALSE(checked("ppCheckBoxResumoLinha"));
    EXPECT_FALSE(checked("ppCheckBoxPreferencias"));
    EXPECT_EQ(textsOf(model, QStringLiteral("ppLabelPrograma")), QStringList{QStringLiteral("VEN082")});
}

// Two manifests give two numbers and two pages, so the number is printed once for a manifest and
// the second does not share the first one's page.
TEST_F(ManifestReport, EachMarkedManifestStartsItsOwnPage)
{
    const report::PageModel& model = preview({9, 12});
    EXPECT_EQ(textsOf(model, QStringLiteral("ppDBTextRomaneio")),
              (QStringList{QStringLiteral("9"), QStringLiteral("12")}));
    EXPECT_EQ(model.pageCount(), 2);
}
