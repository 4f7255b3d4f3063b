#include "frame/Lifecycle.h"

#include "frame/DataModuleLibrary.h"
#include "frame/ErrorWindow.h"
#include "frame/LanguageDispatcher.h"
#include "frame/ModuleGlobals.h"

#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "ui/Application.h"
#include "ui/Language.h"

#include <QCoreApplication>

namespace frame {

bool LibraryStarted()
{
    return ModuleApplication != nullptr;
}

void LibraryStartup(const std::function<void(ui::Application&)>& createWindows)
{
    if (LibraryStarted())
        return;
    if (!QCoreApplication::instance())
        throw rtl::Exception(QStringLiteral("O módulo precisa da aplicação Qt do hospedeiro para iniciar."));

    // All or nothing: a start-up that fails leaves nothing behind, so the next
    // DBSync tries again and reports the failure to the host.
    // The title of its message boxes: the system's name, not the library's.
    auto* application = new ui::Application(QStringLiteral("Quintara"));
    try {
        if (createWindows)
            createWindows(*application);
        F_Erro = application->create<TF_Erro>();
        DataModule_Library = application->create<TDataModule_Library>();
    } catch (...) {
        F_PesquisaGlobal = F_PesquisaGlobal2 = F_PesquisaGlobal5 = F_PesquisaGlobal5Report = nullptr;
        F_Erro = nullptr;
        DataModule_Library = nullptr;
        delete application;
        throw;
    }
    ModuleApplication = application;

    rtl::FormatSettings settings = rtl::FormatSettings::brazilian();
    settings.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    rtl::FormatSettings::setCurrent(settings);
}

void DBSync(db::ConnectionHandles::Handle hostHandle)
{
    if (!LibraryStarted())
        LibraryStartup();
    ModuleApplication->CreateHandle();
    TF_Erro* errorWindow = F_Erro;
    ModuleApplication->setOnException(
        [errorWindow](const std::exception& error) { errorWindow->Translate(nullptr, error); });

    db::Database& database = *DataModule_Library->Database1;
    database.closeDatasets();
    database.Close();

    database.attachHandle(hostHandle);
    const QString parameters = DataModule_Library->LeParametrosSessao();
    database.detach();
    database.setParams(parameters.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.attachHandle(hostHandle);

    const int language = languageFromParameter(database.paramValue(QStringLiteral("LANGUAGE")));
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    // The platform's own texts follow it too.
    ui::setIdioma(language);
}

void LibExit()
{
    if (!LibraryStarted())
        return;
    ModuleApplication->destroy(F_PesquisaGlobal);
    ModuleApplication->destroy(F_PesquisaGlobal2);
    ModuleApplication->destroy(F_PesquisaGlobal5);
    ModuleApplication->destroy(F_Erro);
    ModuleApplication->destroy(DataModule_Library);
    // The host unloads the library right after LibExit, and the application
    // object goes with it, taking F_PesquisaGlobal5Report and any modeless
    // manifest window along. The library stays mapped (see the exports), so
    // that moment is now.
    F_PesquisaGlobal5Report = nullptr;
    delete ModuleApplication;
    ModuleApplication = nullptr;
}

} // namespace frame
