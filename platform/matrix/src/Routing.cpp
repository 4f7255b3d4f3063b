/*
 * Chooses where a print job goes and holds three process-wide handlers that can replace the sink,
 * the preview and the progress display. With no handler set, previews open the built-in dialog and
 * progress reports are dropped.
 */
#include "matrix/Routing.h"

#include "matrix/PreviewDialog.h"
#include "matrix/PrinterOutput.h"

namespace matrix {

namespace {
SinkFactory& installedFactory()
{
    static SinkFactory factory;
    return factory;
}
PreviewHandler& installedPreview()
{
    static PreviewHandler handler;
    return handler;
}
ProgressHandler& installedProgress()
{
    static ProgressHandler handler;
    return handler;
}
} // namespace

// Hands back the previous factory, so a caller can put it back later.
SinkFactory setSinkFactory(SinkFactory factory)
{
    return std::exchange(installedFactory(), std::move(factory));
}

PreviewHandler setPreviewHandler(PreviewHandler handler)
{
    return std::exchange(installedPreview(), std::move(handler));
}

ProgressHandler setProgressHandler(ProgressHandler handler)
{
    return std::exchange(installedProgress(), std::move(handler));
}

void showPreview(const Job& job)
{
    if (installedPreview())
        installedPreview()(job);
    else
        runPreviewDialog(job);
}

void reportProgress(const Progress& progress)
{
    if (installedProgress())
        installedProgress()(progress);
}

// The factory is asked first; a null sink from it declines the job, which then falls through to
// preview or printer.
std::unique_ptr<PageSink> routeJob(const JobSettings& settings)
{
    if (installedFactory()) {
        if (auto sink = installedFactory()(settings))
            return sink;
    }
    // showPreview looks the handler up when the recorded job arrives, not here.
    if (settings.preview)
        return std::make_unique<JobRecorder>([](Job&& job) { showPreview(job); });
    return makePrinterSink(configuredPrinter());
}

} // namespace matrix
