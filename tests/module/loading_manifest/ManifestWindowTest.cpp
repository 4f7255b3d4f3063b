// The manifest window: show, filters, company change, grid colours, marking
// and the selection hand-over.

#include "ManifestFixture.h"

#include "loading_manifest/MatrixManifest.h"
#include "loading_manifest/TF_Rel_Expedicao.h"

#include "db/Query.h"

#include "GridReadable.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

using manifest::TF_Rel_Expedicao;

namespace {

// Compared as a complete string with messageTexts(), so a change to accents, spacing or the blank
// before the exclamation mark fails both tests that use it.
const QString kSelecione = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !");

// Reads the text colour of column 0 on each row. A row whose model returns no ForegroundRole value
// is recorded as "default", which keeps "no colour set" distinct from an explicit black "#000000".
QStringList colours(TF_Rel_Expedicao& window)
{
    QStringList names;
    QAbstractItemModel* model = window.DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant c = model->index(row, 0).data(Qt::ForegroundRole);
        names << (c.isValid() ? c.value<QColor>().name() : QStringLiteral("default"));
    }
    return names;
}

} // namespace

TEST_F(ManifestFixture, ShowListsTodaysOpenManifestsOfTheSessionCompanyNewestFirst)
{
    auto window = openWindow();

    EXPECT_EQ(window->combo_empresas->currentText(), QStringLiteral("( 01) Frigorífico Teste Ltda"));
    EXPECT_EQ(window->combo_empresas->count(), 2);
    EXPECT_EQ(window->AdrockDateTimeEdit1->date(), QDate::currentDate());
    EXPECT_EQ(window->AdrockDateTimeEdit2->date(), QDate::currentDate());
    EXPECT_TRUE(window->CheckBox1->isChecked());
    EXPECT_FALSE(window->CheckBox2->isChecked());
    // Not 13 (sealed), 14 (partly expedited), 15 (yesterday), 20 (other company).
    EXPECT_EQ(listed(*window), (QList<int>{17, 16, 12, 9, 7}));
    // Open manifests carry an explicit black. A model that merely left the colour unset would give
    // "default" here and fail.
    EXPECT_EQ(colours(*window), QStringList(5, QStringLiteral("#000000")));
    EXPECT_TRUE(window->DBGrid1->focusPolicy() & Qt::TabFocus);
    // Line 2 has a loading place.
    EXPECT_FALSE(window->chkPreferenciasLinha->isHidden());
    EXPECT_EQ(window->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Região Venda"));
    // Row 4 is the last of the five listed rows, manifest 7.
    EXPECT_EQ(window->DBGrid1->model()->index(4, 2).data().toString(), QStringLiteral("Região Sul"));
    EXPECT_EQ(window->DBGrid1->model()->index(4, 4).data().toString(), QStringLiteral("2"));
}

TEST_F(ManifestFixture, PreferencesBoxHiddenWhenNoLineHasPreferences)
{
    // Both columns are cleared on every line, and before the window opens, because the box is
    // checked straight after openWindow() with no further action in between.
    sql(QStringLiteral("UPDATE ORVIK_VEN.LINHA SET LOCAL_EMBARQUE = NULL, HABILITA_PEPS = 0"));
    auto window = openWindow();
    // isHidden() reports the widget's own hidden flag, so the result does not depend on whether
    // the window itself is on screen.
    EXPECT_TRUE(window->chkPreferenciasLinha->isHidden());
}

TEST_F(ManifestFixture, FilterBoxesSelectManifestsBySealAndExpedition)
{
    struct Case
    {
        bool naoExpedidos;
        bool expedidos;
        QList<int> manifests;
        QStringList colours;
        bool open;
    };
    const QString black = QStringLiteral("#000000"), red = QStringLiteral("#ff0000"),
                  plain = QStringLiteral("default");
    // Checking both boxes gives more than the two single lists together: 14, partly expedited,
    // shows up only there and has no colour of its own. With neither box checked the query is
    // closed, which is different from an open query without rows.
    const Case cases[] = {
        {true, false, {17, 16, 12, 9, 7}, QStringList(5, black), true},
        {false, true, {13}, {red}, true},
        {true, true, {17, 16, 14, 13, 12, 9, 7}, {black, black, plain, red, black, black, black}, true},
        {false, false, {}, {}, false},
    };
    // One window runs through all the cases, so each filter is applied on top of the previous one
    // and leftovers from an earlier case would show.
    auto window = openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.naoExpedidos << "/" << c.expedidos);
        window->CheckBox1->setChecked(c.naoExpedidos);
        window->CheckBox2->setChecked(c.expedidos);
        // setChecked() does not emit clicked(), so the button is pressed to have the new filter
        // read.
        window->b_executa->click();
        EXPECT_EQ(window->Q_Romaneio->Active(), c.open);
        EXPECT_EQ(listed(*window), c.manifests);
        EXPECT_EQ(colours(*window), c.colours);
    }
}

