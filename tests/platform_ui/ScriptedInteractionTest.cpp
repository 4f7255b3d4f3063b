/*
 * Pins down how the scripted seam stands in for a user. Answers and actions are queued beforehand,
 * each call consumes the next fitting one or falls back to a default, and the call is recorded for
 * inspection. Messages, print dialogs, modal windows, clipboard writes and output jobs each have
 * their own record. Code that goes through ShowModal needs the seam installed by a
 * ScopedInteraction first, while tests that call the seam directly do without one.
 */
#include "ui/ScriptedInteraction.h"

#include "PdfPages.h"
#include "ui/Dialogs.h"

#include <rtl/Exception.h>

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Builds a request with fixed texts, leaving the kind, buttons and default button to each check.
MessageRequest box(MsgDlgType kind, MsgDlgButtons buttons, MsgDlgBtn defaultButton)
{
    MessageRequest request;
    request.kind = kind;
    request.caption = QStringLiteral("Título");
    request.text = QStringLiteral("Texto");
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

TEST(ScriptedMessages, AnswerFromTheQueueOfTheirKindThenTheDefault)
{
    ScriptedInteraction s;
    // Answers leave the queue in the order they were added: No, then Cancel. The third
    // confirmation finds it empty and gets the request's own default button, Yes.
    s.answerMessage(mtConfirmation, mrNo);
    s.answerMessage(mtConfirmation, mrCancel);
    s.setDefaultMessageAnswer(mtWarning, mrCancel);

    EXPECT_EQ(s.showMessage(box(mtInformation, mbOK, mbOK)), mrOk); // no script: Enter
    EXPECT_EQ(s.showMessage(box(mtConfirmation, mbYesNoCancel, mbYes)), mrNo);
    EXPECT_EQ(s.showMessage(box(mtConfirmation, mbYesNoCancel, mbYes)), mrCancel);
    EXPECT_EQ(s.showMessage(box(mtConfirmation, mbYesNoCancel, mbYes)), mrYes); // queue used up
    // The default set for warnings beats the request's default button, which is OK here.
    EXPECT_EQ(s.showMessage(box(mtWarning, mbOKCancel, mbOK)), mrCancel);       // kind's default

    ASSERT_EQ(s.messages().size(), 5u);
    EXPECT_EQ(s.messages()[1].kind, mtConfirmation);
    EXPECT_EQ(s.messages()[1].caption, "Título");
    EXPECT_EQ(s.messages()[1].text, "Texto");
    EXPECT_EQ(s.messages()[1].buttons, mbYesNoCancel);
    EXPECT_EQ(s.messages()[1].result, mrNo);
}

TEST(ScriptedMessages, AnAnswerThatIsNotAButtonIsRefused)
{
    ScriptedInteraction s;
    s.answerMessage(mtInformation, mrYes);
    // Yes is not among the offered buttons, so the script's mistake surfaces as an exception. The
    // message is recorded all the same, with mrNone as its result.
    EXPECT_THROW(s.showMessage(box(mtInformation, mbOK, mbOK)), rtl::Exception);
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].result, mrNone);
}

TEST(ScriptedPrintDialog, AnswersFromTheScriptElseAcceptsWithTheOfferedCopies)
{
    ScriptedInteraction s;
    s.answerPrintDialog(PrintChoice::cancelled());
    // The arguments are first page, last page and copies. The 4 differs from the 3 copies
    // requested, which shows that a scripted choice overrides the offer.
    s.answerPrintDialog(PrintChoice::pages(2, 3, 4));
    PrintRequest request;
    request.copies = 3;

    EXPECT_FALSE(s.printDialog(request).accepted);
    const PrintChoice ranged = s.printDialog(request);
    EXPECT_TRUE(ranged.accepted);
    EXPECT_TRUE(ranged.pageRange);
    EXPECT_EQ(ranged.fromPage, 2);
    EXPECT_EQ(ranged.toPage, 3);
    EXPECT_EQ(ranged.copies, 4);
    // Both scripted answers are used up, so the dialog accepts all pages with the 3 copies from
    // the request.
    const PrintChoice byDefault = s.printDialog(request);
    EXPECT_TRUE(byDefault.accepted);
    EXPECT_FALSE(byDefault.pageRange);
    EXPECT_EQ(byDefault.copies, 3);
    ASSERT_EQ(s.printDialogs().size(), 3u);
    EXPECT_FALSE(s.printDialogs()[0].choice.accepted);

    // Once set, this default replaces the built-in acceptance for calls without a queued answer.
    s.setDefaultPrintChoice(PrintChoice::cancelled());
    EXPECT_FALSE(s.printDialog(request).accepted);
}

