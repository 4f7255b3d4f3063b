/*
 * Creates the loading-manifest window and shows it, comparing the server's clock with the local
 * one before a modal run.
 */
#include "RelExpedicao.h"

#include "frame/GlobalRoutines.h"
#include "frame/ModuleGlobals.h"
#include "loading_manifest/TF_Rel_Expedicao.h"

#include "rtl/DateTime.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Interaction.h"

namespace exports {
namespace {
// Three hours: a larger difference between the server's and this computer's
// clocks makes dates typed here disagree with the server's.
constexpr double kClockTolerance = 0.125;
} // namespace

void RelExpedicao(bool modal)
{
    auto* window = frame::ModuleApplication->create<manifest::TF_Rel_Expedicao>();
    frame::F_Rel_Expedicao = window;

    const rtl::DateTime server = frame::DataHoraServidor();
    const rtl::DateTime local = rtl::DateTime::now();

    // A non-modal window skips the clock check and stays alive after the return, so it is not
    // destroyed here.
    if (!modal) {
        window->show();
        return;
    }
    try {
        // Values are in days, so 0.125 is three hours. Server 10:00 and local 13:30 differ by
        // about 0.146: the warning appears instead of the window.
        if (server.value() - kClockTolerance > local.value() ||
            server.value() + kClockTolerance < local.value()) {
            ui::MessageRequest warning;
            warning.kind = ui::mtWarning;
            warning.text = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
            warning.buttons = ui::mbOK;
            ui::Interaction::current().showMessage(warning);
        } else {
            ui::Interaction::current().runModal(*window);
        }
    } catch (...) {
        // The modal window is destroyed on failure too, before the error goes on to the caller.
        frame::ModuleApplication->destroyObject(window);
        throw;
    }
    frame::ModuleApplication->destroyObject(window);
}

} // namespace exports
