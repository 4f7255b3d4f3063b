// The report preview window on a generated multi-page report: page buttons,
// the page box, the zoom list, the keyboard table, the menu and printing, all
// through the scripted seam (no screen).

#include "ReportFixture.h"

#include "forms/Preview.h"

#include "forms/NumEdit.h"

#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "ui/Application.h"
#include "ui/QtInteraction.h"
#include "ui/ScriptedInteraction.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using forms::TF_Preview;
using formstest::LinhasReport;

// Each test hands preview() a row count and an action. preview() builds the report, registers the
// action as the modal handler and runs a window on it, so the checks inside the action see a live
// window. The checks after it read what the scripted seam recorded.
class Preview : public ::testing::Test
{
  protected:
    // The format settings are static, so they are set again before each test and no test depends
    // on what an earlier one left.
    void SetUp() override { rtl::FormatSettings::setCurrent(rtl::FormatSettings::brazilian()); }

    // Runs the preview of a report of rows lines with action on the shown window.
    void preview(int rows, const std::function<void(TF_Preview&)>& action)
    {
        // The report is a member, not a local, so it outlives the window that shows it. A second
        // call replaces it.
        report = std::make_unique<LinhasReport>(rows);
        // The handler must be in place before Execute, which shows the window. It holds action by
        // reference, which is good only until preview() returns.
        scripted.onModal(QStringLiteral("F_Preview"), [&](QWidget& shown) {
            // The cast is unchecked, so this handler must only be reached for a TF_Preview.
            auto& window = static_cast<TF_Preview&>(shown);
            // A fixed size gives the tests a known view, and the pending events are run so that
            // the layout and the zoom that follows from it settle before action reads scroll
            // ranges.
            window.resize(900, 700);
            QCoreApplication::processEvents();
            action(window);
        });
        TF_Preview window;
        window.Execute(*report);
    }

    // Pages count from 1 here, as in the page box, unlike the 0-based pages of the report model.
    static int page(TF_Preview& w) { return w.ppViewer1->AbsolutePageNo(); }
    static int scroll(TF_Preview& w) { return w.ppViewer1->verticalScrollBar()->value(); }
    static int step(TF_Preview& w) { return w.ppViewer1->verticalScrollBar()->singleStep(); }
    static int bottom(TF_Preview& w) { return w.ppViewer1->verticalScrollBar()->maximum(); }
    // Keys go to the page box, not to the viewer. The tests thereby also prove that the window
    // passes on keys an edit box would otherwise use itself, such as Home, End, Left and Right.
    static void key(TF_Preview& w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w.NumEdit1, k, m);
    }

    // The order of these members matters: the application must exist before any widget is made,
    // and scope must be destroyed before the scripted object it refers to.
    ui::Application application{QStringLiteral("Teste")};
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope{scripted};
    std::unique_ptr<LinhasReport> report;
};

TEST_F(Preview, ShowsTheFirstPageAtPageWidthAndRecordsThePreview)
{
    // Copied out of the action because the window is gone once preview() returns.
    int pages = 0;
    preview(100, [&](TF_Preview& w) {
        pages = w.ppViewer1->PageCount();
        EXPECT_TRUE(w.Executed);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_EQ(page(w), 1);
        EXPECT_EQ(w.NumEdit1->Value(), 1);
        EXPECT_EQ(w.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages));
        // At page width the 210 mm of paper plus a space on either side fill the viewport. If the
        // viewport were 860 pixels wide and the space 10, the page would take 840 pixels, or 4 per
        // millimetre.
        const int pageWidthPx = w.ppViewer1->viewport()->width() - 2 * forms::TppViewer::kPageSpace;
        EXPECT_NEAR(w.ppViewer1->pixelsPerMm() * 210.0, pageWidthPx, 1.0);
    });
    // The detail area runs from 24.8 mm to 278 mm and each row takes 10 mm, so 25 rows fit a page
    // and 100 rows make 4 pages. The later tests that go to page 3 rely on this.
    EXPECT_GE(pages, 3);
    // Showing the preview records a job of its own, so tests that print find their print job at
    // index 1.
    ASSERT_EQ(scripted.jobs().size(), 1u);
    EXPECT_EQ(scripted.jobs()[0].kind, ui::JobKind::Preview);
    EXPECT_EQ(scripted.jobs()[0].pageCount, pages);
    ASSERT_EQ(scripted.modalRuns().size(), 1u);
    EXPECT_EQ(scripted.modalRuns()[0].className, QStringLiteral("forms::TF_Preview"));
}