// A dialog whose OK button ends its modal run, counting its showings.
class OkDialog : public QDialog
{
  public:
    OkDialog()
    {
        setObjectName(QStringLiteral("F_Teste"));
        setWindowTitle(QStringLiteral("Teste"));
        // The dialog is the button's parent and deletes it; the public pointer lets a scripted
        // action click it.
        ok = new QPushButton(QStringLiteral("&OK"), this);
        connect(ok, &QPushButton::clicked, this, [this] { setModalResult(*this, mrOk); });
    }
    QPushButton* ok;
    int shows = 0;

  protected:
    void showEvent(QShowEvent* event) override
    {
        // Counting show events proves that the window really was shown in each modal run, even
        // when no action was scripted.
        ++shows;
        QDialog::showEvent(event);
    }
};

TEST(ScriptedModal, RunsTheScriptedActionOnTheShownWindowAndReturnsItsResult)
{
    // The seam has to be installed here because ShowModal is a free function that looks up the
    // current one.
    ScriptedInteraction s;
    ScopedInteraction scope(s);
    OkDialog dialog;
    bool visibleDuringAction = false;
    s.onModal([&](QWidget& window) {
        visibleDuringAction = window.isVisible();
        // The cast holds because OkDialog is the one kind of window this test runs. The click ends
        // the run through the dialog's own connection, as a user's would.
        static_cast<OkDialog&>(window).ok->click();
    });

    EXPECT_EQ(ShowModal(dialog), mrOk);
    EXPECT_TRUE(visibleDuringAction);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_FALSE(dialog.isVisible());

    // No action left: the window is shown and closed, as if the user closed it.
    EXPECT_EQ(ShowModal(dialog), mrCancel);
    EXPECT_EQ(dialog.shows, 2);
    EXPECT_FALSE(dialog.isVisible());

    ASSERT_EQ(s.modalRuns().size(), 2u);
    EXPECT_EQ(s.modalRuns()[0].objectName, "F_Teste");
    EXPECT_EQ(s.modalRuns()[0].windowTitle, "Teste");
    EXPECT_EQ(s.modalRuns()[0].result, mrOk);
    EXPECT_EQ(s.modalRuns()[1].result, mrCancel);
}

TEST(ScriptedModal, PlainWidgetsAndNestedRunsKeepTheirOwnResults)
{
    ScriptedInteraction s;
    ScopedInteraction scope(s);
    QWidget outer;
    QWidget inner;
    ModalResult innerResult = mrNone;
    // The outer run takes this action first; the nested ShowModal inside it then takes the second
    // one. Swapping the two onModal calls would give outer the No and never open inner.
    s.onModal([&](QWidget& window) {
        innerResult = ShowModal(inner); // a window opening another one
        // Set after the nested run has finished, so inner's No must not have replaced the outer
        // result.
        setModalResult(window, mrYes);
    });
    s.onModal([&](QWidget& window) { setModalResult(window, mrNo); });

    EXPECT_EQ(ShowModal(outer), mrYes);
    EXPECT_EQ(innerResult, mrNo);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(inner.isVisible());
    // A result left from the last run does not leak into the next one.
    EXPECT_EQ(ShowModal(inner), mrCancel);
}

TEST(ScriptedModal, ActionsForANamedWindowGoBeforeTheQueue)
{
    // The windows are run straight on the seam, so it need not be installed.
    ScriptedInteraction s;
    QWidget manifest;
    manifest.setObjectName(QStringLiteral("F_Rel_Expedicao"));
    QWidget error;
    error.setObjectName(QStringLiteral("F_Erro"));
    s.onModal([](QWidget& w) { setModalResult(w, mrYes); });
    s.onModal(QStringLiteral("F_Erro"), [](QWidget& w) { setModalResult(w, mrOk); });

    EXPECT_EQ(s.runModal(error), mrOk);
    EXPECT_EQ(s.runModal(error), mrYes); // its own script used up: the queue's turn
    // The queued action went to the second F_Erro run, leaving nothing for this window, which
    // closes with Cancel.
    EXPECT_EQ(s.runModal(manifest), mrCancel);
}

