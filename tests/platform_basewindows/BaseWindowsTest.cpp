// The base windows' keyboard rules, tool bars and the one-action guard of the
// print buttons, driven with key clicks as a user would.

#include "basewindows/FontScale.h"
#include "basewindows/PrintForm.h"
#include "basewindows/SingleForm5.h"

#include "rtl/Exception.h"
#include "ui/Application.h"
#include "ui/ScriptedInteraction.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Grants every action in every window, so tests that are not about permissions find the print
// buttons enabled.
bool todosPodem(const QString&, const QString&)
{
    return true;
}

// A print window whose user may print.
class PrintWindow : public forms::TF_Print_Form
{
  public:
    PrintWindow() : TF_Print_Form(todosPodem) {}
};

// Three controls in tab order: an edit box, a multi-line box or a grid, another edit box.
struct Controls
{
    QLineEdit* first = nullptr;
    QPlainTextEdit* memo = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* last = nullptr;
};

// Creation order matters: Qt's default tab order follows it, and the Enter tests expect the focus
// to go from first to memo to grid. The area becomes the parent and owns the controls, so the
// returned pointers are valid as long as the window.
Controls fill(QWidget* area)
{
    Controls c;
    auto* layout = new QVBoxLayout(area);
    c.first = new QLineEdit(area);
    c.memo = new QPlainTextEdit(area);
    c.grid = new QTableWidget(2, 3, area);
    c.last = new QLineEdit(area);
    layout->addWidget(c.first);
    layout->addWidget(c.memo);
    layout->addWidget(c.grid);
    layout->addWidget(c.last);
    return c;
}

// Focus and shortcuts depend on an active window, so the tests call this before setting focus or
// sending keys. It returns void because ASSERT_TRUE needs that.
void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

class BaseWindows : public ::testing::Test
{
  protected:
    // Declaration order counts: scope takes scripted by reference, so it is built after it and
    // destroyed before it.
    ui::Application application{QStringLiteral("Teste")};
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope{scripted};
};

TEST_F(BaseWindows, EnterInSingleWindowMovesOnExceptInMultiLineBoxes)
{
    forms::TF_Single_Form5 window;
    const Controls c = fill(window.ClientArea);
    showActive(window);

    c.first->setFocus();
    QTest::keyClick(c.first, Qt::Key_Return);
    // The controls have no key handling of their own for this; Enter acts like Tab and lands on
    // the next one in creation order.
    EXPECT_EQ(QApplication::focusWidget(), c.memo) << "Enter in an edit box goes to the next control";

    c.memo->setPlainText(QStringLiteral("linha"));
    // setPlainText leaves the cursor at the start, where the break would give "\nlinha" instead of
    // the expected "linha\n".
    c.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(c.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c.memo);
    EXPECT_EQ(c.memo->toPlainText(), QStringLiteral("linha\n"))
        << "Enter in a multi-line box breaks the line";
}

TEST_F(BaseWindows, EnterInPrintWindowMovesOnFromMultiLineBoxesToo)
{
    PrintWindow window;
    const Controls c = fill(window.ClientArea);
    showActive(window);

    c.first->setFocus();
    // Key_Enter is the key on the numeric pad and Key_Return the main one. This test sends one of
    // each, so both have to move the focus.
    QTest::keyClick(c.first, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), c.memo);

    c.memo->setPlainText(QStringLiteral("linha"));
    QTest::keyClick(c.memo, Qt::Key_Return);
    // The unchanged text shows that the window took the key before the box could insert a line
    // break.
    EXPECT_EQ(c.memo->toPlainText(), QStringLiteral("linha"));
    EXPECT_EQ(QApplication::focusWidget(), c.grid);
}

// Enter in a data grid moves its column to the right and wraps from the last
// to the first, in both kinds of window; the focus stays in the grid.
template <class Window> void checkGridColumns()
{
    Window window;
    const Controls c = fill(window.ClientArea);
    showActive(window);
    c.grid->setFocus();
    // With three columns the path is 1, 2, then back to 0. The row is checked at both steps,
    // because wrapping must not move to another row.
    c.grid->setCurrentCell(1, 1);
    QTest::keyClick(c.grid, Qt::Key_Return);
    EXPECT_EQ(c.grid->currentRow(), 1);
    EXPECT_EQ(c.grid->currentColumn(), 2);
    QTest::keyClick(c.grid, Qt::Key_Return);
    EXPECT_EQ(c.grid->currentRow(), 1);
    EXPECT_EQ(c.grid->currentColumn(), 0) << "from the last column back to the first";
    EXPECT_EQ(QApplication::focusWidget(), c.grid);

    // The current column is 0 here, so with column 1 hidden the next visible one is 2.
    c.grid->setColumnHidden(1, true);
    QTest::keyClick(c.grid, Qt::Key_Return);
    EXPECT_EQ(c.grid->currentColumn(), 2) << "hidden columns are passed over";
}

