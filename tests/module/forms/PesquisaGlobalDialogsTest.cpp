// The four look-up dialogs on the embedded database, driven through the
// scripted seam: start-up, searches and their single-row accept, quotes in
// values, operator orders, title clicks, the report dialog's active flag,
// marks and reset, cancel and reuse, keys.

#include "PesquisaGlobalFixture.h"

#include "basewindows/FontScale.h"
#include "forms/PesquisaGlobal.h"
#include "forms/PesquisaGlobal2.h"
#include "forms/PesquisaGlobal5.h"
#include "forms/PesquisaGlobal5Report.h"
#include "forms/PesquisaGlobal5ReportGrid.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "frame/ModuleGlobals.h"
#include "rtl/Exception.h"
#include "shared/CallError.h"
#include "ui/Application.h"

#include "GridReadable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace forms;

namespace {

// The module keeps its dialogs as plain widget pointers. The cast is unchecked and holds only
// while start-up stores this very class there, so each accessor must match its global.
TF_PesquisaGlobal& dialog1()
{
    return *static_cast<TF_PesquisaGlobal*>(frame::F_PesquisaGlobal);
}
TF_PesquisaGlobal2& dialog2()
{
    return *static_cast<TF_PesquisaGlobal2*>(frame::F_PesquisaGlobal2);
}
TF_PesquisaGlobal5& dialog5()
{
    return *static_cast<TF_PesquisaGlobal5*>(frame::F_PesquisaGlobal5);
}
TF_PesquisaGlobal5Report& dialogReport()
{
    return *static_cast<TF_PesquisaGlobal5Report*>(frame::F_PesquisaGlobal5Report);
}

QStringList items(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Picks an entry by its text. A missing text is recorded as a failure and leaves the combo as it
// was, but the calling test goes on.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
}

} // namespace

TEST_F(PesquisaGlobalFixture, StartUpCreatesTheFourDialogsInOrderOwnedByTheApplication)
{
    QStringList owned;
    // The application may own other objects too, so the check below looks only at the four entries
    // from the first dialog on, which must follow each other in this order.
    for (QObject* object : frame::ModuleApplication->ownedObjects())
        owned << object->objectName();
    const QStringList expected{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                               "F_PesquisaGlobal5Report"};
    ASSERT_GE(owned.size(), 4);
    EXPECT_EQ(owned.mid(owned.indexOf("F_PesquisaGlobal"), 4), expected);

    struct Size
    {
        QWidget* dialog;
        QSize client;
    };
    for (const Size& s :
         {Size{frame::F_PesquisaGlobal, {426, 336}}, Size{frame::F_PesquisaGlobal2, {705, 440}},
          Size{frame::F_PesquisaGlobal5, {540, 438}}, Size{frame::F_PesquisaGlobal5Report, {526, 380}}}) {
        EXPECT_EQ(s.dialog->windowTitle(), QStringLiteral("Pesquisa "))
            << s.dialog->objectName().toStdString();
        // The client sizes in the table are unscaled; escala turns them into the size expected on
        // screen.
        EXPECT_EQ(s.dialog->size(), forms::escala(s.client.width(), s.client.height()))
            << s.dialog->objectName().toStdString();
        EXPECT_FALSE(s.dialog->isVisible());
    }
    EXPECT_EQ(dialog1().ItemBusca->text(), QStringLiteral("&Pesquisar"));
    // B_Busca is the search button in each of these classes, while its object name differs:
    // B_Pesquisa in the second dialog and B_Localiza in the fifth.
    EXPECT_EQ(dialog2().B_Busca->objectName(), QStringLiteral("B_Pesquisa"));
    EXPECT_EQ(dialog5().B_Busca->objectName(), QStringLiteral("B_Localiza"));
    EXPECT_EQ(dialog5().B_Busca->toolTip(), QStringLiteral("Localiza um registro"));
    EXPECT_EQ(dialogReport().ItemBusca->text(), QStringLiteral("&Localizar"));
    EXPECT_TRUE(dialog5().B_Tabela->isHidden());
}

TEST_F(PesquisaGlobalFixture, Dialog5SearchMatchingOneRowClosesWithItsValue)
{
    bool closedBySearch = false;
    // The lambda is registered first and runs inside Open, while the dialog is shown. What it
    // needs to tell the test afterwards goes through captured variables such as closedBySearch.
    duringModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(items(d.ComboBox1),
                  (QStringList{"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CIDADE", "ATIVO"}));
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(column(d.DBGrid1, 0), (QStringList{"100", "101", "102", "103", "104"}));
        // Searching is possible only once a value is entered.
        EXPECT_FALSE(d.B_Busca->isEnabled());
        d.Word_Search->setText(QStringLiteral("beta"));
        EXPECT_TRUE(d.B_Busca->isEnabled());
        d.B_Busca->click();
        // Read right after the click: the search found one row, 101, and closed the dialog by
        // itself, with no OK.
        closedBySearch = !d.isVisible();
    });
    // The numbers are the result column, the default search column and the default operator, all
    // counted from 1. Here that gives the code, RAZAO_SOCIAL and "Contendo", as checked above.
    const rtl::Variant value = dialog5().Open(kClientes, 1, 2, 3, pgWordSearch, QString());
    EXPECT_TRUE(closedBySearch);
    EXPECT_EQ(value.toString(), QStringLiteral("101"));
    // The query is closed once Open returns, so no result set stays open between look-ups.
    EXPECT_FALSE(dialog5().Query->Active());
}

