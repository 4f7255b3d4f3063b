#pragma once
// The module's one shared data module: the logical database Database1 that
// every query reaches through the alias "Data_Base", the language dispatcher
// and the localizer of the controls' own texts.

#include "frame/LanguageDispatcher.h"
#include "frame/Localizer.h"

#include "db/Database.h"

#include <QObject>
#include <QString>

namespace frame {

class TDataModule_Library : public QObject
{
    Q_OBJECT
  public:
    // Runs DataModuleCreate, as the creation of the data module does.
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    db::Database* Database1 = nullptr;
    LanguageDispatcher* siLangDispatcher_Main = nullptr;
    Localizer* cxLocalizer = nullptr;

    // Makes codigo_empresa the session's current company.
    void SetEmpresa(double codigo_empresa);

    // Reads the host's hand-over rows as name=value lines (each ended by CR LF)
    // and deletes them.
    QString LeParametrosSessao();

    // Folder searched for the translation file; the host executable's folder
    // unless a test says otherwise.
    static QString translationFolder();

  private:
    void DataModuleCreate();
    void Database1AfterConnect(db::Database& database);
};

} // namespace frame
