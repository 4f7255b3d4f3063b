#pragma once
// The module-wide objects, each reachable through a reference of its own.
// They are created by the library start-up and released by LibExit; each
// reference is cleared before its object is destroyed.

#include <QPointer>
#include <QWidget>

namespace ui {
class Application;
}

namespace frame {

class TDataModule_Library;
class TF_Erro;

// The module's own application object: owns the module-wide windows and holds
// the handler of unhandled errors.
extern ui::Application* ModuleApplication;

extern QWidget* F_PesquisaGlobal;
extern QWidget* F_PesquisaGlobal2;
extern QWidget* F_PesquisaGlobal5;
extern QWidget* F_PesquisaGlobal5Report;
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;
// The manifest window most recently created by ex_rel_expedicao.
extern QPointer<QWidget> F_Rel_Expedicao;

} // namespace frame
