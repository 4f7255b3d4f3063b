// The error window: translated messages, the technical text on the clipboard,
// and the accounting road for CTB_ONLINE errors.

#include "FrameFixture.h"

#include "frame/AccountingPath.h"
#include "frame/DataModuleLibrary.h"
#include "frame/ErrorWindow.h"
#include "frame/InconsistencyReport.h"
#include "frame/ModuleGlobals.h"

#include "basewindows/SingleForm5.h"
#include "db/Query.h"
#include "report/PageModel.h"
#include "rtl/Exception.h"
#include "ui/Application.h"
#include "ui/Guard.h"

#include "GridReadable.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using frame::F_Erro;

// Tests pass a message to raise(), which runs the module's exception handler, and then read what
// the scripted interaction recorded. A window opened by the handler has closed again when raise()
// returns, so steps that need it open go into an onModal() callback registered beforehand.
class ErrorWindow : public FrameFixture
{
  protected:
    // The base set-up creates the data module but leaves it unconnected, so syncModule() attaches
    // the database before company 1, the one company the fixture inserts, is made current.
    void SetUp() override
    {
        FrameFixture::SetUp();
        syncModule();
        frame::DataModule_Library->SetEmpresa(1);
    }
    void raise(const QString& message) { frame::ModuleApplication->HandleException(rtl::Exception(message)); }
    int inconsistencies()
    {
        return scalar(QStringLiteral("select count(*) from orvik_fis.inconsistencia_contabilizacao")).toInt();
    }
    void pendingAccounting()
    {
        // Two chr(10) in a row put an empty line inside the description. Apart from the time
        // nothing differs between calls, so calling this twice gives two like rows.
        sql(QStringLiteral(
            "insert into orvik_fis.contabilizacao_pendente (codigo_empresa, data, chave, especie, "
            "documento, descricao_erro) values (1, sysdate, 10, 'NF', '123', 'Conta sem "
            "'||chr(10)||chr(10)||'plano')"));
    }
};

TEST_F(ErrorWindow, ShowsTheDatabaseMessageForTheTechnicalText)
{
    raise(QStringLiteral("ORA-00001: unique constraint (ORVIK.PK_X) violated"));
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].objectName, QStringLiteral("F_Erro"));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              QStringLiteral("Registro já cadastrado. Verifique os dados informados."));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-00001: unique constraint (ORVIK.PK_X) violated"));
}

TEST_F(ErrorWindow, AnAbortShowsNothing)
{
    frame::ModuleApplication->HandleException(rtl::Abort());
    EXPECT_TRUE(interaction.modalRuns().empty());
    EXPECT_TRUE(interaction.messages().empty());
}

TEST_F(ErrorWindow, CopiedTechnicalInformationIsByteExact)
{
    raise(QStringLiteral("ORA-00001: x"));
    // Called after the window has closed: F_Erro and its two texts outlive the modal run, and the
    // copy is built from them.
    F_Erro->Copiarinformaestcnicas1Click();
    ASSERT_EQ(interaction.clipboardWrites().size(), 1);
    // The shown sentence is followed by its own line end and two empty lines; CRLF is used
    // throughout, also after the technical text.
    EXPECT_EQ(interaction.clipboardWrites()[0],
              QStringLiteral("****** Mensagem Exibida ******\r\n"
                             "Registro já cadastrado. Verifique os dados informados.\r\n"
                             "\r\n\r\n"
                             "****** Mensagem Técnica ******\r\n"
                             "ORA-00001: x\r\n"));
}

TEST_F(ErrorWindow, EmptyTechnicalTextLeavesTheLastLineEmpty)
{
    // The first argument brings its own line end; the empty second one still gets one, so the
    // result closes with the heading's CRLF followed by another.
    EXPECT_TRUE(frame::technicalInformation(QStringLiteral("a\r\n"), QString())
                    .endsWith(QStringLiteral("****** Mensagem Técnica ******\r\n\r\n")));
}

TEST_F(ErrorWindow, EnterClosesThroughTheMenu)
{
    interaction.onModal(QStringLiteral("F_Erro"), [](QWidget& window) {
        // Qt matches shortcuts against the active window, so the window is shown and activated
        // before the key is sent.
        window.show();
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_Return);
    });
    raise(QStringLiteral("ORA-00001: x"));
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].result, ui::mrOk);
}

TEST_F(ErrorWindow, EscLeavesTheWindowOpen)
{
    bool openAfterEsc = false;
    interaction.onModal(QStringLiteral("F_Erro"), [&](QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        // Esc is sent to the window and to the memo, because a key reaches the focused child first
        // and that child could handle it differently.
        for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(F_Erro->Memo1)})
            QTest::keyClick(target, Qt::Key_Escape);
        openAfterEsc = window.isVisible() && ui::modalResult(window) == ui::mrNone;
        // Enter ends the run, so the mrOk checked at the end comes from this key and not from Esc.
        QTest::keyClick(&window, Qt::Key_Return);
    });
    raise(QStringLiteral("ORA-00001: x"));
    EXPECT_TRUE(openAfterEsc) << "there is no cancel key";
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].result, ui::mrOk);
}