TEST_F(Preview, PageDownScrollsInTensOfStepsThenTurnsThePage)
{
    preview(100, [&](TF_Preview& w) {
        // With a shorter page the first press would already hit the bottom, and the last check of
        // this test, which subtracts ten steps without a clamp, would fail.
        ASSERT_GT(bottom(w), 10 * step(w)) << "the page must be taller than the view";
        int presses = 0;
        int expected = 0;
        // The cap on presses ends the loop with failed checks instead of a hang if the page never
        // turns.
        while (page(w) == 1 && presses < 1000) {
            const int before = scroll(w);
            key(w, Qt::Key_PageDown);
            ++presses;
            // The press that turns the page resets the scroll position, so the scroll rule is
            // checked only while page 1 still shows.
            if (page(w) == 1) {
                // The last scroll on a page is cut short at the bottom instead of going on into
                // the next page.
                expected = std::min(before + 10 * step(w), bottom(w));
                EXPECT_EQ(scroll(w), expected);
            }
        }
        // One more press than it takes to reach the bottom, because turning the page needs a press
        // of its own. With a bottom of 450 and a step of 20 the positions are 200, 400 and 450,
        // and the fourth press turns: ceil(2.25) + 1 = 4.
        EXPECT_EQ(presses, int(std::ceil(double(bottom(w)) / (10 * step(w)))) + 1);
        EXPECT_EQ(page(w), 2);
        EXPECT_EQ(scroll(w), 0) << "page 2 shows from its top";
        EXPECT_EQ(w.NumEdit1->Value(), 2);

        key(w, Qt::Key_PageUp);
        EXPECT_EQ(page(w), 1);
        // Going back lands at the bottom of the previous page, so reading upwards continues where
        // that page ends.
        EXPECT_EQ(scroll(w), bottom(w)) << "page 1 shows at its bottom";
        key(w, Qt::Key_PageUp);
        EXPECT_EQ(scroll(w), bottom(w) - 10 * step(w));
    });
}

