/*
 * Answers interaction requests from prepared queues and defaults instead of asking a person, and
 * records what was asked. Each request takes the front of its queue, then falls back to a default.
 * Modal windows are really shown, but a scripted action runs in place of an event loop. Previews
 * and prints become numbered jobs, which a custom writer or writePdf() can turn into files.
 * Answers must be queued before the code that asks for them runs.
 */
#include "ui/ScriptedInteraction.h"

#include <rtl/Exception.h>

#include <QDir>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Each answer is used once; an empty queue gives no value, which sends the caller to its default.
template <typename T> std::optional<T> takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// For a message with Yes and No, mrYes passes and mrOk does not.
bool isButtonResult(MsgDlgButtons buttons, ModalResult result)
{
    return std::any_of(std::begin(kButtonOrder), std::end(kButtonOrder),
                       [&](MsgDlgBtn button) { return (buttons & button) && resultOf(button) == result; });
}

} // namespace

ScriptedInteraction::ScriptedInteraction() = default;

void ScriptedInteraction::answerMessage(MsgDlgType kind, ModalResult result)
{
    messageAnswers_[kind].push_back(result);
}

void ScriptedInteraction::setDefaultMessageAnswer(MsgDlgType kind, ModalResult result)
{
    defaultMessageAnswers_[kind] = result;
}

void ScriptedInteraction::answerPrintDialog(const PrintChoice& choice)
{
    printAnswers_.push_back(choice);
}

void ScriptedInteraction::setDefaultPrintChoice(std::optional<PrintChoice> choice)
{
    // Passing no value brings back the built-in answer, which accepts all pages with the requested
    // number of copies.
    defaultPrintChoice_ = std::move(choice);
}

void ScriptedInteraction::answerPreview(bool printFromPreview)
{
    previewAnswers_.push_back(printFromPreview);
}

void ScriptedInteraction::onModal(ModalAction action)
{
    modalActions_.push_back(std::move(action));
}

void ScriptedInteraction::onModal(const QString& objectName, ModalAction action)
{
    namedModalActions_[objectName].push_back(std::move(action));
}

void ScriptedInteraction::setDefaultModalAction(ModalAction action)
{
    defaultModalAction_ = std::move(action);
}

void ScriptedInteraction::setPagesMade(PagesObserver observer)
{
    pagesMade_ = std::move(observer);
}

void ScriptedInteraction::setOutputDirectory(const QString& directory)
{
    outputDirectory_ = directory;
}

void ScriptedInteraction::setFileNamer(FileNamer namer)
{
    namer_ = std::move(namer);
}

void ScriptedInteraction::setJobWriter(JobWriter writer)
{
    writer_ = std::move(writer);
}

// Clears queued answers and records but keeps the defaults, the observer, the output directory,
// the namer and the writer. Job numbers start again at 1, so default file names can repeat those
// of earlier jobs.
void ScriptedInteraction::reset()
{
    messageAnswers_.clear();
    printAnswers_.clear();
    previewAnswers_.clear();
    modalActions_.clear();
    namedModalActions_.clear();
    messages_.clear();
    printDialogs_.clear();
    modalRuns_.clear();
    clipboard_.clear();
    jobs_.clear();
}

ModalResult ScriptedInteraction::showMessage(const MessageRequest& request)
{
    ModalResult result = mrNone;
    if (auto scripted = takeFront(messageAnswers_[request.kind])) {
        result = *scripted;
    } else {
        const auto it = defaultMessageAnswers_.find(request.kind);
        result = it != defaultMessageAnswers_.end() ? it->second : mrNone;
        // Both a missing default and one set to mrNone end at the message's own default button.
        if (result == mrNone)
            result = resultOf(request.defaultButton);
    }
    const bool valid = isButtonResult(request.buttons, result);
    // Recorded before the check below throws, so an unsuitable answer still leaves the message in
    // the list, with mrNone as its result.
    messages_.push_back(
        {request.kind, request.caption, request.text, request.buttons, valid ? result : mrNone});
    if (!valid)
        throw rtl::Exception(QStringLiteral("scripted answer %1 is not a button of the message \"%2\"")
                                 .arg(result)
                                 .arg(request.text));
    return result;
}

PrintChoice ScriptedInteraction::printDialog(const PrintRequest& request)
{
    PrintChoice choice;
    if (auto scripted = takeFront(printAnswers_))
        choice = *scripted;
    else
        choice = defaultPrintChoice_.value_or(PrintChoice::allPages(std::max(1, request.copies)));
    printDialogs_.push_back({request, choice});
    return choice;
}