TEST_F(ManifestFixture, FilterRewritesTheSealLineAndMarkerFromTheOriginalText)
{
    auto window = openWindow();
    // Joins the current SQL lines anew on each call. The line feeds around the searched texts make
    // a match cover a whole line; without them, the active seal condition would also be found
    // inside its commented form.
    const auto text = [&] { return window->Q_Romaneio->SQL().lines().join(QLatin1Char('\n')); };
    EXPECT_TRUE(text().contains(QStringLiteral("\n   AND R.NUMERO_LACRE IS NULL\n")));
    EXPECT_TRUE(text().contains(QStringLiteral("\n WHERE ((V.PEDIDOS = V.EXPEDIDOS AND V.TEM_ITEM_LOTE = 0) "
                                               "OR (V.EXPEDIDOS = 0 AND V.TEM_ITEM_LOTE = 0))\n")));

    window->CheckBox2->click(); // both checked: the seal line becomes a comment
    EXPECT_TRUE(text().contains(QStringLiteral("\n   -- AND R.NUMERO_LACRE IS NULL\n")));

    window->CheckBox1->click(); // "Expedidos" alone
    // The previous step had turned this line into a comment. It must now be active again with the
    // opposite condition, without a leftover "--".
    EXPECT_TRUE(text().contains(QStringLiteral("\n   AND R.NUMERO_LACRE IS NOT NULL\n")));
    EXPECT_TRUE(text().contains(QStringLiteral("\n/*FILTRO*/\n")));
    // Checked after two rewrites: the replacements belong in the query's text, and lines added to
    // or removed from sql_original would change this size.
    EXPECT_EQ(window->sql_original.size(), 52);
}

TEST_F(ManifestFixture, FirstDateAfterSecondListsNothingAndGridIsNoTabStop)
{
    auto window = openWindow();
    // The range now runs from tomorrow to today, so no date can match. The query still opens,
    // unlike with both boxes unchecked, and simply has no rows.
    window->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(1));
    window->b_executa->click();
    EXPECT_TRUE(window->Q_Romaneio->Active());
    EXPECT_TRUE(listed(*window).isEmpty());
    EXPECT_FALSE(window->DBGrid1->focusPolicy() & Qt::TabFocus);

    window->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-1));
    window->b_executa->click();
    // Yesterday's 15 joins the list between 16 and 12, which shows that the order follows the
    // manifest number and not the date.
    EXPECT_EQ(listed(*window), (QList<int>{17, 16, 15, 12, 9, 7}));
    EXPECT_TRUE(window->DBGrid1->focusPolicy() & Qt::TabFocus);
}

TEST_F(ManifestFixture, CompanyChangeRereadsWithTheLastTextEvenWithBothBoxesUnchecked)
{
    auto window = openWindow();
    window->CheckBox1->click(); // both unchecked: the list closes
    ASSERT_FALSE(window->Q_Romaneio->Active());

    window->combo_empresas->setCurrentIndex(window->combo_empresas->findData(2.0));
    // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
    // signal is raised by hand to stand for that choice.
    emit window->combo_empresas->activated(window->combo_empresas->currentIndex());
    EXPECT_EQ(listed(*window), (QList<int>{20}));
}