TEST_F(Preview, KeyboardTable)
{
    preview(100, [&](TF_Preview& w) {
        const int last = w.ppViewer1->PageCount();
        key(w, Qt::Key_End);
        EXPECT_EQ(page(w), 1) << "End alone only scrolls";
        EXPECT_EQ(scroll(w), bottom(w));
        key(w, Qt::Key_Home);
        EXPECT_EQ(scroll(w), 0);
        key(w, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(page(w), last);
        EXPECT_EQ(w.NumEdit1->Value(), last);
        // The modifiers must match exactly. The view stays on the last page, which a plain
        // Ctrl+Home would have left.
        key(w, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(page(w), last) << "Ctrl with Shift is not Ctrl";
        key(w, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(page(w), 1);

        // Ctrl+Home left page 1 at its top, so two presses give exactly two steps.
        key(w, Qt::Key_Down);
        key(w, Qt::Key_Down);
        EXPECT_EQ(scroll(w), 2 * step(w));
        key(w, Qt::Key_Up);
        EXPECT_EQ(scroll(w), step(w));

        // One step is left above the view, less than the ten steps of a full Page Up, so the
        // scroll stops at 0 and the page does not turn. The next press starts from 0, where a page
        // turn would be due, and page 1 has none before it.
        key(w, Qt::Key_PageUp);
        EXPECT_EQ(scroll(w), 0) << "scrolled down at all: Page Up scrolls, however little is left";
        key(w, Qt::Key_PageUp);
        EXPECT_EQ(page(w), 1) << "no page before the first";

        // At page width there is nothing to scroll sideways. At 150% on a 96 dpi screen the page
        // is about 1190 pixels wide, more than the 900 pixel window, so the horizontal bar gets a
        // range.
        w.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        QScrollBar* across = w.ppViewer1->horizontalScrollBar();
        ASSERT_GT(across->maximum(), 0);
        key(w, Qt::Key_Right);
        EXPECT_EQ(across->value(), across->singleStep());
        key(w, Qt::Key_Left);
        EXPECT_EQ(across->value(), 0);

        // Ctrl+End picks the last page and End then goes to its bottom, the one place where Page
        // Down would turn the page.
        key(w, Qt::Key_End, Qt::ControlModifier);
        key(w, Qt::Key_End);
        key(w, Qt::Key_PageDown);
        EXPECT_EQ(page(w), last) << "no page after the last";
        EXPECT_EQ(scroll(w), bottom(w));
    });
}

TEST_F(Preview, TypedPageNumberAndEnterGoesThere)
{
    preview(100, [&](TF_Preview& w) {
        const int last = w.ppViewer1->PageCount();
        w.NumEdit1->setFocus();
        // Selecting the old number first makes the typed digits replace it instead of joining it.
        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("3"));
        key(w, Qt::Key_Return);
        EXPECT_EQ(page(w), 3);
        EXPECT_EQ(w.NumEdit1->Value(), 3);
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 3 de %1").arg(last));

        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("99"));
        // Key_Enter is the keypad key and Key_Return the main one; both must confirm the number.
        key(w, Qt::Key_Enter);
        EXPECT_EQ(page(w), last) << "beyond the last page shows the last";
        // The box is rewritten with the page really shown, so 99 does not stay in it.
        EXPECT_EQ(w.NumEdit1->Value(), last);

        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, QStringLiteral("0"));
        key(w, Qt::Key_Return);
        EXPECT_EQ(page(w), 1) << "page 0 shows the first";
        EXPECT_EQ(w.NumEdit1->Value(), 1);
    });
}

TEST_F(Preview, PageButtons)
{
    preview(100, [&](TF_Preview& w) {
        const int last = w.ppViewer1->PageCount();
        // The order of clicks is next, last, previous, first, then previous again on page 1, which
        // must do nothing. With 4 pages the view goes 1, 2, 4, 3, 1, 1.
        w.SpeedButton5->click();
        EXPECT_EQ(page(w), 2);
        w.SpeedButton6->click();
        EXPECT_EQ(page(w), last);
        w.SpeedButton4->click();
        EXPECT_EQ(page(w), last - 1);
        EXPECT_EQ(w.NumEdit1->Value(), last - 1);
        w.SpeedButton3->click();
        EXPECT_EQ(page(w), 1);
        w.SpeedButton4->click();
        EXPECT_EQ(page(w), 1);
        EXPECT_EQ(w.SpeedButton3->toolTip(), QStringLiteral("Primeira página"));
        EXPECT_EQ(w.SpeedButton4->toolTip(), QStringLiteral("Página anterior"));
        EXPECT_EQ(w.SpeedButton5->toolTip(), QStringLiteral("Próxima página"));
        EXPECT_EQ(w.SpeedButton6->toolTip(), QStringLiteral("Última página"));
    });
}