TEST_F(BaseWindows, EnterInDataGridMovesToNextColumnAndWraps)
{
    checkGridColumns<forms::TF_Single_Form5>();
    checkGridColumns<PrintWindow>();
}

TEST_F(BaseWindows, EscClosesSingleWindowButNotPrintWindow)
{
    forms::TF_Single_Form5 single;
    const Controls s = fill(single.ClientArea);
    showActive(single);
    s.first->setFocus();
    QTest::keyClick(s.first, Qt::Key_Escape);
    EXPECT_FALSE(single.isVisible()) << "Esc reaches Sair through the context menu";

    PrintWindow print;
    const Controls p = fill(print.ClientArea);
    showActive(print);
    p.first->setFocus();
    // Counts triggers of the three menu items together, so it shows that one of them took a key
    // but not which one.
    int menuItemsRun = 0;
    for (QAction* item : {print.Visualiza1, print.Imprime1, print.Sair1})
        QObject::connect(item, &QAction::triggered, [&] { ++menuItemsRun; });
    QTest::keyClick(p.first, Qt::Key_Escape);
    EXPECT_TRUE(print.isVisible()) << "Esc in a print window does nothing";
    // Read before Ctrl+P is sent, since that shortcut belongs to a menu item too and could raise
    // the count. The next check ties Esc to Sair1, so the item runs while the window stays open.
    EXPECT_EQ(menuItemsRun, 1) << "the menu item takes Esc";
    EXPECT_EQ(print.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    QTest::keyClick(p.first, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(print.isVisible());
    // Ctrl+P from the menu neither closes the window nor prints: no job was started and no print
    // dialog was asked for.
    EXPECT_TRUE(scripted.jobs().empty() && scripted.printDialogs().empty());
}

TEST_F(BaseWindows, ToolBarsAndMenusCarryTheSystemsTexts)
{
    PrintWindow print;
    struct Button
    {
        QToolButton* button;
        const char* name;
        QString caption;
        QString hint;
    };
    for (const Button& b :
         {Button{print.B_Visualiza, "B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo"},
          Button{print.B_Imprime, "B_Imprime", "&Imprime", "Imprime o relatório"},
          Button{print.B_Sair, "B_Sair", "&Sair", "Fecha a tela"}}) {
        EXPECT_EQ(b.button->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_TRUE(b.button->font().bold());
        // The button must also be found by its object name, not just through the member.
        EXPECT_EQ(print.findChild<QToolButton*>(QString::fromLatin1(b.name)), b.button);
    }
    EXPECT_EQ(print.windowTitle(), QStringLiteral("Relatorio"));
    QStringList items;
    // Flattens the menu into one string per entry, text and shortcut joined by a space, with "-"
    // for a separator. One comparison then covers texts, shortcuts and order.
    for (const QAction* a : print.PopupMenu1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + u' ' + a->shortcut().toString());
    EXPECT_EQ(items, QStringList({"&Visualiza Ctrl+L", "&Imprime Ctrl+P", "-", "&Sair Esc"}));

    forms::TF_Single_Form5 single;
    EXPECT_EQ(single.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(single.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(single.Sair1->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(single.windowTitle(), QStringLiteral("<Inserir um Título>"));
    // The panel height goes through the same scaling as the window, so it is compared with the
    // scaled constant and not with a fixed number of pixels.
    EXPECT_EQ(single.Panel_ToolBar->height(), forms::escala(forms::kToolBarPanelHeight));
}

// Sizes follow the running font: a window holds what its stated size held at
// the reference font, and every tool-bar button its bold caption.
TEST_F(BaseWindows, SizesFollowTheRunningFontAndButtonsHoldTheirCaptions)
{
    // The ratio of the running font's average letter width to the reference width. At a ratio of
    // 1.25 the print window would be 467 * 1.25 = 583.75 wide and 199 * 1.25 = 248.75 high; the
    // tolerance of 1 allows for rounding to whole pixels.
    const double factor = forms::larguraMediaLetras(QApplication::font()) / forms::kLarguraMediaReferencia;
    PrintWindow print;
    EXPECT_NEAR(print.width(), 467 * factor, 1.0);
    EXPECT_NEAR(print.height(), 199 * factor, 1.0);
    forms::TF_Single_Form5 single;
    EXPECT_NEAR(single.width(), 398 * factor, 1.0);
    // Pairs each button with its stated width at the reference font; the stated height is 26 for
    // all four.
    const std::pair<QToolButton*, int> buttons[] = {
        {print.B_Visualiza, 80}, {print.B_Imprime, 80}, {print.B_Sair, 80}, {single.B_Sair, 65}};
    for (const auto& [button, stated] : buttons) {
        // The ampersand marks the mnemonic and is not drawn, so it is left out of the measured
        // width. text() returns a copy, so the button keeps its caption.
        const int caption = QFontMetrics(button->font()).horizontalAdvance(button->text().remove(u'&'));
        // The icon's width is added just when there is an icon, since a button without one still
        // reports an icon size.
        EXPECT_GE(button->width(), caption + (button->icon().isNull() ? 0 : button->iconSize().width()))
            << button->objectName().toStdString();
        EXPECT_NEAR(button->width(), stated * factor, 1.0) << button->objectName().toStdString();
        EXPECT_NEAR(button->height(), 26 * factor, 1.0) << button->objectName().toStdString();
    }
}

TEST_F(BaseWindows, ShowEnablesThePrintButtons)
{
    PrintWindow window;
    // Both buttons are switched off first, so finding them enabled afterwards can be due to show
    // alone. No events are processed in between: the buttons have to be ready when show returns.
    window.B_Visualiza->setEnabled(false);
    window.B_Imprime->setEnabled(false);
    window.show();
    EXPECT_TRUE(window.B_Visualiza->isEnabled());
    EXPECT_TRUE(window.B_Imprime->isEnabled());
}

// The print buttons follow the check the window's owner gave, asked for the
// right to print in that window; without a check nobody prints.
TEST_F(BaseWindows, PrintButtonsFollowTheOwnersCheck)
{
    struct Case
    {
        const char* name;
        bool allowed;
        bool givesCheck;
    };
    for (const Case& c :
         {Case{"allowed", true, true}, Case{"denied", false, true}, Case{"no check", false, false}}) {
        std::vector<std::pair<QString, QString>> asked;
        // Stays empty in the "no check" case, which the window must treat as a refusal.
        forms::TF_Print_Form::PermissionCheck check;
        if (c.givesCheck)
            check = [&](const QString& acao, const QString& janela) {
                asked.emplace_back(acao, janela);
                return c.allowed;
            };
        forms::TF_Print_Form window(check);
        // The name has to be set before show, because that is when the check is asked and the name
        // is passed to it as the window.
        window.setObjectName(QStringLiteral("F_Relatorio"));
        window.show();
        EXPECT_EQ(window.B_Visualiza->isEnabled(), c.allowed) << c.name;
        EXPECT_EQ(window.B_Imprime->isEnabled(), c.allowed) << c.name;
        if (c.givesCheck) {
            // A single entry means the owner is asked once per show, although two buttons depend
            // on the answer.
            EXPECT_EQ(asked, (std::vector<std::pair<QString, QString>>{
                                 {QStringLiteral("print"), QStringLiteral("F_Relatorio")}}))
                << c.name;
        }
    }
}

// A print window whose print handler can click again while it runs.
class ReentrantWindow : public PrintWindow
{
  public:
    // Has to be set before a print button is clicked; calling an empty std::function throws.
    std::function<void(QObject*)> onPrint;
    void B_ImprimeClick(QObject* Sender) override { onPrint(Sender); }
    // Passes its own Sender on, so the shared handler can still tell which button was clicked.
    void B_VisualizaClick(QObject* Sender) override { B_ImprimeClick(Sender); }
};

TEST_F(BaseWindows, SecondClickWhileHandlerRunsDoesNothingAndShowsNothing)
{
    ReentrantWindow window;
    std::vector<QObject*> runs;
    bool busyInside = false;
    // The handler clicks both buttons from inside itself. If the guard let those clicks through,
    // it would call itself without end; with the guard, runs holds a single entry afterwards.
    window.onPrint = [&](QObject* sender) {
        runs.push_back(sender);
        // Saved from inside the handler, because the flag is already down again once click
        // returns.
        busyInside = window.BotaoClicado;
        // The user clicks again while the handler lets events through.
        window.B_Imprime->click();
        window.B_Visualiza->click();
        QCoreApplication::processEvents();
    };
    window.show();
    window.B_Imprime->click();
    // Asserted because the next line reads the first entry. The inner clicks have left no trace,
    // neither as runs nor, as checked further down, as messages.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], window.B_Imprime);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(window.BotaoClicado);
    EXPECT_TRUE(scripted.messages().empty());

    // One handler for both buttons tells them apart by the sender.
    window.B_Visualiza->click();
    // This also proves that the inner clicks were dropped and not queued: a late one would push
    // the count past two.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], window.B_Visualiza);
}

TEST_F(BaseWindows, MnemonicsClickTheToolBarButtons)
{
    ReentrantWindow window;
    auto* edit = new QLineEdit(window.ClientArea);
    (new QVBoxLayout(window.ClientArea))->addWidget(edit);
    std::vector<QObject*> runs;
    // The letters come from the ampersands in the captions: &Imprime gives Alt+I, &Visualiza Alt+V
    // and &Sair Alt+S.
    window.onPrint = [&](QObject* sender) { runs.push_back(sender); };
    showActive(window);
    edit->setFocus();
    // A mnemonic clicks its button the way a click looks: a moment later.
    QTest::keyClick(edit, Qt::Key_I, Qt::AltModifier);
    // Waits for the first click to arrive before the next key is sent, so that the order of the
    // two runs is certain.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs.size() == 1; }));
    QTest::keyClick(edit, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs.size() == 2; }));
    EXPECT_EQ(runs, std::vector<QObject*>({window.B_Imprime, window.B_Visualiza}));
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); })) << "Alt+S is Sair";
}