TEST_F(ManifestFixture, MarkingSevenNineAndTwelveHandsThemOverInListOrder)
{
    auto window = openWindow();
    mark(*window, {7, 9, 12});
    window->B_Visualiza->click();

    // Marked as 7, 9, 12 but handed over as "12,9,7": the order comes from the list, newest first,
    // not from the marking. The table rows below are ascending only because this test's own query
    // sorts them.
    EXPECT_EQ(window->clausula_in, QStringLiteral("12,9,7"));
    const db::ResultSet rows =
        sql(QStringLiteral("SELECT NUMERO FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"));
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0][0].toInt(), 7);
    EXPECT_EQ(rows.rows[1][0].toInt(), 9);
    EXPECT_EQ(rows.rows[2][0].toInt(), 12);
    EXPECT_TRUE(interaction.messages().empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(interaction.jobs().size(), 2u); // the page report, then the shipping summary
    EXPECT_EQ(interaction.jobs()[0].kind, ui::JobKind::Preview);
    // The list is back on its first row.
    EXPECT_EQ(window->Q_Romaneio->RecNo(), 1);
}

TEST_F(ManifestFixture, NothingMarkedShowsTheSelectionMessageAndClearsTheOldSelection)
{
    // A leftover selection under key 0 is planted first. The count of 0 at the end then proves
    // that old rows are removed even when nothing is marked; without the 99 it would pass on an
    // untouched table.
    sql(QStringLiteral("INSERT INTO ORVIK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 99)"));
    auto window = openWindow();
    window->B_Visualiza->click();
    EXPECT_EQ(messageTexts(), QStringList{kSelecione});
    EXPECT_EQ(interaction.messages()[0].kind, ui::mtInformation);
    EXPECT_TRUE(interaction.jobs().empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), 0);
}

TEST_F(ManifestFixture, SelectAllOnAnEmptyListMarksNothing)
{
    auto window = openWindow();
    window->CheckBox1->click(); // empty list
    window->b_seleciona->click();
    window->B_Visualiza->click();
    EXPECT_EQ(messageTexts(), QStringList{kSelecione});
}

TEST_F(ManifestFixture, SelectAllMarksEveryListedManifest)
{
    auto window = openWindow();
    window->b_seleciona->click();
    EXPECT_EQ(window->markedRows().size(), 5);
    // Either final cursor position is accepted: past the end, or on the fifth and last row.
    EXPECT_TRUE(window->Q_Romaneio->Eof() || window->Q_Romaneio->RecNo() == 5);
}

TEST_F(ManifestFixture, CancelledPrintDialogStopsWithoutMessageOrReport)
{
    // The answer is set before the click that opens the dialog. The single recorded dialog proves
    // that the printout got that far, so the missing job is due to the cancel.
    interaction.answerPrintDialog(ui::PrintChoice::cancelled());
    auto window = openWindow();
    mark(*window, {7});
    window->B_Imprime->click();
    EXPECT_EQ(interaction.printDialogs().size(), 1u);
    EXPECT_TRUE(interaction.messages().empty());
    EXPECT_TRUE(interaction.jobs().empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVIK.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), 0);
}

TEST_F(ManifestFixture, PrintButtonWithTheDialogAcceptedPreviewsTheReport)
{
    auto window = openWindow();
    mark(*window, {12});
    window->B_Imprime->click();
    EXPECT_EQ(interaction.printDialogs().size(), 1u);
    // One manifest gives one job, where the three marked in the earlier test give two, the second
    // being the shipping summary.
    ASSERT_EQ(interaction.jobs().size(), 1u);
    EXPECT_EQ(interaction.jobs()[0].kind, ui::JobKind::Preview);
}

TEST_F(ManifestFixture, ShippingSummaryFollowsOnlyWhenSeveralManifestsAreMarked)
{
    std::vector<std::pair<bool, int>> calls;
    // The hook is static, so it outlives this window, and the lambda refers to the local vector
    // calls.
    TF_Rel_Expedicao::setShippingSummary([&](TF_Rel_Expedicao& w, bool preview, int copies) {
        EXPECT_EQ(w.clausula_in, QStringLiteral("9,7"));
        calls.emplace_back(preview, copies);
    });
    auto window = openWindow();
    mark(*window, {12});
    window->B_Visualiza->click();
    EXPECT_TRUE(calls.empty());

    window->DBGrid1->clearSelection();
    mark(*window, {7, 9});
    interaction.answerPrintDialog(ui::PrintChoice::allPages(3));
    window->B_Imprime->click();
    // Replaced before the ASSERT below, which leaves the test on failure and would otherwise leave
    // the hook pointing at a destroyed vector.
    TF_Rel_Expedicao::setShippingSummary({});
    ASSERT_EQ(calls.size(), 1u);
    // The print button passes preview as false, and the 3 copies chosen in the dialog arrive
    // unchanged.
    EXPECT_EQ(calls[0], std::make_pair(false, 3));
}