TEST_F(PesquisaGlobalFixture, Dialog5SearchWithManyOrNoRowsStays)
{
    duringModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        // Ordered by the caller's OrderField.
        EXPECT_EQ(column(d.DBGrid1, 0), (QStringList{"100", "102", "103", "104", "101"}));
        choose(d.ComboBox2, "Iniciado");
        d.Word_Search->setText(QStringLiteral("mercado"));
        d.B_Busca->click();
        EXPECT_TRUE(d.isVisible());
        // Two names begin with "mercado", so the person has to choose and the dialog stays. The
        // typed case doesn't matter.
        EXPECT_EQ(column(d.DBGrid1, 1), (QStringList{"Mercado Alfa Ltda", "Mercado Beta Ltda"}));
        EXPECT_EQ(d.currentRow(), 0);
        d.Word_Search->setText(QStringLiteral("nada disso"));
        d.B_Busca->click();
        EXPECT_TRUE(d.isVisible());
        // An empty result keeps the dialog open as well, so another value can be tried.
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        d.B_CancelaClick();
    });
    // The blanks around CIDADE must be trimmed for the order to work. The towns run from Cascavel
    // to Toledo, which puts customer 101 last in the first list.
    const rtl::Variant value = dialog5().Open(kClientes, 1, 2, 1, pgWordSearch, QStringLiteral(" CIDADE "));
    EXPECT_TRUE(value.isNull());
}

TEST_F(PesquisaGlobalFixture, AQuoteInTheValueIsSearchedForAsACharacter)
{
    // Counted before and after, so that the DELETE typed as a search value below can be shown to
    // have removed nothing.
    const QString before = sql("SELECT COUNT(*) FROM ORVIK_FIN.CLIENTE").rows.front().front().toString();
    duringModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        d.Word_Search->setText(QStringLiteral("d'ávila"));
        d.B_Busca->click();
    });
    // Result column 2 returns the name. The lower-case "d'ávila" finds it, so the case rule also
    // covers accented letters.
    EXPECT_EQ(dialog5().Open(kClientes, 2, 2, 3, pgWordSearch, QString()).toString(),
              QStringLiteral("Açougue D'Ávila"));

    duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        // The quote is doubled and the value upper-cased, so x'; becomes X''; and all of it stays
        // inside the LIKE literal. The search just finds no such name.
        d.Word_Search->setText(QStringLiteral("x'; DELETE FROM ORVIK_FIN.CLIENTE; --"));
        d.B_Busca->click();
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        EXPECT_TRUE(d.Query->SQL().lines().contains(QStringLiteral(
            "WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%X''; DELETE FROM ORVIK_FIN.CLIENTE; --%' ")));
    });
    EXPECT_TRUE(dialog2().Open(kClientes, 1, 2, 1, pgWordSearch).isNull());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ORVIK_FIN.CLIENTE").rows.front().front().toString(), before);
}

TEST_F(PesquisaGlobalFixture, CaseChoicesOfTheWordSearch)
{
    struct Case
    {
        const char* radio;
        const char* value;
        QStringList codes;
    };
    // The first two modes bring both sides to one case, so "PADARIA" and "padaria" find 104 alike.
    // The exact mode compares as typed: the stored name holds "padaria" in small letters, so
    // "Padaria" finds nothing.
    const Case cases[] = {
        {"RadioMaiuscula", "PADARIA", {"104"}}, {"RadioMaiuscula", "padaria", {"104"}},
        {"RadioMinuscula", "PADARIA", {"104"}}, {"RadioIdentico", "Padaria", {}},
        {"RadioIdentico", "padaria", {"104"}},  {"RadioIdentico", "Mercado", {"100", "101"}},
    };
    for (const Case& c : cases) {
        duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
            d.findChild<QRadioButton*>(QString::fromLatin1(c.radio))->setChecked(true);
            d.Word_Search->setText(QString::fromUtf8(c.value));
            d.B_Busca->click();
            EXPECT_EQ(column(d.DBGrid1, 0), c.codes) << c.radio << " " << c.value;
            // Every turn uses the same dialog object, so the choice is put back for the next
            // opening.
            d.RadioMaiuscula->setChecked(true);
        });
        dialog2().Open(kClientes, 1, 2, 1, pgWordSearch);
    }
}

