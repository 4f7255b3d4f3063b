#pragma once
// The library start-up's part for the look-up dialogs.

namespace ui {
class Application;
}

namespace forms {

// Creates, owned by app and hidden, F_PesquisaGlobal, F_PesquisaGlobal2,
// F_PesquisaGlobal5 and F_PesquisaGlobal5Report, in this order, into the
// module-wide references of frame/ModuleGlobals.h.
void createLookupDialogs(ui::Application& app);

} // namespace forms