TEST_F(Preview, ZoomList)
{
    // Thirty rows make 2 pages, enough here because the zoom does not depend on the number of
    // pages.
    preview(30, [&](TF_Preview& w) {
        QStringList items;
        for (int i = 0; i < w.AdrockComboBox1->count(); ++i)
            items << w.AdrockComboBox1->itemText(i);
        EXPECT_EQ(items, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%",
                                      "50%", "75%", "100%", "150%"}));

        // The zoom is read straight after the selection, with no events run between, so the window
        // must apply it at once.
        auto zoomFor = [&](const QString& item) {
            w.AdrockComboBox1->setCurrentText(item);
            return w.ppViewer1->pixelsPerMm();
        };
        // True size in pixels per millimetre: 96 dpi gives 96 / 25.4 = 3.78, and 150% of that is
        // 5.67. The normal size and 100% must be the same zoom.
        const double screenMm = w.ppViewer1->logicalDpiX() / 25.4;
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("Tamanho Normal")), screenMm);
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("100%")), screenMm);
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("10%")), 0.10 * screenMm);
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("25%")), 0.25 * screenMm);
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("50%")), 0.50 * screenMm);
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("75%")), 0.75 * screenMm);
        EXPECT_DOUBLE_EQ(zoomFor(QStringLiteral("150%")), 1.50 * screenMm);

        zoomFor(QStringLiteral("Página Inteira"));
        EXPECT_EQ(bottom(w), 0) << "the whole page fits";
        const QSize view = w.ppViewer1->viewport()->size();
        // Only an upper limit is checked, because the width of the view may be what limits the
        // zoom. The half pixel allows for rounding.
        EXPECT_LE(w.ppViewer1->pixelsPerMm() * 297.0, view.height() - 2 * forms::TppViewer::kPageSpace + 0.5);
        zoomFor(QStringLiteral("Largura da Página"));
        EXPECT_NEAR(w.ppViewer1->pixelsPerMm() * 210.0, view.width() - 2 * forms::TppViewer::kPageSpace, 0.5);
        EXPECT_GT(bottom(w), 0);
    });
}

// The zoom box and its list show every item whole; Esc on the open list
// closes the list and leaves the preview open, a second Esc closes it.
TEST_F(Preview, ZoomBoxShowsItsItemsWholeAndEscClosesItsOpenListFirst)
{
    // A failed ASSERT inside the action only leaves the action. These flags start false and are
    // checked outside, so an action that ended early or never ran still fails there.
    bool listClosedPreviewOpen = false;
    bool closedAfter = false;
    preview(30, [&](TF_Preview& w) {
        QComboBox& box = *w.AdrockComboBox1;
        QStyleOptionComboBox option;
        option.initFrom(&box);
        // The style tells how much room is left for text once the frame and the arrow are taken
        // off; the width of the box itself would be too generous.
        const QRect text =
            box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
        for (int i = 0; i < box.count(); ++i) {
            EXPECT_LE(box.fontMetrics().horizontalAdvance(box.itemText(i)), text.width())
                << box.itemText(i).toStdString();
            EXPECT_LE(box.fontMetrics().horizontalAdvance(box.itemText(i)), box.view()->viewport()->width())
                << box.itemText(i).toStdString();
        }
        EXPECT_TRUE(w.Panel3->contentsRect().contains(box.geometry())) << "the panel holds the box";

        QApplication::setActiveWindow(&w);
        // Focus and the popup depend on an active window, so the test waits for activation before
        // it uses them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        box.setFocus();
        box.showPopup();
        ASSERT_TRUE(box.view()->isVisible());
        QTest::keyClick(box.view(), Qt::Key_Escape);
        EXPECT_FALSE(box.view()->isVisible()) << "the list closes";
        EXPECT_TRUE(w.isVisible()) << "the preview stays";
        listClosedPreviewOpen = !box.view()->isVisible() && w.isVisible();
        // The second Esc goes to the box itself, and with the list closed it must reach the window
        // and close it.
        QTest::keyClick(&box, Qt::Key_Escape);
        closedAfter = !w.isVisible();
    });
    EXPECT_TRUE(listClosedPreviewOpen);
    EXPECT_TRUE(closedAfter);
}

