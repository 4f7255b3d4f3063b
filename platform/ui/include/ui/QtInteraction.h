#pragma once
// The interaction seam on real Qt dialogs: QMessageBox, QPrintDialog, modal
// event loops, the system clipboard, QPrintPreviewDialog and QPrinter.

#include "ui/Interaction.h"

#include <memory>

class QMessageBox;
class QPrinter;

namespace ui {

class QtInteraction : public Interaction
{
  public:
    ModalResult showMessage(const MessageRequest& request) override;
    PrintChoice printDialog(const PrintRequest& request) override;
    ModalResult runModal(QWidget& window) override;
    void setClipboardText(const QString& text) override;
    bool preview(const PrintablePages& pages, const QString& title) override;
    ModalResult previewWindow(QWidget& window, const PrintablePages& pages, const QString& title) override;
    // Shows the window, then makes the pages from inside its modal run,
    // letting the window paint and take the user's clicks at most every
    // kFillPaceMs (and at the first and the last page).
    ModalResult previewWindowWhileMaking(QWidget& window, const PrintablePages& pages, const QString& title,
                                         const PageMaker& make) override;
    static constexpr int kFillPaceMs = 50;
    void print(const PrintablePages& pages, const PrintChoice& choice, const QString& title) override;

    // The box showMessage runs, built but not shown.
    static std::unique_ptr<QMessageBox> createMessageBox(const MessageRequest& request,
                                                         QWidget* parent = nullptr);
    // The result of a box built by createMessageBox after it closed.
    static ModalResult resultOf(const QMessageBox& box);
    // What a print dialog left in printer, as a choice.
    static PrintChoice choiceFrom(const QPrinter& printer, bool accepted);
    // Sets printer up for a job as chosen.
    static void applyChoice(QPrinter& printer, const PrintChoice& choice, const QString& title);
};

} // namespace ui
