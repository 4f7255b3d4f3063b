#pragma once
// Where a job goes, and the process-wide hooks that decide it.
//
// At Abrir the component asks routeJob() for the sink of the new job:
//   1. the installed SinkFactory, when there is one and it returns a sink:
//      the job goes there and nowhere else (a batch command writing files, a
//      test capturing the job with a JobRecorder). A factory that returns
//      nullptr leaves the job to the steps below;
//   2. with OpcoesPreview.Preview on: the pages are kept and at Fechar the
//      PreviewHandler gets the whole job (default: the modal PreviewDialog);
//   3. otherwise the configured printer (see PrinterOutput.h), fed page by page
//      so a long job does not pile up in memory.
// With MostrarProgresso on, the ProgressHandler hears of every page delivered
// and of the end of the job (default: nothing; the UI may install a window).
//
// The hooks are plain globals for the UI thread that drives print jobs; each
// setter returns the handler it replaces, and the Scoped* guards put it back.

#include "matrix/PageSink.h"

#include <functional>
#include <memory>
#include <utility>

namespace matrix {

using SinkFactory = std::function<std::unique_ptr<PageSink>(const JobSettings& settings)>;
using PreviewHandler = std::function<void(const Job& job)>;

struct Progress
{
    QString title;
    int pagesDone = 0;
    bool finished = false;
};
using ProgressHandler = std::function<void(const Progress& progress)>;

SinkFactory setSinkFactory(SinkFactory factory);
// An empty handler restores the default, the modal preview dialog.
PreviewHandler setPreviewHandler(PreviewHandler handler);
ProgressHandler setProgressHandler(ProgressHandler handler);

// Shows a finished job through the installed handler or the dialog.
void showPreview(const Job& job);
void reportProgress(const Progress& progress);

// The sink a job opened with these settings goes to (see above).
std::unique_ptr<PageSink> routeJob(const JobSettings& settings);

template <typename Handler, Handler (*Set)(Handler)> class ScopedHook
{
  public:
    explicit ScopedHook(Handler handler) : previous_(Set(std::move(handler))) {}
    ~ScopedHook() { Set(std::move(previous_)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

  private:
    Handler previous_;
};

using ScopedSinkFactory = ScopedHook<SinkFactory, &setSinkFactory>;
using ScopedPreviewHandler = ScopedHook<PreviewHandler, &setPreviewHandler>;
using ScopedProgressHandler = ScopedHook<ProgressHandler, &setProgressHandler>;

} // namespace matrix