TEST_F(PesquisaGlobalFixture, Dialog2OperatorsCancelReturnsNullAndTheDialogIsReusable)
{
    duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_EQ(items(d.ComboBox2), operadoresPesquisa2());
        // Operator 3 is "Finalizado" here but "Contendo" in the fifth dialog: the lists are
        // ordered differently, so an operator number can't be carried from one dialog to the
        // other.
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Finalizado"));
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("CIDADE"));
        // Two or more rows, and even one row, stay for the person to choose.
        d.Word_Search->setText(QStringLiteral("do"));
        d.B_Busca->click();
        EXPECT_TRUE(d.isVisible());
        // Only Toledo ends in "do". The dialog stays open even so, unlike the fifth one, which
        // accepts a single match at once.
        EXPECT_EQ(column(d.DBGrid1, 3), (QStringList{"Toledo"}));
        d.B_Cancela->click();
    });
    EXPECT_TRUE(dialog2().Open(kClientes, 1, 4, 3, pgWordSearch).isNull());
    EXPECT_FALSE(dialog2().Query->Active());

    // The reopened dialog lists all five customers, so the search of the cancelled run is gone.
    // Row 2, counted from 0, is customer 102, whose fourth column is Curitiba.
    duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 5);
        d.setCurrentRow(2);
        d.B_OK->click();
    });
    EXPECT_EQ(dialog2().Open(kClientes, 4, 1, 1, pgWordSearch).toString(), QStringLiteral("Curitiba"));

    // Single style: no search panel, the grid has the focus.
    duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_TRUE(d.Panel_Pesquisa->isHidden());
        EXPECT_FALSE(d.ItemBusca->isEnabled());
        d.setCurrentRow(4);
        d.DBGrid1DblClick();
    });
    // In this style a double click on row 4 accepts customer 104.
    EXPECT_EQ(dialog2().Open(kClientes, 1, 1, 1, pgSingle).toString(), QStringLiteral("104"));
}

TEST_F(PesquisaGlobalFixture, TitleClicksTogglesInTheFirstDialogAndStayAscendingInTheOthers)
{
    TF_PesquisaGlobal& d1 = dialog1();
    // The first dialog takes its statement ready-made from the caller, with a :WordSearch
    // parameter for the search to fill. Its ResultField counts from 0, unlike the numbers passed
    // to Open of the other dialogs.
    d1.Query->SQL().setText(kClientes + "\nWHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch\n");
    d1.ResultField = 0;
    d1.WordSearch = true;
    duringModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        d.DBGrid1TitleClick(3);
        EXPECT_EQ(column(d.DBGrid1, 3),
                  (QStringList{"Cascavel", "Curitiba", "Londrina", "Maringá", "Toledo"}));
        // The second click on the same title turns the order round.
        d.DBGrid1TitleClick(3);
        EXPECT_EQ(column(d.DBGrid1, 3),
                  (QStringList{"Toledo", "Maringá", "Londrina", "Curitiba", "Cascavel"}));
        // The search keeps the order and its parameter.
        d.RadioIniciado->setChecked(true);
        d.Word_Search->setText(QStringLiteral(" mercado "));
        d.B_PesquisaClick();
        // The blanks around the value are trimmed, and both matches still come in descending order
        // of town: Toledo before Cascavel.
        EXPECT_EQ(column(d.DBGrid1, 3), (QStringList{"Toledo", "Cascavel"}));
        d.DBGrid1TitleClick(3);
        EXPECT_EQ(column(d.DBGrid1, 3), (QStringList{"Cascavel", "Toledo"}));
        // After the third click the order is ascending again, so row 1 is Toledo, customer 101.
        d.setCurrentRow(1);
        d.B_OKClick();
    });
    EXPECT_EQ(d1.Open().toString(), QStringLiteral("101"));
    // The chosen row is kept with all five columns after the dialog closes. GetResults counts them
    // from 1, so 0 and 6 throw.
    ASSERT_EQ(d1.Results.size(), 5u);
    EXPECT_EQ(d1.GetResults(2).toString(), QStringLiteral("Mercado Beta Ltda"));
    EXPECT_EQ(d1.GetResults(5).toString(), QStringLiteral("1"));
    EXPECT_THROW(d1.GetResults(6), rtl::Exception);
    EXPECT_THROW(d1.GetResults(0), rtl::Exception);

    // The fifth dialog is also a TF_PesquisaGlobal2, so one body serves both. Only the Open calls
    // differ, as the fifth takes an order field too.
    for (TF_PesquisaGlobal2* d : {&dialog2(), static_cast<TF_PesquisaGlobal2*>(&dialog5())}) {
        duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& dialog) {
            dialog.DBGrid1TitleClick(3);
            dialog.DBGrid1TitleClick(3);
            EXPECT_EQ(column(dialog.DBGrid1, 3),
                      (QStringList{"Cascavel", "Curitiba", "Londrina", "Maringá", "Toledo"}));
            // The order sits in the last two lines of the statement, a marker and the ORDER BY.
            // For the fifth dialog the caller asked for RAZAO_SOCIAL, and the click puts CIDADE in
            // its place.
            EXPECT_EQ(dialog.Query->SQL().lines().mid(dialog.Query->SQL().count() - 2),
                      (QStringList{kMarcadorOrderBy, "ORDER BY \"CIDADE\""}));
        });
        if (d == &dialog2())
            dialog2().Open(kClientes, 1, 2, 1, pgWordSearch);
        else
            dialog5().Open(kClientes, 1, 2, 1, pgWordSearch, QStringLiteral("RAZAO_SOCIAL"));
    }
}

TEST_F(PesquisaGlobalFixture, FailingSortShowsErrorNoFiltroAndRestoresTheText)
{
    TF_PesquisaGlobal& d1 = dialog1();
    // "order by" inside a literal cuts the text in the wrong place.
    const QString text =
        kClientes + "\nWHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch AND CIDADE <> 'order by'\n";
    d1.Query->SQL().setText(text);
    d1.WordSearch = true;
    d1.ResultField = 0;
    duringModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        // Through the title as a person clicks it: the silent stop ends there.
        emit d.DBGrid1->horizontalHeader()->sectionClicked(1);
        // After the failed sort the statement is back letter for letter and the query is open
        // again with its five rows, so the person can go on.
        EXPECT_EQ(d.Query->SQL().text(), text);
        EXPECT_TRUE(d.Query->Active());
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 5);
    });
    d1.Open();
    ASSERT_EQ(interaction.messages().size(), 1u);
    EXPECT_EQ(interaction.messages()[0].text, QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(interaction.messages()[0].kind, ui::mtError);
}