TEST_F(ManifestFixture, MatrixButtonWithoutAPrinterReachesTheErrorWindow)
{
    TF_Rel_Expedicao::setMatrixPrinter({});
    auto window = openWindow();
    mark(*window, {7});
    window->SpeedButton1->click();
    // Put back before the first ASSERT, since the printer is static and an early exit would leave
    // later tests in the same process without one.
    TF_Rel_Expedicao::setMatrixPrinter(manifest::ImprimeMatricial);
    ASSERT_FALSE(interaction.modalRuns().empty());
    EXPECT_EQ(interaction.modalRuns().back().objectName, QStringLiteral("F_Erro"));
}

TEST_F(ManifestFixture, DatabaseErrorReachesTheErrorWindow)
{
    auto window = openWindow();
    // Dropped after the window has opened, so the first read succeeds and the failure occurs in
    // the click below. The quotes make the dotted name a single identifier; unquoted, SQLite would
    // take ORVIK_VEN for a schema name.
    ASSERT_EQ(
        sqlite3_exec(connection->handle(), "DROP VIEW \"ORVIK_VEN.V_ROMANEIO\"", nullptr, nullptr, nullptr),
        SQLITE_OK);
    window->b_executa->click();
    ASSERT_FALSE(interaction.modalRuns().empty());
    EXPECT_EQ(interaction.modalRuns().back().objectName, QStringLiteral("F_Erro"));
}

// A banded-report preview window as the shipping summary leaves them behind.
class TQRStandardPreview : public QWidget
{
    Q_OBJECT
};

TEST_F(ManifestFixture, QRDestroiFreesOnlyLeftOverReportPreviews)
{
    // QPointer turns null when its widget is destroyed. This test runs no event loop before
    // checking, so the previews must be gone by the time QRDestroi() returns.
    QPointer<QWidget> previewA = new TQRStandardPreview;
    QPointer<QWidget> previewB = new TQRStandardPreview;
    auto other = std::make_unique<QWidget>();
    TF_Rel_Expedicao::QRDestroi();
    EXPECT_TRUE(previewA.isNull());
    EXPECT_TRUE(previewB.isNull());
    EXPECT_NE(other.get(), nullptr);
}

#include "ManifestWindowTest.moc"

// Dates with their times and every row marked (titles drawn bold): the titles, dates, numbers and counts
// still show whole, on one line each, in the window's own size.
TEST_F(ManifestFixture, GridShowsTitlesAndShortValuesWholeOnOneLine)
{
    // The fraction is part of a day: 0.4375 × 24 = 10.5 hours, hence the "10:30:00" expected in
    // the last row, which is manifest 7.
    sql(QStringLiteral(
        "UPDATE ORVIK_VEN.ROMANEIO SET DATA = TRUNC(SYSDATE) + 0.4375 WHERE SEQUENCIAL_ROMANEIO = 7"));
    auto window = openWindow();
    // Marks every row before measuring, because bold titles need more width than plain ones.
    window->b_selecionaClick();
    QTableView& grid = *window->DBGrid1;
    ASSERT_GT(grid.model()->rowCount(), 0);
    EXPECT_TRUE(grid.model()
                    ->index(grid.model()->rowCount() - 1, 0)
                    .data()
                    .toString()
                    .endsWith(QStringLiteral("10:30:00")));
    expectGridReadable(grid, {0, 1, 4});
    // All six columns in view: none is pushed out of the window.
    int width = 0;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        width += grid.columnWidth(column);
    EXPECT_LE(width, grid.viewport()->width());
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}
