/*
 * Defines the module-wide pointers, all null at first; a non-null ModuleApplication is what
 * LibraryStarted() takes as started.
 */
#include "frame/ModuleGlobals.h"

namespace frame {

ui::Application* ModuleApplication = nullptr;
QWidget* F_PesquisaGlobal = nullptr;
QWidget* F_PesquisaGlobal2 = nullptr;
QWidget* F_PesquisaGlobal5 = nullptr;
QWidget* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
// A QPointer, so it turns null by itself when the window is destroyed.
QPointer<QWidget> F_Rel_Expedicao;

} // namespace frame