TEST_F(PesquisaGlobalFixture, FirstDialogWordSearchModesAndHiddenPanel)
{
    TF_PesquisaGlobal& d1 = dialog1();
    d1.Query->SQL().setText(kClientes + "\nWHERE UPPER(CIDADE) LIKE :WordSearch ORDER BY CODIGO_CLIENTE\n");
    d1.WordSearch = true;
    d1.ResultField = 1;
    duringModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        // Before the first search the parameter is "%%", which matches every town.
        EXPECT_EQ(d.Query->ParamByName("WordSearch").AsString(), QStringLiteral("%%"));
        EXPECT_TRUE(d.ItemBusca->isEnabled());
        EXPECT_TRUE(d.RadioConteudo->isChecked());
        struct Case
        {
            QRadioButton* mode;
            const char* typed;
            const char* param;
            QStringList codes;
        };
        // Each mode sets its own wildcards round the upper-cased, trimmed value. "a " becomes
        // "%A", which finds Curitiba and Londrina but not Maringá, since its last letter is
        // accented.
        for (const Case& c :
             {Case{d.RadioConteudo, "ol", "%OL%", {"101"}}, Case{d.RadioIniciado, "c", "C%", {"100", "102"}},
              Case{d.RadioFinalizado, "a ", "%A", {"102", "103"}}}) {
            c.mode->setChecked(true);
            d.Word_Search->setText(QString::fromUtf8(c.typed));
            d.B_PesquisaClick();
            EXPECT_EQ(d.Query->ParamByName("WordSearch").AsString(), QString::fromUtf8(c.param));
            EXPECT_EQ(column(d.DBGrid1, 0), c.codes) << c.param;
        }
        // The last search left 102 and 103, so row 1 is 103. ResultField 1 counts from 0 and
        // returns its name.
        d.setCurrentRow(1);
        d.B_OKClick();
    });
    EXPECT_EQ(d1.Open().toString(), QStringLiteral("Casa de Carnes Norte"));

    d1.Query->SQL().setText(kClientes + "\n");
    // Without a word search the statement has no parameter to fill, and the panel and the menu
    // item go out of use together.
    d1.WordSearch = false;
    duringModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        EXPECT_TRUE(d.Panel_Pesquisa->isHidden());
        EXPECT_FALSE(d.ItemBusca->isEnabled());
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 5);
    });
    EXPECT_TRUE(d1.Open().isNull());
    // The row chosen in the first run must not linger once a later run ends without a choice.
    EXPECT_TRUE(d1.Results.empty());
}

TEST_F(PesquisaGlobalFixture, RowIdColumnHiddenOnlyByDialog5)
{
    // The real pseudo-column needs the engine; a column of that name shows the rule.
    const QString statement =
        QStringLiteral("SELECT CODIGO_CLIENTE AS \"ROWID\", RAZAO_SOCIAL FROM ORVIK_FIN.CLIENTE");
    // The column leaves both the search list and the view but keeps its place in the numbering:
    // default column 2 is still RAZAO_SOCIAL, and result column 1 still returns the hidden value.
    duringModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(items(d.ComboBox1), QStringList{"RAZAO_SOCIAL"});
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(1));
        d.setCurrentRow(0);
        d.B_OKClick();
    });
    EXPECT_EQ(dialog5().Open(statement, 1, 2, 1, pgWordSearch, QString()).toString(), QStringLiteral("100"));

    // The second dialog has no such rule and treats the column like any other.
    duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_EQ(items(d.ComboBox1), (QStringList{"ROWID", "RAZAO_SOCIAL"}));
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(0));
    });
    dialog2().Open(statement, 1, 2, 1, pgWordSearch);
}

TEST_F(PesquisaGlobalFixture, RealRowIdPseudoColumnHiddenByDialog5)
{
    duringModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(items(d.ComboBox1), QStringList{"RAZAO_SOCIAL"});
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0));
        d.Word_Search->setText(QStringLiteral("norte"));
        d.B_Busca->click();
    });
    try {
        const rtl::Variant value =
            dialog5().Open(QStringLiteral("SELECT ROWID, RAZAO_SOCIAL FROM ORVIK_FIN.CLIENTE"), 2, 1, 3,
                           pgWordSearch, QString());
        EXPECT_EQ(value.toString(), QStringLiteral("Casa de Carnes Norte"));
    } catch (const db::DatabaseError& error) {
        // Only ORA-00904, Oracle's invalid identifier error, skips the test. Any other database
        // error is thrown again and fails it.
        if (QString::fromUtf8(error.what()).contains(QLatin1String("ORA-00904")))
            GTEST_SKIP() << "the embedded database does not select the ROWID pseudo-column yet: "
                         << error.what();
        throw;
    }
}

