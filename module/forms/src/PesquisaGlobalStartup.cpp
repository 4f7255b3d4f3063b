/*
 * Creates the four lookup dialogs through the application and stores each in its frame pointer, so
 * createLookupDialogs has to run before those pointers are used.
 */
#include "forms/PesquisaGlobalStartup.h"

#include "forms/PesquisaGlobal.h"
#include "forms/PesquisaGlobal2.h"
#include "forms/PesquisaGlobal5.h"
#include "forms/PesquisaGlobal5Report.h"

#include "frame/ModuleGlobals.h"
#include "ui/Application.h"

namespace forms {

void createLookupDialogs(ui::Application& app)
{
    frame::F_PesquisaGlobal = app.create<TF_PesquisaGlobal>();
    frame::F_PesquisaGlobal2 = app.create<TF_PesquisaGlobal2>();
    frame::F_PesquisaGlobal5 = app.create<TF_PesquisaGlobal5>();
    frame::F_PesquisaGlobal5Report = app.create<TF_PesquisaGlobal5Report>();
}

} // namespace forms
