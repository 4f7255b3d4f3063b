/*
 * Builds a handler that opens an application-modal busy dialog on the first unfinished report,
 * relabels it on later ones and destroys it on the finished one.
 */
#include "matrix/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace matrix {

ProgressHandler progressWindow()
{
    // Copies of the lambda share this slot, so whichever copy gets the finished report closes the
    // same dialog.
    auto window = std::make_shared<std::unique_ptr<QProgressDialog>>();
    return [window](const Progress& progress) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (progress.finished) {
            window->reset();
            return;
        }
        if (!*window) {
            // The page count of a streamed job is unknown: a busy bar.
            *window =
                std::make_unique<QProgressDialog>(QString(), QString(), 0, 0, QApplication::activeWindow());
            (*window)->setWindowTitle(progress.title);
            (*window)->setMinimumDuration(500);
            (*window)->setWindowModality(Qt::ApplicationModal);
        }
        (*window)->setLabelText(QStringLiteral("Imprimindo página %1").arg(progress.pagesDone));
        (*window)->setValue(0);
        // Lets the dialog repaint between pages while keeping user input out of the running job.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace matrix