TEST_F(PesquisaGlobalFixture, KeysAndMenuItems)
{
    duringModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ItemBusca->shortcut(), QKeySequence(Qt::Key_F3));
        EXPECT_EQ(d.OK1->text(), QStringLiteral("OK"));
        EXPECT_EQ(d.Cancela1->text(), QStringLiteral("Cancela"));
        EXPECT_EQ(d.Localizar1->text(), QStringLiteral("Localizar"));
        // Enter in the value field searches and hands the focus to the grid.
        d.Word_Search->setText(QStringLiteral("mercado"));
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Two matches, so Enter searched without closing the dialog.
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 2);
        // F3 searches again with the new value.
        d.Word_Search->setText(QStringLiteral("norte"));
        // The key goes to the grid, not to the value field, so the shortcut has to work wherever
        // the focus is. One match closes the dialog with 103.
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialog5().Open(kClientes, 1, 2, 3, pgWordSearch, QString()).toString(), QStringLiteral("103"));

    duringModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_EQ(d.Localizar1->text(), QStringLiteral("&Localizar"));
        d.setCurrentRow(1);
        // In the grid Enter accepts the current row instead of searching.
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog2().Open(kClientes, 1, 2, 3, pgWordSearch).toString(), QStringLiteral("101"));

    duringModal<TF_PesquisaGlobal2>(
        [&](TF_PesquisaGlobal2& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); });
    // Escape ends like the cancel button, with a Null value.
    EXPECT_TRUE(dialog2().Open(kClientes, 1, 2, 3, pgWordSearch).isNull());
}

// ---------------------------------------------------------------------------

TEST_F(PesquisaGlobalFixture, ReportParametersResetOnCreateAndAfterEveryOpen)
{
    // The parameters are a member of the dialog and outlive each Open, so without this reset one
    // caller's settings would reach the next one.
    const auto expectReset = [](const TParametrosPesquisa& p) {
        EXPECT_TRUE(p.Sql.isEmpty());
        EXPECT_EQ(p.ResultField.toInt(), 1);
        EXPECT_EQ(p.DefaultField.toInt(), 2);
        EXPECT_EQ(p.DefaultOperator.toInt(), 3);
        EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    };
    TF_PesquisaGlobal5Report& d = dialogReport();
    expectReset(d.parametrosPesquisa);

    d.parametrosPesquisa.Sql = kClientes;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_FALSE(d.Open().has_value()); // cancelled
    expectReset(d.parametrosPesquisa);

    // A failing statement: no list, no message, parameters reset.
    d.parametrosPesquisa.Sql = QStringLiteral("SELECT NADA FROM LUGAR_NENHUM");
    // A failing statement gives the same empty result as a cancel.
    EXPECT_FALSE(d.Open().has_value());
    expectReset(d.parametrosPesquisa);
    EXPECT_TRUE(interaction.messages().empty());
}

TEST_F(PesquisaGlobalFixture, ReportFirstSearchOnShowListsActiveRowsWithTheSearchColumnSet)
{
    TF_PesquisaGlobal5Report& d = dialogReport();
    d.parametrosPesquisa.Sql =
        QStringLiteral("SELECT CODIGO_CLIENTE, NOME_FANTAZIA, ATIVO FROM ORVIK_FIN.CLIENTE");
    // The caller set no name for the active column. By the time the dialog shows, ATIVO has been
    // found among the result columns, and it is left out of the search list.
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
        EXPECT_EQ(r.parametrosPesquisa.nomeCampoAtivo, QStringLiteral("ATIVO"));
        EXPECT_FALSE(r.pnlAtivo->isHidden());
        EXPECT_TRUE(r.pnlMultiplasSelecao->isHidden());
        EXPECT_TRUE(r.chkAtivos->isChecked());
        EXPECT_FALSE(r.chkInativos->isChecked());
        EXPECT_EQ(items(r.ComboBox1), (QStringList{"CODIGO_CLIENTE", "NOME_FANTAZIA"}));
        EXPECT_EQ(r.ComboBox1->currentText(), QStringLiteral("NOME_FANTAZIA"));
        EXPECT_EQ(r.ComboBox2->currentText(), QStringLiteral("Contendo"));
        // 103 is inactive, 104 has no trade name.
        EXPECT_EQ(column(r.DBGrid1, 1), (QStringList{"100", "101", "102"}));
        // Grid column 0 holds the selection marks, so the customer's code is in column 1. The
        // marks stay hidden while multi-selection is off.
        EXPECT_TRUE(r.DBGrid1->isColumnHidden(PesquisaReportGridModel::kSelecao));
        EXPECT_TRUE(r.DBGrid1->isColumnHidden(PesquisaReportGridModel::kAtivo));
        EXPECT_TRUE(r.DBGrid1->isColumnHidden(4));

        r.chkInativos->click(); // both: every row with a trade name
        EXPECT_EQ(column(r.DBGrid1, 1), (QStringList{"100", "101", "102", "103"}));
        // Inactive rows in red, the current one white on dark blue.
        r.setCurrentRow(0);
        // Colours go by row: row 0 is the current one, row 1 an active customer, and row 3 is 103,
        // the inactive one.
        EXPECT_EQ(r.DataSource1->corTexto(0), QColor(Qt::white));
        EXPECT_EQ(r.DataSource1->corFundo(0), QColor(10, 36, 106));
        EXPECT_EQ(r.DataSource1->corTexto(1), QColor(Qt::black));
        EXPECT_EQ(r.DataSource1->corTexto(3), QColor(Qt::red));

        // Both boxes were on, so this click leaves only the inactive rows. That is customer 103
        // alone, and the single-row rule closes the dialog during the click.
        r.chkAtivos->click(); // only inactive: one row, accepted at once
        EXPECT_FALSE(r.isVisible());
    });
    const std::optional<QStringList> result = d.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{"103"});
}