TEST_F(BaseWindows, FailingHandlerReleasesTheGuardAndReachesTheErrorHandler)
{
    ReentrantWindow window;
    QStringList handled;
    // Installed before the first click, since the exception thrown by the handler ends up here and
    // does not come out of click().
    application.setOnException([&](const std::exception& e) { handled << ui::errorMessage(e); });
    int runs = 0;
    window.onPrint = [&](QObject*) {
        ++runs;
        throw rtl::Exception(QStringLiteral("ORA-20001: falhou"));
    };
    window.B_Imprime->click();
    EXPECT_FALSE(window.BotaoClicado);
    // The second click is the real proof that the guard was released: with the flag still up the
    // handler would not run and runs would stay at 1.
    window.B_Imprime->click();
    EXPECT_EQ(runs, 2);
    // One entry per failed click, carrying the exception's text unchanged.
    EXPECT_EQ(handled, QStringList({"ORA-20001: falhou", "ORA-20001: falhou"}));
}

TEST_F(BaseWindows, PrintButtonFinishesThePendingEditFirst)
{
    ReentrantWindow window;
    auto* edit = new QLineEdit(window.ClientArea);
    (new QVBoxLayout(window.ClientArea))->addWidget(edit);
    showActive(window);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // Starts as true, so the test also fails if the handler is never called.
    bool editHadFocus = true;
    window.onPrint = [&](QObject*) { editHadFocus = edit->hasFocus(); };
    // QAbstractButton::click does not move the focus by itself, so the window has to take it from
    // the edit box before it calls the handler. An edit box reports editingFinished when it loses
    // focus, so pending input is handled before printing starts.
    window.B_Imprime->click();
    EXPECT_FALSE(editHadFocus);
}

TEST_F(BaseWindows, ConfiguraShowsThePrintDialogWithPageRange)
{
    PrintWindow window;
    // The answer is queued beforehand, because the dialog is answered from the script while
    // B_ConfiguraClick runs. The checks below read back 2 as the first page and 4 as the number of
    // copies.
    scripted.answerPrintDialog(ui::PrintChoice::pages(2, 3, 4));
    window.B_ConfiguraClick();
    // Asserted so that the next line can read the first recorded dialog.
    ASSERT_EQ(scripted.printDialogs().size(), 1u);
    EXPECT_TRUE(scripted.printDialogs()[0].request.allowPageRange);
    EXPECT_EQ(window.PrintDialog1->Copies, 4);
    EXPECT_EQ(window.PrintDialog1->Choice().fromPage, 2);
}

} // namespace