TEST(ScriptedModal, AnActionsErrorHidesTheWindowAndPassesOn)
{
    ScriptedInteraction s;
    QWidget window;
    // The action is consumed even though it throws, so the next run finds an empty queue and uses
    // the default action set below.
    s.onModal([](QWidget&) { throw std::runtime_error("script failed"); });
    EXPECT_THROW(s.runModal(window), std::runtime_error);
    EXPECT_FALSE(window.isVisible());

    s.setDefaultModalAction([](QWidget& w) { setModalResult(w, mrOk); });
    EXPECT_EQ(s.runModal(window), mrOk);
}

TEST(ScriptedClipboard, RecordsWritesAndLeavesTheSystemClipboardAlone)
{
    // A known text is placed on the system clipboard first; finding it unchanged shows that the
    // scripted writes went elsewhere.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    ScriptedInteraction s;
    s.setClipboardText(QStringLiteral("****** Mensagem Exibida ******\r\n"));
    s.setClipboardText(QStringLiteral("segunda"));
    EXPECT_EQ(s.clipboardWrites(), QStringList({"****** Mensagem Exibida ******\r\n", "segunda"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "antes");
}

// Three pages: A4 portrait, A4 landscape, A4 portrait, each with its number.
FunctionPages threePages()
{
    // Sizes are in millimetres and the page argument counts from 0: index 1 is the landscape
    // sheet, and the printed number is index plus 1.
    return FunctionPages(
        3, [](int page) { return page == 1 ? QSizeF(297, 210) : QSizeF(210, 297); },
        [](int page, QPainter& painter) {
            painter.drawText(QPointF(100, 100), QString::number(page + 1));
            // One less in each direction keeps the right and bottom lines of the frame on the
            // page.
            painter.drawRect(QRect(0, 0, painter.device()->width() - 1, painter.device()->height() - 1));
        });
}

TEST(ScriptedJobs, PreviewsAndPrintJobsAreWrittenAsPdfFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedInteraction s;
    // The subfolder does not exist yet, so writing the first job has to create it.
    s.setOutputDirectory(dir.filePath(QStringLiteral("out")));
    const FunctionPages pages = threePages();

    // One queued yes makes the first preview print as well; the second preview finds no answer and
    // returns false.
    s.answerPreview(true);
    EXPECT_TRUE(s.preview(pages, QStringLiteral("Romaneio")));
    EXPECT_FALSE(s.preview(pages, QStringLiteral("Romaneio")));
    // The 9 lies beyond the last page, and the final 2 is the number of copies.
    s.print(pages, PrintChoice::pages(2, 9, 2), QStringLiteral("Resumo"));
    s.print(pages, PrintChoice::cancelled(), QStringLiteral("Nada"));

    const auto& jobs = s.jobs();
    // Preview, its print, the second preview and the direct print make four; the cancelled one
    // adds nothing.
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].kind, JobKind::Preview);
    EXPECT_EQ(jobs[1].kind, JobKind::Print); // printed from the first preview
    EXPECT_EQ(jobs[2].kind, JobKind::Preview);
    EXPECT_EQ(jobs[3].kind, JobKind::Print);
    EXPECT_EQ(jobs[3].title, "Resumo");
    EXPECT_EQ(jobs[3].choice.copies, 2);
    EXPECT_EQ(QFileInfo(jobs[0].filePath).fileName(), "preview-01.pdf");
    // Numbering runs through all jobs regardless of kind, so the second print is 04 and not 02.
    EXPECT_EQ(QFileInfo(jobs[3].filePath).fileName(), "print-04.pdf");

    const auto all = pdfPageSizes(jobs[0].filePath);
    ASSERT_EQ(all.size(), 3u);
    // 210 mm / 25.4 * 72 is about 595 points, and 297 mm gives about 842; the tolerance of 1
    // absorbs the rounding.
    EXPECT_NEAR(all[0].width(), 595, 1);
    EXPECT_NEAR(all[1].width(), 842, 1); // landscape page keeps its orientation
    EXPECT_NEAR(all[1].height(), 595, 1);
    // The range 2..9 prints what exists of it: pages 2 and 3.
    EXPECT_EQ(jobs[3].pageCount, 2);
    const auto ranged = pdfPageSizes(jobs[3].filePath);
    // The file holds each page once: two copies do not double its pages.
    ASSERT_EQ(ranged.size(), 2u);
    // The range starts at the landscape sheet, so a width of 842 confirms that page 2 came first.
    EXPECT_NEAR(ranged[0].width(), 842, 1);
}