TEST_F(PesquisaGlobalFixture, ReportShowTimeSearchWithOneRowClosesAtOnce)
{
    TF_PesquisaGlobal5Report& d = dialogReport();
    // The condition leaves one row, so the search made on showing already decides the result.
    d.parametrosPesquisa.Sql = kClientes + " WHERE CODIGO_CLIENTE = 102";
    d.parametrosPesquisa.ResultField = 2;
    bool ranModalAction = false;
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report&) { ranModalAction = true; });
    const std::optional<QStringList> result = d.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{"Açougue D'Ávila"});
    // The dialog closed before the registered action had its turn, so the person would not get to
    // act in it.
    EXPECT_FALSE(ranModalAction);
}

TEST_F(PesquisaGlobalFixture, ReportBothUncheckedShowsTheMessageAndKeepsTheRows)
{
    TF_PesquisaGlobal5Report& d = dialogReport();
    d.parametrosPesquisa.Sql = kClientes;
    d.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
        const QStringList before = column(r.DBGrid1, 1);
        const QStringList text = r.Query->SQL().lines();
        // Only this box was checked, so the click leaves both off. That state runs no search: the
        // rows and the statement stay, and a message asks for one of the two.
        r.chkAtivos->click();
        EXPECT_EQ(column(r.DBGrid1, 1), before);
        EXPECT_EQ(r.Query->SQL().lines(), text);
        EXPECT_TRUE(r.isVisible());
        r.B_CancelaClick();
    });
    EXPECT_FALSE(d.Open().has_value());
    EXPECT_EQ(messageTexts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(interaction.messages().front().kind, ui::mtInformation);
}

TEST_F(PesquisaGlobalFixture, ReportMultiSelectionMarksStayLocal)
{
    // With multi-selection the statement starts with a column for the marks, here a constant 0. It
    // counts as column 0, so default field 1 is CODIGO_CLIENTE.
    const QString statement =
        QStringLiteral("SELECT 0 AS SEL, CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO FROM ORVIK_FIN.CLIENTE");
    TF_PesquisaGlobal5Report& d = dialogReport();
    d.parametrosPesquisa.Sql = statement;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    d.parametrosPesquisa.DefaultField = 1;
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
        EXPECT_FALSE(r.pnlMultiplasSelecao->isHidden());
        EXPECT_FALSE(r.DBGrid1->isColumnHidden(PesquisaReportGridModel::kSelecao));
        EXPECT_EQ(items(r.ComboBox1), (QStringList{"CODIGO_CLIENTE", "RAZAO_SOCIAL"}));
        EXPECT_EQ(column(r.DBGrid1, 1), (QStringList{"100", "101", "102", "104"}));
        r.setCurrentRow(2);
        // Marking all and then inverting leaves no row marked, and neither step may move the
        // current row.
        r.btnSelecionarTodos->click();
        r.btnInverterSelecao->click();
        EXPECT_EQ(r.currentRow(), 2);
        // Checked through the grid's check box: 101 and 104.
        QAbstractItemModel* m = r.DBGrid1->model();
        // The rows are 100, 101, 102 and 104 at this point, so indexes 1 and 3 are customers 101
        // and 104.
        m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        m->setData(m->index(3, 0), Qt::Checked, Qt::CheckStateRole);
        // Sorted by name descending, the result follows the grid's order.
        r.DBGrid1TitleClick(2);
        r.DBGrid1TitleClick(2);
        // The marks belong to the rows and move with them when the list is sorted, which is why
        // the result below reads 104 before 101.
        EXPECT_EQ(column(r.DBGrid1, 1), (QStringList{"104", "101", "100", "102"}));
        r.B_OKClick();
    });
    std::optional<QStringList> result = d.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, (QStringList{"104", "101"}));

    // Select all then clear all: nothing; a double click marks its row and accepts.
    d.parametrosPesquisa.Sql = statement;
    // Set again because the Open above reset every parameter.
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.DefaultField = 1;
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
        r.btnSelecionarTodos->click();
        r.btnDesmarcarTodos->click();
        // No mark is left, so the result can come only from the double click: row 1 is customer
        // 101.
        r.setCurrentRow(1);
        r.DBGrid1DblClick();
    });
    result = d.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{"101"});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ORVIK_FIN.CLIENTE").rows.front().front().toInt(), 5);
}

TEST_F(PesquisaGlobalFixture, ReportMultiSelectionWithOneRowReturnsItUnmarked)
{
    TF_PesquisaGlobal5Report& d = dialogReport();
    d.parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 AS SEL, CODIGO_CLIENTE, RAZAO_SOCIAL FROM ORVIK_FIN.CLIENTE");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.DefaultField = 2;
    d.parametrosPesquisa.DefaultOperator = 1;
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
        EXPECT_TRUE(r.pnlAtivo->isHidden());
        r.Word_Search->setText(QStringLiteral("padaria"));
        // One match is accepted at once and returned although nobody marked it.
        r.B_Busca->click();
    });
    const std::optional<QStringList> result = d.Open();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{"104"});
}

