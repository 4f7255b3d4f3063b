/*
 * Answers interaction requests with real Qt dialogs, windows and printers. Messages become a
 * QMessageBox whose buttons carry their modal results, and printing goes from a PrintChoice
 * through applyChoice() to paintPages(). Windows run through runModal(), which uses QDialog's own
 * loop or, for other widgets, a local event loop that ends when the window is hidden or destroyed.
 * A preview that is still being filled uses the same loop, with a timer that starts the page
 * making inside it.
 */
#include "ui/QtInteraction.h"

#include "ui/Guard.h"
#include "ui/Language.h"

#include <rtl/Exception.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <exception>

namespace ui {

namespace {

constexpr char kButtonResultProperty[] = "modalResult";
// Upper limit offered in the print dialog when the request gives no positive last page.
constexpr int kUnknownLastPage = 9999;

QMessageBox::Icon iconFor(MsgDlgType kind)
{
    switch (kind) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QAbstractButton* addButton(QMessageBox& box, MsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return box.addButton(QMessageBox::Yes);
    case mbNo:
        return box.addButton(QMessageBox::No);
    case mbOK:
        return box.addButton(QMessageBox::Ok);
    case mbCancel:
        return box.addButton(QMessageBox::Cancel);
    case mbAbort:
        return box.addButton(QMessageBox::Abort);
    case mbRetry:
        return box.addButton(QMessageBox::Retry);
    case mbIgnore:
        return box.addButton(QMessageBox::Ignore);
    case mbAll:
        // Qt has no standard button for this one, so it gets its own text and a role.
        return box.addButton(QStringLiteral("&Todos"), QMessageBox::YesRole);
    case mbNoToAll:
        return box.addButton(QMessageBox::NoToAll);
    case mbYesToAll:
        return box.addButton(QMessageBox::YesToAll);
    case mbHelp:
        return box.addButton(QMessageBox::Help);
    }
    return nullptr;
}

// Ends a modal event loop once its window is hidden or gone.
class HideWatcher : public QObject
{
  public:
    HideWatcher(QWidget& window, QEventLoop& loop) : window_(&window), loop_(loop)
    {
        // The filter catches closing and hiding; the destroyed signal covers a window deleted
        // without a hide event that the filter could see.
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    ~HideWatcher() override
    {
        // The pointer is null once the window is destroyed, and then there is no filter left to
        // remove.
        if (window_)
            window_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Minimising also sends a Hide event, but isVisible() stays true then, so the loop goes
        // on.
        if (event->type() == QEvent::Hide && window_ && !window_->isVisible())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
    // Held by reference, so the loop must outlive the watcher.
    QEventLoop& loop_;
};

// A window closed without a choice counts as cancelled, so callers need not handle mrNone from a
// finished run.
ModalResult closedResult(int result)
{
    return result == mrNone ? mrCancel : result;
}

} // namespace

// Builds the box without showing it, and the caller owns it. The default button takes effect only
// if it is also in request.buttons.
std::unique_ptr<QMessageBox> QtInteraction::createMessageBox(const MessageRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(iconFor(request.kind));
    box->setWindowTitle(request.caption.isEmpty() ? QGuiApplication::applicationDisplayName()
                                                  : request.caption);
    // Error texts may hold '<' and '&'; they are never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    for (MsgDlgBtn button : kButtonOrder) {
        if (!(request.buttons & button))
            continue;
        QAbstractButton* added = addButton(*box, button);
        // The result travels on the button itself, so resultOf() reads standard buttons and the
        // custom one in the same way.
        added->setProperty(kButtonResultProperty, ui::resultOf(button));
        if (button == request.defaultButton)
            if (auto* push = qobject_cast<QPushButton*>(added))
                box->setDefaultButton(push);
    }
    return box;
}

ModalResult QtInteraction::resultOf(const QMessageBox& box)
{
    // No clicked button means the box went away without an answer, which is mrCancel. Help carries
    // mrNone, and closedResult() turns that into mrCancel too.
    const QAbstractButton* clicked = box.clickedButton();
    return clicked ? closedResult(clicked->property(kButtonResultProperty).toInt()) : mrCancel;
}

ModalResult QtInteraction::showMessage(const MessageRequest& request)
{
    auto box = createMessageBox(request);
    box->exec();
    return resultOf(*box);
}

// Reads the settings back from the printer, which the dialogs change in place. The page range
// stays in the person's numbering from 1; firstIndex() and lastIndex() convert it later.
PrintChoice QtInteraction::choiceFrom(const QPrinter& printer, bool accepted)
{
    if (!accepted)
        return PrintChoice::cancelled();
    PrintChoice choice = PrintChoice::allPages(printer.copyCount());
    choice.printerName = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        choice.outputFile = printer.outputFileName();
    if (printer.printRange() == QPrinter::PageRange) {
        choice.pageRange = true;
        choice.fromPage = printer.fromPage();
        choice.toPage = printer.toPage();
    }
    return choice;
}

void QtInteraction::applyChoice(QPrinter& printer, const PrintChoice& choice, const QString& title)
{
    // Full-page mode puts the origin at the paper's corner, not at the printable area's, so
    // positions are measured from the sheet edge.
    printer.setFullPage(true);
    printer.setDocName(title);
    // An output file wins over a printer name; with neither, the printer object keeps its default.
    if (!choice.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.outputFile);
    } else if (!choice.printerName.isEmpty()) {
        printer.setPrinterName(choice.printerName);
    }
    printer.setCopyCount(std::max(1, choice.copies));
    // The page range is applied by painting only those pages; handing it to the
    // spooler as well would cut the already cut document again.
}

PrintChoice QtInteraction::printDialog(const PrintRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.title);
    printer.setCopyCount(std::max(1, request.copies));
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.allowPageRange);
    // A request with both limits at 0 offers pages 1 to 9999.
    dialog.setMinMax(std::max(1, request.minPage), request.maxPage > 0 ? request.maxPage : kUnknownLastPage);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return choiceFrom(printer, accepted);
}