TEST_F(Preview, MenuItemsAndTheirShortcuts)
{
    // The answer must be set before Ctrl+P asks for it. Cancelling lets the test count the dialog
    // without adding a print job.
    scripted.answerPrintDialog(ui::PrintChoice::cancelled());
    preview(30, [&](TF_Preview& w) {
        QStringList items;
        // Each item becomes its text and shortcut in one string and a separator becomes a dash, so
        // one comparison covers order, wording and keys.
        for (const QAction* a : w.PopupMenu1->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text() + u' ' + a->shortcut().toString());
        EXPECT_EQ(items, QStringList({"Imprime Ctrl+P", "-", "Ir para página ... Ctrl+G", "Zoom Ctrl+Z", "-",
                                      "Sair Esc"}));

        // Qt matches window shortcuts only in the active window, so the key presses below would do
        // nothing before this.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.NumEdit1->setFocus();
        // Ctrl+Z is usually undo in an edit box; here the menu shortcut must win even with the
        // focus in the page box.
        QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.AdrockComboBox1) << "Ctrl+Z goes to the zoom list";
        QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(scripted.printDialogs().size(), 1u) << "Ctrl+P prints";
        QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "Esc closes";
    });
    // The one job is the preview itself.
    EXPECT_EQ(scripted.jobs().size(), 1u) << "the cancelled print dialog printed nothing";
}

TEST_F(Preview, PrintsThroughThePrintDialogWithItsRangeAndCopies)
{
    // Pages 2 to 3 in two copies.
    scripted.answerPrintDialog(ui::PrintChoice::pages(2, 3, 2));
    int pages = 0;
    preview(100, [&](TF_Preview& w) {
        pages = w.ppViewer1->PageCount();
        w.B_Imprime->click();
        EXPECT_TRUE(w.isVisible()) << "the preview stays open after printing";
        w.B_Sair->click();
    });
    ASSERT_EQ(scripted.printDialogs().size(), 1u);
    const ui::PrintRequest& request = scripted.printDialogs()[0].request;
    EXPECT_TRUE(request.allowPageRange);
    EXPECT_EQ(request.minPage, 1);
    EXPECT_EQ(request.maxPage, pages);
    ASSERT_EQ(scripted.jobs().size(), 2u);
    EXPECT_EQ(scripted.jobs()[1].kind, ui::JobKind::Print);
    // The count is that of the chosen range, 3 - 2 + 1 = 2. Copies are carried separately and not
    // multiplied in.
    EXPECT_EQ(scripted.jobs()[1].pageCount, 2);
    EXPECT_EQ(scripted.jobs()[1].choice.copies, 2);
}

TEST_F(Preview, ReportWithoutPagesShowsNothing)
{
    // The action itself is the failure: it runs only if a window is shown.
    preview(0, [&](TF_Preview&) { ADD_FAILURE() << "no window for an empty report"; });
    EXPECT_TRUE(scripted.modalRuns().empty());
    EXPECT_TRUE(scripted.jobs().empty());
}

TEST_F(Preview, ScreenDeviceOpensAPreviewReleasedAfterwards)
{
    // The handler is static and outlives this test, so the last line takes it off again. The
    // checks in between are all EXPECTs, which do not return early and skip that line.
    forms::installPreviewAsScreenHandler();
    LinhasReport report(30);
    report.setDevice(report::Device::Screen);
    int shown = 0;
    scripted.onModal(QStringLiteral("F_Preview"), [&](QWidget& w) {
        ++shown;
        // The window must work on the very report that was printed, hence the comparison of
        // addresses.
        EXPECT_EQ(static_cast<TF_Preview&>(w).report(), &report);
    });
    report.print();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(scripted.jobs().size(), 1u);
    // A deferred delete waits for the event loop, so it is delivered by hand here. Without this
    // the window could still be in the list counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int previews = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        previews += qobject_cast<TF_Preview*>(w) != nullptr;
    EXPECT_EQ(previews, 0);
    report::Report::setScreenHandler({});
}

// ---- On the screen: the window fills as the pages are made --------------------

// The real preview window and its modal loop (offscreen), with the print
// dialog answered and the print jobs counted instead of printed.
class OnScreen : public ui::QtInteraction
{
  public:
    ui::PrintChoice printDialog(const ui::PrintRequest&) override
    {
        ++printDialogs;
        // Cancelling keeps the test to counting how often printing got as far as the dialog.
        return ui::PrintChoice::cancelled();
    }
    void print(const ui::PrintablePages&, const ui::PrintChoice&, const QString&) override { ++prints; }
    int printDialogs = 0;
    int prints = 0;
};