TEST_F(PesquisaGlobalFixture, AResultColumnOutsideTheStatementIsTheCallersError)
{
    // Five columns in kClientes; the dialogs never open for a column it lacks.
    const QString kDoisComSel = QStringLiteral("SELECT 0 AS SEL, CODIGO_CLIENTE FROM ORVIK_FIN.CLIENTE");
    // Returns a call to be made later, holding copies of its arguments. The dialog is looked up
    // and filled only when the case runs.
    const auto report = [](const QString& statement, int resultField, bool multi) {
        return [=] {
            TF_PesquisaGlobal5Report& d = dialogReport();
            d.parametrosPesquisa.Sql = statement;
            d.parametrosPesquisa.ResultField = resultField;
            d.parametrosPesquisa.utilizaMultiplasSelecao = multi;
            d.Open();
        };
    };
    // The first dialog counts from 0, so with five columns 5 is already outside, while the others
    // accept 5 and refuse 6.
    const auto first = [](int resultField) {
        return [=] {
            dialog1().Query->SQL().setText(kClientes + "\n");
            dialog1().WordSearch = false;
            dialog1().ResultField = resultField;
            dialog1().Open();
        };
    };
    struct Case
    {
        const char* what;
        std::function<void()> call;
        QString message;
    };
    // Each message names the range in the dialog's own counting: 0 to 4 in the first, 1 to 5 in
    // the others, and 0 to 1 where SEL takes the place of column 0.
    const Case cases[] = {
        {"dialog 1, from 0", first(5), "Coluna de resultado 5 fora das colunas da pesquisa (0 a 4)."},
        {"dialog 1, below 0", first(-1), "Coluna de resultado -1 fora das colunas da pesquisa (0 a 4)."},
        {"dialog 2", [] { dialog2().Open(kClientes, 6, 2, 3, pgWordSearch); },
         "Coluna de resultado 6 fora das colunas da pesquisa (1 a 5)."},
        {"dialog 2, zero", [] { dialog2().Open(kClientes, 0, 2, 3, pgSingle); },
         "Coluna de resultado 0 fora das colunas da pesquisa (1 a 5)."},
        {"dialog 5", [] { dialog5().Open(kClientes, 6, 2, 3, pgWordSearch, QString()); },
         "Coluna de resultado 6 fora das colunas da pesquisa (1 a 5)."},
        {"report dialog", report(kClientes, 6, false),
         "Coluna de resultado 6 fora das colunas da pesquisa (1 a 5)."},
        {"report dialog, multi-selection after SEL", report(kDoisComSel, 2, true),
         "Coluna de resultado 2 fora das colunas da pesquisa (0 a 1)."},
    };
    for (const Case& c : cases) {
        // Starts with a text no case expects, so a call that doesn't throw fails the comparison
        // instead of passing.
        QString message = QStringLiteral("(no error)");
        try {
            c.call();
        } catch (const rtl::Exception& e) {
            message = e.message();
        }
        EXPECT_EQ(message, c.message) << c.what;
    }
    EXPECT_TRUE(interaction.modalRuns().empty()) << "no dialog opened for a column the statement lacks";
    // The error must not leave a query open behind it, whichever dialog raised it.
    for (QWidget* d : {frame::F_PesquisaGlobal, frame::F_PesquisaGlobal2, frame::F_PesquisaGlobal5,
                       frame::F_PesquisaGlobal5Report})
        EXPECT_FALSE(static_cast<TF_PesquisaGlobalBase*>(d)->Query->Active())
            << d->objectName().toStdString();
    EXPECT_EQ(dialogReport().parametrosPesquisa.ResultField.toInt(), 1) << "parameters reset";

    // A caller outside the module gets the message, not a Null as for a cancel.
    modshared::clearCallError();
    // Pesquisar lets no exception out: it returns an invalid value and leaves the text in the call
    // error. That error is cleared first, so the text read below can come only from this call.
    EXPECT_FALSE(dialogReport().Pesquisar({{"Sql", kClientes}, {"ResultField", 9}}).isValid());
    EXPECT_EQ(modshared::takeCallError().value_or(QString()),
              QStringLiteral("Coluna de resultado 9 fora das colunas da pesquisa (1 a 5)."));

    // The last column still serves, and the dialogs open again.
    interaction.onModal([](QWidget& shown) { static_cast<TF_PesquisaGlobalBase&>(shown).B_OKClick(); });
    EXPECT_EQ(dialog2().Open(kClientes, 5, 2, 3, pgWordSearch).toString(), QStringLiteral("1"));
}

