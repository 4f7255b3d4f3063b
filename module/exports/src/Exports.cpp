// The module's C entry points. The host calls them with plain C values, on the
// thread that owns its application object; no exception may cross back. What
// fails inside a call is recorded (shared/CallError.h) and the call returns;
// the host reads the record right after the call.

#include "ModuleOutputs.h"
#include "RelExpedicao.h"

#include "forms/PesquisaGlobalStartup.h"
#include "frame/Lifecycle.h"
#include "mirror_invoice/Layouts.h"
#include "shared/CallError.h"
#include "ws/Bindings.h"

#include "ui/Application.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdint>
#include <exception>

#define QUINTARA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using exports::installOutputHandlers;
using exports::removeOutputHandlers;

void startModule()
{
    if (frame::LibraryStarted())
        return;
    // The web-service units register their contracts first, once per process.
    ws::registerAllBindings();
    frame::LibraryStartup(forms::createLookupDialogs);
    installOutputHandlers();
}

// Every export runs its work here: on the application's thread only (the
// module's objects and the borrowed connection have no locks), and with any
// error recorded for the caller instead of thrown across the C boundary.
template <typename Work> void runExport(Work&& work) noexcept
{
    modshared::clearCallError();
    if (auto wrongThread = ui::wrongThreadError()) {
        modshared::setCallError(*wrongThread);
        return;
    }
    try {
        work();
    } catch (const std::exception& error) {
        modshared::setCallError(ui::errorMessage(error));
    } catch (...) {
        modshared::setCallError(QStringLiteral("Erro desconhecido no módulo."));
    }
}

// The library start-up, run when the library is attached. Its windows need the
// host's widget application; a host without one (a batch command that only
// inspects the web-service contracts) gets the contracts alone, and a host that
// loads the module before creating its application gets the start-up at its
// first DBSync instead.
__attribute__((constructor)) void libraryAttached()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        runExport([] { startModule(); });
    else if (QCoreApplication::instance())
        runExport([] { ws::registerAllBindings(); });
}

} // namespace

QUINTARA_EXPORT void DBSync(void* /*ignored*/, void* hostHandle, void* /*ignored*/)
{
    runExport([hostHandle] {
        startModule();
        frame::DBSync(reinterpret_cast<std::uintptr_t>(hostHandle));
    });
}

QUINTARA_EXPORT void ex_rel_expedicao(void* /*ignored*/, bool modal)
{
    runExport([modal] { exports::RelExpedicao(modal); });
}

QUINTARA_EXPORT void LibExit()
{
    runExport([] {
        removeOutputHandlers();
        frame::LibExit();
    });
}

// Each mirror-invoice export receives the address of the host's variable that
// holds its mirror-invoice window and prints the notes the host selected.
QUINTARA_EXPORT void ex_impressao_nota_espelho_corvel(QWidget** window)
{
    runExport([window] { mirror::ImprimeEspelhoCorvel(window); });
}

QUINTARA_EXPORT void ex_impressao_nota_espelho_baltessa(QWidget** window)
{
    runExport([window] { mirror::ImprimeEspelhoBaltessa(window); });
}

QUINTARA_EXPORT void ex_impressaonotaespelhopelim(QWidget** window)
{
    runExport([window] { mirror::ImprimeEspelhoPelim(window); });
}

QUINTARA_EXPORT void ex_impressao_nota_espelho_drumont(QWidget** window)
{
    runExport([window] { mirror::ImprimeEspelhoDrumont(window); });
}

QUINTARA_EXPORT void ex_impressao_nota_espelho_quesnel(QWidget** window)
{
    runExport([window] { mirror::ImprimeEspelhoQuesnel(window); });
}