TEST(ScriptedJobs, APreviewInTheCallersWindowIsRecordedAndRunModally)
{
    ScriptedInteraction s;
    QWidget F_Preview;
    F_Preview.setObjectName(QStringLiteral("F_Preview"));
    s.onModal(QStringLiteral("F_Preview"), [&](QWidget& w) {
        // Printing from inside the action happens during the modal run, after the preview was
        // recorded, which gives the order checked below.
        s.print(threePages(), PrintChoice::allPages(), QStringLiteral("Romaneio")); // its Imprime button
        setModalResult(w, mrOk);
    });
    EXPECT_EQ(s.previewWindow(F_Preview, threePages(), QStringLiteral("Romaneio")), mrOk);
    ASSERT_EQ(s.jobs().size(), 2u);
    EXPECT_EQ(s.jobs()[0].kind, JobKind::Preview);
    EXPECT_EQ(s.jobs()[1].kind, JobKind::Print);
    ASSERT_EQ(s.modalRuns().size(), 1u);
    EXPECT_EQ(s.modalRuns()[0].objectName, "F_Preview");
}

TEST(ScriptedJobs, TheHostNamesTheFilesOrWritesThemItself)
{
    QTemporaryDir dir;
    ScriptedInteraction s;
    s.setOutputDirectory(dir.path());
    s.setFileNamer([](const OutputJob& job) {
        // Pads the sequence to two digits, so the first job, with sequence 1, becomes
        // report-01.pdf.
        return QStringLiteral("report-%1.pdf").arg(job.sequence, 2, 10, QLatin1Char('0'));
    });
    const FunctionPages pages = threePages();
    s.preview(pages, QStringLiteral("a"));
    EXPECT_EQ(s.jobs().back().filePath, QDir(dir.path()).filePath("report-01.pdf"));
    EXPECT_TRUE(QFileInfo::exists(s.jobs().back().filePath));

    QStringList written;
    // The writer takes over the output altogether: the text it returns is recorded as the path as
    // it stands, without the directory or the namer's pattern.
    s.setJobWriter([&](const OutputJob& job, const PrintablePages& p) {
        written.append(QStringLiteral("%1:%2").arg(job.title).arg(p.pageCount()));
        return QStringLiteral("elsewhere");
    });
    s.print(pages, PrintChoice::allPages(), QStringLiteral("b"));
    EXPECT_EQ(written, QStringList({"b:3"}));
    EXPECT_EQ(s.jobs().back().filePath, "elsewhere");
}

TEST(ScriptedJobs, WithoutOutputDirectoryJobsAreOnlyRecorded)
{
    ScriptedInteraction s;
    // A document without pages is still a valid job and must be recorded with a count of 0.
    const FunctionPages empty(0, [](int, QPainter&) {});
    s.preview(threePages(), QStringLiteral("x"));
    s.preview(empty, QStringLiteral("vazio"));
    ASSERT_EQ(s.jobs().size(), 2u);
    EXPECT_TRUE(s.jobs()[0].filePath.isEmpty());
    EXPECT_EQ(s.jobs()[0].pageCount, 3);
    EXPECT_EQ(s.jobs()[1].pageCount, 0);
}

TEST(ScriptedJobs, AnUnwritableDirectoryIsAClearError)
{
    QTemporaryDir dir;
    // A regular file stands where a folder would be needed, so file/sub can't be created whatever
    // rights the user running the tests has.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedInteraction s;
    s.setOutputDirectory(dir.filePath(QStringLiteral("file/sub")));
    EXPECT_THROW(s.preview(threePages(), QStringLiteral("x")), rtl::Exception);
}

TEST(InteractionCurrent, ScopedInstallRestoresThePreviousOne)
{
    // Remembered by address, because restoring must bring back the very same object and not merely
    // one of the same type.
    Interaction& base = Interaction::current();
    ScriptedInteraction outer;
    {
        ScopedInteraction a(outer);
        EXPECT_EQ(&Interaction::current(), &outer);
        ScriptedInteraction inner;
        {
            // Scopes nest like a stack: leaving this block brings back outer, and leaving the
            // enclosing one brings back base.
            ScopedInteraction b(inner);
            EXPECT_EQ(&Interaction::current(), &inner);
        }
        EXPECT_EQ(&Interaction::current(), &outer);
    }
    EXPECT_EQ(&Interaction::current(), &base);
}

} // namespace
