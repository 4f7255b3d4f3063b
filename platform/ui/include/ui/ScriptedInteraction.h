#pragma once
// The interaction seam without a person: answers come from a script, and
// everything shown is recorded. Previews and print jobs are handed to a writer,
// by default one that writes each as a PDF file into an output directory.

#include "ui/Interaction.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ui {

struct ShownMessage
{
    MsgDlgType kind;
    QString caption;
    QString text;
    MsgDlgButtons buttons;
    ModalResult result;
};

struct ShownPrintDialog
{
    PrintRequest request;
    PrintChoice choice;
};

struct ModalRun
{
    QString objectName;
    QString className;
    QString windowTitle;
    ModalResult result;
};

enum class JobKind { Preview, Print };

// One preview or print job.
struct OutputJob
{
    JobKind kind;
    int sequence; // 1, 2, ... over all jobs of the interaction
    QString title;
    PrintChoice choice; // for print jobs; allPages for previews
    int pageCount;      // pages the job rendered
    QString filePath;   // what the writer wrote; empty when nothing
};

class ScriptedInteraction : public Interaction
{
  public:
    using ModalAction = std::function<void(QWidget& window)>;
    // Names the file of a job, relative to the output directory.
    using FileNamer = std::function<QString(const OutputJob& job)>;
    // Writes a job's pages somewhere and returns the path written ("" for none).
    using JobWriter = std::function<QString(const OutputJob& job, const PrintablePages& pages)>;

    ScriptedInteraction();

    // Script. Each queue is used in order; an empty queue gives the default.
    void answerMessage(MsgDlgType kind, ModalResult result);
    // Default for a kind when its queue is empty: mrNone (the default) means the
    // box's default button, as if Enter were pressed.
    void setDefaultMessageAnswer(MsgDlgType kind, ModalResult result);
    void answerPrintDialog(const PrintChoice& choice);
    // Default: accepted, all pages, the copies the dialog offered.
    void setDefaultPrintChoice(std::optional<PrintChoice> choice);
    // Whether the user prints from the next preview (default: no).
    void answerPreview(bool printFromPreview);
    // Runs on the shown window of the next modal run; it may click buttons or
    // call setModalResult. Without one the window is closed (mrCancel).
    void onModal(ModalAction action);
    // Runs on the next modal run of the window of that object name; it goes
    // before the general queue.
    void onModal(const QString& objectName, ModalAction action);
    void setDefaultModalAction(ModalAction action);

    // Told of the pages a preview's maker makes, as it makes them (pages made
    // so far, done at the end); the preview is shown once they are all made.
    using PagesObserver = std::function<void(int made, bool done)>;
    void setPagesMade(PagesObserver observer);

    // Where jobs go.
    void setOutputDirectory(const QString& directory);
    void setFileNamer(FileNamer namer);
    void setJobWriter(JobWriter writer);

    // Records.
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<ShownPrintDialog>& printDialogs() const { return printDialogs_; }
    const std::vector<ModalRun>& modalRuns() const { return modalRuns_; }
    const QStringList& clipboardWrites() const { return clipboard_; }
    const std::vector<OutputJob>& jobs() const { return jobs_; }
    // Forgets records and the script, keeps defaults and output settings.
    void reset();

    ModalResult showMessage(const MessageRequest& request) override;
    PrintChoice printDialog(const PrintRequest& request) override;
    ModalResult runModal(QWidget& window) override;
    void setClipboardText(const QString& text) override;
    bool preview(const PrintablePages& pages, const QString& title) override;
    ModalResult previewWindow(QWidget& window, const PrintablePages& pages, const QString& title) override;
    ModalResult previewWindowWhileMaking(QWidget& window, const PrintablePages& pages, const QString& title,
                                         const PageMaker& make) override;
    void print(const PrintablePages& pages, const PrintChoice& choice, const QString& title) override;

    // "preview-01.pdf", "print-02.pdf", ...
    static QString defaultFileName(const OutputJob& job);

  private:
    void recordJob(JobKind kind, const PrintablePages& pages, const PrintChoice& choice,
                   const QString& title);

    std::map<MsgDlgType, std::deque<ModalResult>> messageAnswers_;
    std::map<MsgDlgType, ModalResult> defaultMessageAnswers_;
    std::deque<PrintChoice> printAnswers_;
    std::optional<PrintChoice> defaultPrintChoice_;
    std::deque<bool> previewAnswers_;
    std::deque<ModalAction> modalActions_;
    std::map<QString, std::deque<ModalAction>> namedModalActions_;
    ModalAction defaultModalAction_;
    PagesObserver pagesMade_;

    QString outputDirectory_;
    FileNamer namer_;
    JobWriter writer_;

    std::vector<ShownMessage> messages_;
    std::vector<ShownPrintDialog> printDialogs_;
    std::vector<ModalRun> modalRuns_;
    QStringList clipboard_;
    std::vector<OutputJob> jobs_;
};

} // namespace ui