// Here the pages are made while the window is open. The tests hook the report's page callback to
// look at the window, close it or throw in the middle of the making, then check the state Execute
// leaves behind.
class PreviewFill : public ::testing::Test
{
  protected:
    void SetUp() override { rtl::FormatSettings::setCurrent(rtl::FormatSettings::brazilian()); }

    // What the window showed when a page was told made.
    struct Seen
    {
        int made;
        bool done;
        bool visible;
        int viewerPages;
        int page;
        bool printable;
        QString status;
    };
    Seen look(int made, bool done) const
    {
        // The printable field is true if either the button or the menu item is enabled, so false
        // proves that both are off.
        return {made,
                done,
                window.isVisible(),
                window.ppViewer1->PageCount(),
                window.ppViewer1->AbsolutePageNo(),
                window.B_Imprime->isEnabled() || window.Imprime1->isEnabled(),
                window.L_Status->text()};
    }

    // Runs action on the window once the report is made (after the generation
    // returned, from the window's own loop).
    void whenMade(std::function<void()> action)
    {
        // The callback for the last page still runs inside the generation, so the action cannot
        // run there directly. It is put off by a zero timer until generating() is false. The timer
        // is bound to the window and dies with it.
        if (report.generating()) {
            QTimer::singleShot(0, &window, [this, action] { whenMade(action); });
            return;
        }
        action();
    }

    ui::Application application{QStringLiteral("Teste")};
    OnScreen screen;
    ui::ScopedInteraction scope{screen};
    // At 25 rows a page this makes 48 pages, enough to look at the window well before the end.
    LinhasReport report{1200};
    TF_Preview window;
};

TEST_F(PreviewFill, ShowsTheFirstPageWhileTheRestIsMadeAndPrintsOnlyTheWhole)
{
    std::vector<Seen> seen;
    bool pagePainted = false;
    // Stays -1 if the block for page 20 is never reached, which keeps that case apart from a true
    // count of 0.
    int printDialogsWhileMaking = -1;
    report.setOnPageMade([&](int made, bool done) {
        seen.push_back(look(made, done));
        if (made == 20 && !done) {
            // The first page paints from the finished pages while more are made.
            window.resize(900, 700);
            // Grabbing renders the viewport into an image, so the painting can be checked without
            // a screen.
            const QImage shot = window.ppViewer1->viewport()->grab().toImage();
            const QRgb paper = window.ppViewer1->palette().color(QPalette::Base).rgb();
            const QRgb ink = QColor(Qt::black).rgb();
            int paperPixels = 0, inkPixels = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    paperPixels += shot.pixel(x, y) == paper;
                    inkPixels += shot.pixel(x, y) == ink;
                }
            pagePainted = paperPixels > 1000 && inkPixels > 0;
            // Printing waits for the whole report, by button, menu and shortcut.
            window.B_Imprime->click();
            window.Imprime1->trigger();
            // A disabled button ignores click() and a disabled action ignores trigger(), but a
            // direct call gets past both, so the handler itself must refuse while pages are being
            // made.
            window.B_ImprimeClick();
            printDialogsWhileMaking = screen.printDialogs;
        }
        if (done)
            whenMade([&] {
                // One more look after the generation has returned, when printing must be allowed.
                // The click on B_Sair then ends the modal loop, without which Execute would not
                // return.
                seen.push_back(look(report.pages().pageCount(), true));
                window.B_Imprime->click();
                window.B_Sair->click();
            });
        return true;
    });
    window.Execute(report);

    const int pages = report.pages().pageCount();
    ASSERT_GT(pages, 40);
    EXPECT_TRUE(report.complete());
    // One entry for each page plus the late look from whenMade: 48 pages give 49 entries.
    ASSERT_EQ(seen.size(), size_t(pages) + 1);
    // The last page is left out because its call is the one that reports done; the final state is
    // checked on the late look instead.
    for (int p = 1; p < pages; ++p) {
        const Seen& s = seen[size_t(p) - 1];
        SCOPED_TRACE(p);
        EXPECT_EQ(s.made, p);
        EXPECT_FALSE(s.done);
        EXPECT_TRUE(s.visible) << "the window is up before the report is made";
        EXPECT_EQ(s.viewerPages, p) << "the page count grows with the report";
        EXPECT_EQ(s.page, 1);
        EXPECT_EQ(s.status, QStringLiteral("Página 1 de %1").arg(p));
        EXPECT_FALSE(s.printable);
    }
    EXPECT_TRUE(pagePainted);
    EXPECT_EQ(printDialogsWhileMaking, 0);
    const Seen& end = seen.back();
    EXPECT_EQ(end.viewerPages, pages);
    EXPECT_EQ(end.status, QStringLiteral("Página 1 de %1").arg(pages));
    EXPECT_TRUE(end.printable);
    EXPECT_EQ(screen.printDialogs, 1) << "the whole report prints";
    EXPECT_FALSE(window.isVisible());
    // The window lets go of the report when Execute ends, so it holds no pointer to a report that
    // may be destroyed before it.
    EXPECT_EQ(window.report(), nullptr);
}