TEST_F(ErrorWindow, InconsistencyWindowIsASingleWindow)
{
    // Enter moves along the grid's columns and never prints; Esc and Sair close.
    pendingAccounting();
    // A second row is needed because the callback puts the cursor on row 1, counted from 0.
    pendingAccounting();
    int columnAfterEnter = -1;
    bool openAfterEnter = false;
    bool closedByEsc = false;
    interaction.onModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QWidget& shown) {
        auto* window = qobject_cast<forms::TF_Single_Form5*>(&shown);
        // A failed ASSERT leaves just this callback, not the test; the values set further down
        // then keep their starting state and the checks after raise() fail too.
        ASSERT_NE(window, nullptr) << shown.metaObject()->className();
        auto& inconsistencias = static_cast<frame::TF_ProcessarContabilizacaoInconsistencia&>(shown);
        EXPECT_EQ(window->B_Sair->text(), QStringLiteral("&Sair"));
        EXPECT_EQ(inconsistencias.B_Imprime->text(), QStringLiteral("&Imprime"));
        EXPECT_EQ(inconsistencias.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        QApplication::setActiveWindow(window);
        QTableWidget* grid = inconsistencias.cxGrid1;
        grid->setFocus();
        // From row 1, column 0, Enter must land on row 1, column 1: it goes sideways and not down.
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        columnAfterEnter = grid->currentColumn();
        EXPECT_EQ(grid->currentRow(), 1);
        openAfterEnter = window->isVisible();
        QTest::keyClick(grid, Qt::Key_Escape);
        closedByEsc = !window->isVisible();
    });
    raise(QStringLiteral("ORA-20999: CTB_ONLINE"));
    EXPECT_EQ(columnAfterEnter, 1);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(interaction.jobs().empty()) << "Enter prints nothing";
    EXPECT_TRUE(interaction.printDialogs().empty());
    EXPECT_EQ(inconsistencies(), 0);
}

TEST_F(ErrorWindow, AccountingErrorShowsRecordedInconsistenciesAndClearsThem)
{
    pendingAccounting();
    int gridRows = -1;
    interaction.onModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QWidget& window) {
        gridRows = static_cast<frame::TF_ProcessarContabilizacaoInconsistencia&>(window).rowCount();
    });
    raise(QStringLiteral("ORA-20999: CTB_ONLINE conta não encontrada"));
    EXPECT_EQ(gridRows, 1);
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].objectName,
              QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(inconsistencies(), 0);
    // F_Erro exists although it was not opened; its empty text shows that the marker diverted the
    // error before the ordinary window was filled.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.isEmpty());
}

TEST_F(ErrorWindow, AccountingErrorWithoutInconsistenciesShowsNothing)
{
    raise(QStringLiteral("ORA-20999: CTB_ONLINE"));
    EXPECT_TRUE(interaction.modalRuns().empty());
    EXPECT_EQ(inconsistencies(), 0);
}

TEST_F(ErrorWindow, LowerCaseMarkerTakesTheOrdinaryRoad)
{
    // A pending row is present so that the inconsistency window would have something to show; the
    // marker's letter case alone sends the error to F_Erro.
    pendingAccounting();
    raise(QStringLiteral("ORA-20999: ctb_online"));
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].objectName, QStringLiteral("F_Erro"));
}

TEST_F(ErrorWindow, InconsistencyReportPrintsTheRows)
{
    pendingAccounting();
    interaction.onModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QWidget& window) {
        static_cast<frame::TF_ProcessarContabilizacaoInconsistencia&>(window).B_ImprimeClick();
    });
    raise(QStringLiteral("ORA-20999: CTB_ONLINE"));
    ASSERT_EQ(interaction.jobs().size(), 1u);
    EXPECT_EQ(interaction.jobs()[0].kind, ui::JobKind::Print);
    EXPECT_EQ(interaction.jobs()[0].pageCount, 1);
}

TEST_F(ErrorWindow, AnErrorInAWindowHandlerReachesTheErrorWindow)
{
    auto* button = frame::ModuleApplication->create<QPushButton>();
    // connectGuarded() takes an exception from the slot to the module's handler; Qt itself does
    // not support exceptions passing through its signal delivery.
    ui::connectGuarded(button, &QPushButton::clicked, button, [] {
        db::Query insert;
        insert.setDatabaseName(QStringLiteral("Data_Base"));
        // The fixture has already inserted company 1, so a second one breaks a unique key and
        // gives ORA-00001.
        insert.SQL().add(
            QStringLiteral("insert into orvik_fis.empresa (codigo_empresa, razao_social) values (1, 'x')"));
        insert.ExecSQL();
    });
    button->click();
    ASSERT_EQ(interaction.modalRuns().size(), 1u);
    EXPECT_EQ(interaction.modalRuns()[0].objectName, QStringLiteral("F_Erro"));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              QStringLiteral("Registro já cadastrado. Verifique os dados informados."));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith(QStringLiteral("ORA-00001")));
}

