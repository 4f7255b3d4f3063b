#pragma once
// The interaction seam: every message box, print dialog, modal run, preview,
// print job and clipboard write of the windows goes through the current
// Interaction. The GUI uses QtInteraction; tests and batch commands install a
// ScriptedInteraction. The windows are the same code either way.

#include "ui/Message.h"
#include "ui/ModalResult.h"
#include "ui/Printing.h"

#include <QString>

class QWidget;

namespace ui {

class Interaction
{
  public:
    virtual ~Interaction();

    // Shows a message box and returns the result of the button chosen.
    virtual ModalResult showMessage(const MessageRequest& request) = 0;

    // Runs the print dialog; accepted is false when the user cancelled.
    virtual PrintChoice printDialog(const PrintRequest& request) = 0;

    // Shows window modally until it ends with a result (setModalResult) or is
    // closed (mrCancel). The window is hidden afterwards, never destroyed.
    virtual ModalResult runModal(QWidget& window) = 0;

    // Puts Unicode text on the clipboard.
    virtual void setClipboardText(const QString& text) = 0;

    // Shows pages in a preview until the user closes it; true when the user
    // printed from the preview.
    virtual bool preview(const PrintablePages& pages, const QString& title) = 0;

    // Shows pages in the caller's own preview window, modally, as runModal does;
    // the window draws the pages itself. Recorded as a preview job where jobs
    // are recorded.
    virtual ModalResult previewWindow(QWidget& window, const PrintablePages& pages, const QString& title) = 0;

    // As previewWindow, for pages that make has yet to make: pages is their
    // view as they grow. The window may show the first pages before the last
    // are made; closing it then stops make (pagesMade returns false). When
    // make made no pages the result is mrNone and the window is not shown (or
    // closed at once where it showed before the first page); what make throws
    // passes to the caller.
    virtual ModalResult previewWindowWhileMaking(QWidget& window, const PrintablePages& pages,
                                                 const QString& title, const PageMaker& make) = 0;

    // Prints pages as chosen in a print dialog.
    virtual void print(const PrintablePages& pages, const PrintChoice& choice, const QString& title) = 0;

    // The process's current interaction: the one installed, else a QtInteraction.
    static Interaction& current();
    // Installs interaction (not owned; nullptr goes back to the Qt one) and
    // returns the one installed before.
    static Interaction* setCurrent(Interaction* interaction);
};

// Installs an interaction for the lifetime of a scope.
class ScopedInteraction
{
  public:
    explicit ScopedInteraction(Interaction& interaction);
    ~ScopedInteraction();
    ScopedInteraction(const ScopedInteraction&) = delete;
    ScopedInteraction& operator=(const ScopedInteraction&) = delete;

  private:
    Interaction* previous_;
};

} // namespace ui