TEST_F(PreviewFill, ClosingTheWindowStopsTheReportAtThePagesMade)
{
    // A second report made without interruption gives the pages to compare with.
    LinhasReport reference(1200);
    const report::PageModel all = reference.generate();
    const struct
    {
        const char* how;
        std::function<void(TF_Preview&)> close;
    } cases[] = {
        {"Sair", [](TF_Preview& w) { w.B_Sair->click(); }},
        {"Esc", [](TF_Preview& w) { w.Sair1->trigger(); }},
        {"the window's own close", [](TF_Preview& w) { w.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<int> told;
        bool toldDone = false;
        // The callback refers to locals of this round of the loop. It is replaced below before the
        // same window and report are used again.
        report.setOnPageMade([&](int made, bool done) {
            told.push_back(made);
            toldDone = toldDone || done;
            // Closing from inside the callback for page 7 must stop the making there: page 8 is
            // not told, and done is not reported.
            if (made == 7)
                c.close(window);
            return true;
        });
        window.Execute(report);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(report.complete());
        EXPECT_FALSE(report.generating());
        EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_FALSE(toldDone);
        EXPECT_EQ(report.pages().pageCount(), 7);
        for (int p = 0; p < 7; ++p)
            EXPECT_EQ(report.pages().texts(p), all.texts(p)) << "page " << p + 1;
        EXPECT_EQ(screen.printDialogs, 0);
        // The next showing makes the whole report again.
        report.setOnPageMade([&](int, bool done) {
            if (done)
                whenMade([&] { window.B_Sair->click(); });
            return true;
        });
        window.Execute(report);
        EXPECT_TRUE(report.complete());
        // Comparing the whole model shows that the seven pages of the stopped run are neither kept
        // twice nor missing.
        EXPECT_EQ(report.pages().toJsonBytes(), all.toJsonBytes());
    }
}

TEST_F(PreviewFill, AReportThatTurnsOutEmptyClosesTheWindow)
{
    LinhasReport empty(0);
    window.Execute(empty);
    EXPECT_FALSE(window.isVisible());
    // Having no rows counts as a finished report, not a stopped one, and the window still has to
    // close by itself for Execute to return.
    EXPECT_TRUE(empty.complete());
    EXPECT_EQ(empty.pages().pageCount(), 0);
    EXPECT_FALSE(window.Printed);
}

TEST_F(PreviewFill, AFailureWhileMakingClosesTheWindowAndReachesTheCaller)
{
    report.setOnPageMade([&](int made, bool) {
        // Thrown in the middle of the generation, while the window is up. The exception must come
        // out of Execute with its type and message intact.
        if (made == 3)
            throw rtl::Exception(QStringLiteral("ORA-20001: falha no relatório"));
        return true;
    });
    try {
        window.Execute(report);
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20001: falha no relatório"));
    }
    EXPECT_FALSE(window.isVisible());
    // After the failure neither side may look busy: the report is no longer generating and the
    // window no longer refers to it.
    EXPECT_FALSE(report.generating());
    EXPECT_EQ(window.report(), nullptr);
}

} // namespace
