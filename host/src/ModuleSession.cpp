/*
 * Owns one database session and the plug-in library that works on it. The constructor opens the
 * database and registers its connection under a handle; after load, dbSync passes that handle to
 * the module, and the exports can then be called. Each call checks the thread first and collects
 * the module's error right afterwards, because the C entry points return nothing themselves.
 * unload runs LibExit before the library is closed, and the destructor does so too if needed.
 */
#include "ModuleSession.h"

#include "rtl/Exception.h"
#include "shared/CallError.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace host {
namespace {

// The caller's pointer type decides the cast and nothing checks it against the library, so the
// signatures in ModuleExports must match the real exports.
template <typename Fn> void resolve(void* library, const char* name, Fn& target)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        throw rtl::Exception(QStringLiteral("O módulo não exporta \"%1\".").arg(QLatin1String(name)));
    target = reinterpret_cast<Fn>(symbol);
}

} // namespace

std::optional<QString> takeModuleError()
{
    return modshared::takeCallError();
}

// The handle is registered last: if setting the company throws, the destructor does not run, but
// no handle has been given out yet. A company of 0 or less leaves the engine's own choice in
// place.
ModuleSession::ModuleSession(const SessionOptions& options)
    : options_(options), database_(CompanyDatabase::open(options.databasePath, {options.user}))
{
    if (options.company > 0)
        connection().execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(:empresa); END;"),
                             {{QStringLiteral("empresa"), double(options.company)}});
    handle_ = db::ConnectionHandles::registerConnection(&connection());
}

// Asks the database on each call, so a company changed during the session is seen. No row gives 0.
qlonglong ModuleSession::company()
{
    const db::ResultSet rows =
        connection().execute(QStringLiteral("SELECT ORVIK.PKG_ORVIK.GET_EMPRESA FROM DUAL"), {});
    return rows.rows.empty() ? 0 : rows.rows.front().front().toLongLong();
}

ModuleSession::~ModuleSession()
{
    // The module goes first, while its handle and the connection are still valid; then the handle
    // is released, and last the database member is destroyed. An error from unload is dropped
    // here.
    if (loaded())
        unload();
    db::ConnectionHandles::release(handle_);
}

// The first hit wins: the environment variable, beside the host, then the installed place. The
// variable's path is returned without checking that it exists, so a wrong value shows up as a load
// error rather than falling through to another copy.
QString ModuleSession::modulePath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUINTARA_MODULE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Beside the host, or where an installation puts it (bin/../lib/quintara).
    const QDir hostDir(QCoreApplication::applicationDirPath());
    const QString next = hostDir.filePath(QStringLiteral("libZ90540_ED19420.so"));
    if (QFileInfo::exists(next))
        return next;
    const QString installed =
        hostDir.filePath(QStringLiteral("../" QUINTARA_PRIVATE_LIBDIR "/libZ90540_ED19420.so"));
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
#ifdef QUINTARA_MODULE_BUILD_PATH
    return QStringLiteral(QUINTARA_MODULE_BUILD_PATH);
#else
    // Nothing was found, but a path is still returned so that the error from load can name it.
    return next;
#endif
}

void ModuleSession::load(const QString& path)
{
    if (loaded())
        throw rtl::Exception(QStringLiteral("O módulo já está carregado."));
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded afterwards.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw rtl::Exception(QStringLiteral("Não foi possível carregar o módulo %1: %2")
                                 .arg(path, QString::fromLocal8Bit(dlerror())));
    try {
        resolve(library, "DBSync", exports_.DBSync);
        resolve(library, "ex_rel_expedicao", exports_.ex_rel_expedicao);
        resolve(library, "ex_impressao_nota_espelho_corvel", exports_.ex_impressao_nota_espelho_corvel);
        resolve(library, "ex_impressao_nota_espelho_baltessa", exports_.ex_impressao_nota_espelho_baltessa);
        resolve(library, "ex_impressaonotaespelhopelim", exports_.ex_impressaonotaespelhopelim);
        resolve(library, "ex_impressao_nota_espelho_drumont", exports_.ex_impressao_nota_espelho_drumont);
        resolve(library, "ex_impressao_nota_espelho_quesnel", exports_.ex_impressao_nota_espelho_quesnel);
        resolve(library, "LibExit", exports_.LibExit);
    } catch (...) {
        dlclose(library);
        // Some pointers may already be set and would point into the closed library. library_ is
        // assigned only after every export is found, so loaded() implies a complete table.
        exports_ = {};
        throw;
    }
    library_ = library;
}