TEST_F(PesquisaGlobalFixture, ReportActiveFlagOnlyForAnAtivoColumnOfTheResult)
{
    struct Case
    {
        const char* statement;
        bool activePanel;
        QStringList codes; // rows listed by the first search
    };
    // Only a result column named exactly ATIVO switches the filter on. ATIVO_FIXO doesn't count,
    // and a match inside the statement's text is not enough. With the filter on, the inactive
    // customer 103 is missing from the first list.
    const Case cases[] = {
        // The letters in a literal or in a condition are not the column.
        {"SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, 'inativo' SITUACAO FROM ORVIK_FIN.CLIENTE",
         false,
         {"100", "101", "102", "103", "104"}},
        {"SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM ORVIK_FIN.CLIENTE WHERE ATIVO IN (0, 1)",
         false,
         {"100", "101", "102", "103", "104"}},
        {"SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.ATIVO AS ATIVO_FIXO FROM ORVIK_FIN.CLIENTE C",
         false,
         {"100", "101", "102", "103", "104"}},
        // The column itself, in any case: only active rows at first.
        {"SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, ativo FROM ORVIK_FIN.CLIENTE",
         true,
         {"100", "101", "102", "104"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        TF_PesquisaGlobal5Report& d = dialogReport();
        d.parametrosPesquisa.Sql = QString::fromUtf8(c.statement);
        bool opened = false;
        duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
            // Shows that the lambda ran at all; otherwise its checks could be skipped without
            // notice.
            opened = true;
            EXPECT_EQ(!r.pnlAtivo->isHidden(), c.activePanel);
            EXPECT_EQ(column(r.DBGrid1, 1), c.codes);
            r.setCurrentRow(0);
            r.B_OKClick();
        });
        const std::optional<QStringList> result = d.Open();
        EXPECT_TRUE(opened);
        EXPECT_EQ(result, std::optional<QStringList>(QStringList{"100"}));
    }
}

TEST_F(PesquisaGlobalFixture, ReportMultiSelectionMarkedRowsReadSelOne)
{
    TF_PesquisaGlobal5Report& d = dialogReport();
    d.parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 AS SEL, CODIGO_CLIENTE, RAZAO_SOCIAL FROM ORVIK_FIN.CLIENTE");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    d.parametrosPesquisa.ResultField = 0; // "SEL" itself
    QList<QVariant> sel;
    duringModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& r) {
        QAbstractItemModel* m = r.DBGrid1->model();
        // A mark can be set through the check box role or by writing 1 as an edit value, and both
        // must read back as 1.
        m->setData(m->index(1, PesquisaReportGridModel::kSelecao), Qt::Checked, Qt::CheckStateRole);
        m->setData(m->index(3, PesquisaReportGridModel::kSelecao), 1, Qt::EditRole);
        for (int row = 0; row < m->rowCount(); ++row)
            sel << m->index(row, PesquisaReportGridModel::kSelecao).data(Qt::EditRole);
        r.B_OKClick();
    });
    const std::optional<QStringList> result = d.Open();
    EXPECT_EQ(sel, (QList<QVariant>{0, 1, 0, 1, 0}));
    ASSERT_TRUE(result.has_value());
    // One entry for each marked row, each holding the mark's own value because the result column
    // is SEL.
    EXPECT_EQ(*result, (QStringList{"1", "1"}));
}

// Each dialog as it opens: every column as wide as its title and its texts
// (the customers' codes, names and towns), numbers to the right, one line a
// row.
TEST_F(PesquisaGlobalFixture, EveryDialogShowsItsColumnsWholeWithNumbersToTheRight)
{
    // The date column adds a third kind of text beside names and numbers to the width check.
    const QString sqlComData =
        QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, ATIVO, "
                       "SYSDATE DATA_CONSULTA FROM ORVIK_FIN.CLIENTE");
    QStringList checked;
    // Runs while a dialog is shown and ends by cancelling it. It records the dialog's name, which
    // the last check of this test relies on.
    const auto check = [&](TF_PesquisaGlobalBase& d) {
        checked << d.objectName();
        QTableView& grid = *d.DBGrid1;
        QList<int> all;
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            all << column;
        expectGridReadable(grid, all);
        // The first data column is the customer's code, a number.
        const int code = qobject_cast<PesquisaReportGridModel*>(grid.model()) ? 1 : 0;
        // The alignment value also carries vertical flags, so they are masked out before the
        // comparison.
        EXPECT_EQ(grid.model()->index(0, code).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignRight)
            << d.objectName().toStdString();
        EXPECT_EQ(grid.model()->index(0, code + 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft)
            << d.objectName().toStdString();
        d.B_CancelaClick();
    };
    // The action is registered again before each Open. The cast to a reference throws if the
    // widget shown is not one of these dialogs.
    interaction.onModal([&](QWidget& w) { check(dynamic_cast<TF_PesquisaGlobalBase&>(w)); });
    dialog2().Open(sqlComData, 1, 2, 1, pgWordSearch);
    interaction.onModal([&](QWidget& w) { check(dynamic_cast<TF_PesquisaGlobalBase&>(w)); });
    dialog5().Open(sqlComData, 1, 2, 1, pgWordSearch, QString());
    interaction.onModal([&](QWidget& w) { check(dynamic_cast<TF_PesquisaGlobalBase&>(w)); });
    dialog1().Query->SQL().setText(sqlComData + "\n");
    dialog1().WordSearch = false;
    dialog1().ResultField = 0;
    dialog1().Open();
    interaction.onModal([&](QWidget& w) { check(dynamic_cast<TF_PesquisaGlobalBase&>(w)); });
    dialogReport().parametrosPesquisa.Sql = sqlComData;
    dialogReport().Open();
    // A dialog that failed to open would skip its checks without a failure, so the list must name
    // all four in the order of the calls above.
    EXPECT_EQ(checked, (QStringList{"F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal",
                                    "F_PesquisaGlobal5Report"}));
}