ModalResult QtInteraction::runModal(QWidget& window)
{
    // A reused window may still hold the result of its last run, which would otherwise be returned
    // if it is closed without a choice.
    clearModalResult(window);
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        return closedResult(dialog->exec());

    // Handlers may delete the window while the loop runs, so it is touched afterwards only if this
    // pointer still holds it.
    QPointer<QWidget> alive(&window);
    // Modality takes effect when a window is shown, so a visible one is shown anew.
    window.hide();
    const Qt::WindowModality modality = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    {
        // Declared before the watcher, so it is destroyed after it. The block also ends the
        // watcher before the window is hidden again below.
        QEventLoop loop;
        HideWatcher watcher(window, loop);
        window.show();
        // A show handler may already have closed the window. Its quit() came before exec() and
        // would be lost, leaving the loop waiting for a hide that does not come.
        if (window.isVisible())
            loop.exec(QEventLoop::DialogExec);
    }
    if (!alive)
        return mrCancel;
    // The loop can also end while the window is up, for example when the application quits, so the
    // window is hidden before its own modality is restored.
    window.hide();
    window.setWindowModality(modality);
    return closedResult(modalResult(window));
}

void QtInteraction::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

bool QtInteraction::preview(const PrintablePages& pages, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(title);
    dialog.setWindowState(Qt::WindowMaximized);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&pages](QPrinter* target) {
        // The dialog can ask for painting again, for instance after a change of settings. An
        // exception must not pass through Qt's signal delivery, so guard() handles it here.
        guard([&] {
            const PrintChoice choice = choiceFrom(*target, true);
            paintPages(pages, *target, choice.firstIndex(pages), choice.lastIndex(pages));
        });
    });
    return dialog.exec() == QDialog::Accepted;
}

ModalResult QtInteraction::previewWindow(QWidget& window, const PrintablePages& /*pages*/,
                                         const QString& /*title*/)
{
    return runModal(window);
}

// Runs the window while make fills its pages. The timer callback works inside runModal()'s loop,
// so that loop cannot return before make does, and the locals captured by reference stay valid
// throughout.
ModalResult QtInteraction::previewWindowWhileMaking(QWidget& window, const PrintablePages& pages,
                                                    const QString& /*title*/, const PageMaker& make)
{
    QPointer<QWidget> shown(&window);
    std::exception_ptr failure;
    // Started by the window's modal loop, so the window is up before the
    // first page is made; a local timer never fires after the run is over.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, &window, [&] {
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        try {
            make([&](int made, bool done) {
                // Events are handled after the first page, at the end, and otherwise once
                // kFillPaceMs has passed. This keeps the window responsive without a pause after
                // each page.
                if (done || made == 1 || sinceEvents.hasExpired(kFillPaceMs)) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                    sinceEvents.start();
                }
                // Handling events may have closed or deleted the window; false then tells the
                // maker to stop.
                return shown && shown->isVisible();
            });
        } catch (...) {
            // Kept and rethrown after the modal loop has ended, because an exception must not
            // cross Qt's event loop.
            failure = std::current_exception();
        }
        // After a failure, or with no pages made, there is nothing to look at, so the window
        // closes without waiting for the person.
        if (shown && shown->isVisible() && (failure || pages.pageCount() == 0))
            shown->close();
    });
    start.start(0);
    const ModalResult result = runModal(window);
    if (failure)
        std::rethrow_exception(failure);
    // No pages gives mrNone, so the caller can tell an empty document from a cancelled preview.
    return pages.pageCount() > 0 ? result : mrNone;
}

void QtInteraction::print(const PrintablePages& pages, const PrintChoice& choice, const QString& title)
{
    if (!choice.accepted)
        return;
    QPrinter printer(QPrinter::HighResolution);
    applyChoice(printer, choice, title);
    // The range is cut here by painting. A range with no existing page paints nothing and raises
    // no error.
    if (!paintPages(pages, printer, choice.firstIndex(pages), choice.lastIndex(pages)))
        throw rtl::Exception(traduz(QStringLiteral("Não foi possível imprimir \"%1\" na impressora \"%2\"."),
                                    QStringLiteral("No fue posible imprimir \"%1\" en la impresora \"%2\"."),
                                    QStringLiteral("Could not print \"%1\" on the printer \"%2\"."))
                                 .arg(title, printer.printerName()));
}

} // namespace ui