void ModuleSession::writeHandOver()
{
    struct Line
    {
        const char* name;
        QString value;
    };
    // The hand-over always names a company: option 3 gives "3", while 0 gives "1".
    const QString company = QString::number(options_.company > 0 ? options_.company : 1);
    const Line lines[] = {
        {"SERVER NAME", database_.shortName()},
        {"USER NAME", database_.user()},
        {"DEFAULT COMPANY", company},
        {"LANGUAGE", QString::number(options_.language)},
    };
    // Numbers the rows from 1 in table order, so "*BDE*SERVER NAME" gets 1 and "*BDE*LANGUAGE"
    // gets 4.
    int order = 0;
    for (const Line& line : lines)
        connection().execute(
            QStringLiteral(
                "insert into orvik.orvik_session (name, c_value, n_value) values (:name, :value, :ordem)"),
            {{QStringLiteral("name"), QStringLiteral("*BDE*") + QLatin1String(line.name)},
             {QStringLiteral("value"), line.value},
             {QStringLiteral("ordem"), double(++order)}});
}

std::optional<QString> ModuleSession::dbSync()
{
    return dbSyncWith(reinterpret_cast<void*>(handle_));
}

// The library must be loaded, as the export pointer is null before that; the same holds for
// relExpedicao.
std::optional<QString> ModuleSession::dbSyncWith(void* handle)
{
    if (auto wrongThread = ui::wrongThreadError())
        return wrongThread;
    exports_.DBSync(nullptr, handle, nullptr);
    return takeModuleError();
}

std::optional<QString> ModuleSession::relExpedicao(bool modal)
{
    if (auto wrongThread = ui::wrongThreadError())
        return wrongThread;
    exports_.ex_rel_expedicao(nullptr, modal);
    return takeModuleError();
}

// Before load the pointers are null, so even a known layout gives an empty function. The returned
// function holds the export's address, not the session, and must not be called after unload.
std::function<void(QWidget**)> ModuleSession::mirrorExport(const QString& layout) const
{
    using Fn = void (*)(QWidget**);
    const std::pair<const char*, Fn> table[] = {
        {"corvel", exports_.ex_impressao_nota_espelho_corvel},
        {"baltessa", exports_.ex_impressao_nota_espelho_baltessa},
        {"pelim", exports_.ex_impressaonotaespelhopelim},
        {"drumont", exports_.ex_impressao_nota_espelho_drumont},
        {"quesnel", exports_.ex_impressao_nota_espelho_quesnel},
    };
    for (const auto& [name, fn] : table)
        if (layout == QLatin1String(name) && fn)
            return [fn](QWidget** window) {
                if (auto wrongThread = ui::wrongThreadError())
                    throw rtl::Exception(*wrongThread);
                fn(window);
                if (auto error = takeModuleError())
                    throw rtl::Exception(*error);
            };
    return {};
}

// Without a loaded library this does nothing and reports no error. On the wrong thread it returns
// early with the library still loaded; a LibExit error, by contrast, is returned after the library
// has been closed.
std::optional<QString> ModuleSession::unload()
{
    if (!loaded())
        return std::nullopt;
    if (auto wrongThread = ui::wrongThreadError())
        return wrongThread;
    exports_.LibExit();
    auto error = takeModuleError();
    dlclose(library_);
    library_ = nullptr;
    exports_ = {};
    return error;
}

} // namespace host