TEST_F(ErrorWindow, InconsistencyReportLayout)
{
    // Written straight into the table of recorded rows, so the report is tested without the error
    // road or a window.
    sql(QStringLiteral(
        "insert into orvik_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, "
        "documento, descricao_erro) values (1, sysdate, 10, 'NF', '123', 'Conta'||chr(10)||chr(10)||'sem "
        "plano')"));
    db::Query rows;
    rows.setDatabaseName(QStringLiteral("Data_Base"));
    rows.SQL().add(QStringLiteral("select i.* from orvik_fis.inconsistencia_contabilizacao i"));
    rows.Open();
    frame::InconsistencyReport report(rows, QStringLiteral("FRIGORIFICO"),
                                      QStringLiteral("01/12/2026 a 01/12/2026"));
    const report::PageModel& pages = report.report().generate();
    ASSERT_EQ(pages.pageCount(), 1);
    // Finds the first item of that name on page 0, which the page count check has made sure
    // exists. It returns a reference into pages and throws for a missing name, since there would
    // be no item to refer to.
    const auto item = [&](const QString& element) -> const report::PageItem& {
        for (const report::PageItem& i : pages.pages[0].items)
            if (i.element == element)
                return i;
        throw std::runtime_error(("no item " + element).toStdString());
    };
    // Positions are from the margins (6.35 mm left and top).
    EXPECT_NEAR(item(QStringLiteral("ppLabelTitulo")).box.left(), 6.35 + 99.7, 0.01);
    EXPECT_NEAR(item(QStringLiteral("ppLabelTitulo")).box.top(), 6.35 + 11.4, 0.01);
    EXPECT_EQ(item(QStringLiteral("ppLabelTitulo")).text,
              QStringLiteral("Relação Inconsistências Contabilização"));
    EXPECT_EQ(item(QStringLiteral("pplbEmpresa")).text, QStringLiteral("FRIGORIFICO"));
    EXPECT_EQ(item(QStringLiteral("pplbPeriodo")).text, QStringLiteral("01/12/2026 a 01/12/2026"));
    EXPECT_NEAR(item(QStringLiteral("pplbPeriodo")).box.left(), 6.35 + 15.6, 0.01);
    const report::PageItem& description = item(QStringLiteral("ppDBMemoDESCRICAO_ERRO"));
    EXPECT_EQ(description.text, QStringLiteral("Conta\n\nsem plano")) << "blank lines are kept";
    EXPECT_NEAR(description.box.left(), 6.35 + 108.0, 0.01);
    EXPECT_NEAR(description.box.top(), 6.35 + 38.1, 0.01) << "the detail follows the 38.1 mm header";
    EXPECT_EQ(item(QStringLiteral("ppSystemVariablePagina")).text, QStringLiteral("1"));
}

// Recorded with the time of day: the dates, codes and keys show whole, the
// titles too, one line a row, the description taking the rest of the window.
TEST_F(ErrorWindow, InconsistencyGridShowsTitlesDatesAndKeysWhole)
{
    // The first row is short and the second has a seven-digit key and a long kind, so the columns
    // must fit the widest value and not the first.
    pendingAccounting();
    sql(QStringLiteral(
        "insert into orvik_fis.contabilizacao_pendente (codigo_empresa, data, chave, especie, "
        "documento, descricao_erro) values (1, sysdate, 1234567, 'NOTA FISCAL SAÍDA', 'NF 1234567', "
        "'Centro de custo inativo')"));
    bool shown = false;
    interaction.onModal(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QWidget& window) {
        shown = true;
        QTableWidget& grid = *static_cast<frame::TF_ProcessarContabilizacaoInconsistencia&>(window).cxGrid1;
        expectGridReadable(grid, {0, 1, 2, 3, 4});
        // textAlignment() can also carry a vertical flag, so the mask leaves just the horizontal
        // part to compare.
        EXPECT_EQ(grid.item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        EXPECT_EQ(grid.item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        int width = 0;
        for (int column = 0; column < grid.columnCount(); ++column)
            width += grid.columnWidth(column);
        // A smaller sum would leave a gap at the right, and a larger one would need a horizontal
        // scroll bar.
        EXPECT_EQ(width, grid.viewport()->width());
    });
    raise(QStringLiteral("ORA-20999: CTB_ONLINE"));
    // Without this, a window that never opened would skip the checks in the callback and the test
    // would pass.
    EXPECT_TRUE(shown);
}