ModalResult ScriptedInteraction::runModal(QWidget& window)
{
    // Name, class and title are taken first, because the action may delete the window.
    ModalRun run{window.objectName(), QString::fromLatin1(window.metaObject()->className()),
                 window.windowTitle(), mrNone};
    QPointer<QWidget> alive(&window);
    clearModalResult(window);
    // Shown for real, so that the window's show handlers run as in a person's session.
    window.show();
    // An action queued for this object name comes before the general queue, which is then left
    // untouched.
    std::optional<ModalAction> scripted = takeFront(namedModalActions_[run.objectName]);
    if (!scripted)
        scripted = takeFront(modalActions_);
    // This may be an empty function; the window is then only shown and hidden, and the run ends as
    // mrCancel.
    ModalAction action = scripted.value_or(defaultModalAction_);
    try {
        if (action && alive)
            action(window);
    } catch (...) {
        // After an exception the window is hidden and the run is not recorded.
        if (alive)
            window.hide();
        throw;
    }
    if (alive) {
        run.result = modalResult(window);
        window.hide();
    }
    if (run.result == mrNone)
        run.result = mrCancel;
    // Recorded when the run ends, so a window opened by the action appears in the list before the
    // one that opened it.
    modalRuns_.push_back(run);
    return run.result;
}

void ScriptedInteraction::setClipboardText(const QString& text)
{
    clipboard_.append(text);
}

bool ScriptedInteraction::preview(const PrintablePages& pages, const QString& title)
{
    recordJob(JobKind::Preview, pages, PrintChoice::allPages(), title);
    // Without a queued answer the preview is closed without printing. A true answer adds a second
    // job for the print.
    const bool printed = takeFront(previewAnswers_).value_or(false);
    if (printed)
        recordJob(JobKind::Print, pages, PrintChoice::allPages(), title);
    return printed;
}

ModalResult ScriptedInteraction::previewWindow(QWidget& window, const PrintablePages& pages,
                                               const QString& title)
{
    recordJob(JobKind::Preview, pages, PrintChoice::allPages(), title);
    return runModal(window);
}

ModalResult ScriptedInteraction::previewWindowWhileMaking(QWidget& window, const PrintablePages& pages,
                                                          const QString& title, const PageMaker& make)
{
    // The pages are made completely before the window is shown, and the maker is never told to
    // stop. An exception from it goes straight to the caller.
    make([this](int made, bool done) {
        if (pagesMade_)
            pagesMade_(made, done);
        return true;
    });
    // Without pages there is no window and no job, and the result is mrNone, as in QtInteraction.
    return pages.pageCount() > 0 ? previewWindow(window, pages, title) : mrNone;
}

void ScriptedInteraction::print(const PrintablePages& pages, const PrintChoice& choice, const QString& title)
{
    if (choice.accepted)
        recordJob(JobKind::Print, pages, choice, title);
}

QString ScriptedInteraction::defaultFileName(const OutputJob& job)
{
    const QString kind = job.kind == JobKind::Preview ? QStringLiteral("preview") : QStringLiteral("print");
    // Previews and prints share one count: a preview followed by its print gives preview-01.pdf
    // and print-02.pdf.
    return QStringLiteral("%1-%2.pdf").arg(kind).arg(job.sequence, 2, 10, QLatin1Char('0'));
}

void ScriptedInteraction::recordJob(JobKind kind, const PrintablePages& pages, const PrintChoice& choice,
                                    const QString& title)
{
    const int first = choice.firstIndex(pages);
    const int last = choice.lastIndex(pages);
    // Pages 3 to 5 of a 4-page document give indexes 2 to 3, so 2 pages. A range that starts past
    // the end would give a negative count and is stored as 0.
    OutputJob job{kind, int(jobs_.size()) + 1, title, choice, std::max(0, last - first + 1), QString()};
    // A writer replaces the directory and the namer, and it is also called for jobs with no pages.
    if (writer_) {
        job.filePath = writer_(job, pages);
    } else if (!outputDirectory_.isEmpty() && job.pageCount > 0) {
        const QString name = namer_ ? namer_(job) : defaultFileName(job);
        if (!QDir().mkpath(outputDirectory_))
            throw rtl::Exception(
                QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(outputDirectory_));
        job.filePath = QDir(outputDirectory_).filePath(name);
        writePdf(pages, job.filePath, first, last, title);
    }
    // Added last, with its file path filled in; if writing throws, the job is not recorded and its
    // number goes to the next one.
    jobs_.push_back(job);
}

} // namespace ui
