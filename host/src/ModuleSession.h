#pragma once
// The host's side of the module: one database session for a user, the
// hand-over of the connection parameters, and the plug-in library loaded with
// dlopen and called through its C entry points in the order it expects
// (DBSync first, LibExit last).

#include "CompanyDatabase.h"

#include "db/Connection.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace host {

struct SessionOptions
{
    QString databasePath{}; // a file, or a server database's libpq URI (CompanyDatabase.h)
    QString user{};         // empty: the engine's default user
    int language = 1;       // LANGUAGE hand-over parameter (1 pt, 2 es, 3 en)
    int company = 0;        // DEFAULT COMPANY and current company; 0: the engine's default
};

// The module's C entry points, resolved by name.
struct ModuleExports
{
    void (*DBSync)(void*, void*, void*) = nullptr;
    void (*ex_rel_expedicao)(void*, bool) = nullptr;
    void (*ex_impressao_nota_espelho_corvel)(QWidget**) = nullptr;
    void (*ex_impressao_nota_espelho_baltessa)(QWidget**) = nullptr;
    void (*ex_impressaonotaespelhopelim)(QWidget**) = nullptr;
    void (*ex_impressao_nota_espelho_drumont)(QWidget**) = nullptr;
    void (*ex_impressao_nota_espelho_quesnel)(QWidget**) = nullptr;
    void (*LibExit)() = nullptr;
};

class ModuleSession
{
  public:
    // Opens the database (file or server) as the user's session; throws db::EngineError.
    explicit ModuleSession(const SessionOptions& options);
    // Calls LibExit and unloads the module if it is loaded; closes the session.
    ~ModuleSession();

    db::Connection& connection() { return database_.connection(); }
    const CompanyDatabase& database() const { return database_; }
    // The session's current company, as ORVIK.PKG_ORVIK.GET_EMPRESA gives it.
    qlonglong company();
    db::ConnectionHandles::Handle handle() const { return handle_; }

    // Where the plug-in library is looked for: $QUINTARA_MODULE, the path the
    // build recorded, or next to the executable.
    static QString modulePath();

    // Loads the library (its start-up runs) and resolves the exports; throws
    // rtl::Exception naming what failed.
    void load(const QString& path = modulePath());
    bool loaded() const { return library_ != nullptr; }
    const ModuleExports& exports() const { return exports_; }

    // Writes the hand-over rows: the connection parameters and LANGUAGE.
    void writeHandOver();
    // DBSync with this session's handle (or another value, for tests);
    // returns the module's error message when the call failed.
    std::optional<QString> dbSync();
    std::optional<QString> dbSyncWith(void* handle);
    std::optional<QString> relExpedicao(bool modal);
    // The mirror-invoice export of a customer layout ("corvel", "baltessa",
    // "pelim", "drumont", "quesnel"), raising the module's error as an
    // rtl::Exception; an empty function for an unknown layout.
    std::function<void(QWidget**)> mirrorExport(const QString& layout) const;
    // Calls LibExit and unloads the library.
    std::optional<QString> unload();

  private:
    SessionOptions options_;
    CompanyDatabase database_;
    db::ConnectionHandles::Handle handle_ = 0;
    void* library_ = nullptr;
    ModuleExports exports_;
};

// The error an export left for its caller, if any.
std::optional<QString> takeModuleError();

} // namespace host
