// init-db PATH [--demo] [--scale N] [--force]: a new company database file.
// It is built beside PATH under a temporary name and renamed into place, so a
// failure never leaves a half-made file and --force replaces the old one only
// once the new one is complete. A failed run removes its temporary file; one
// that was killed (and could not) leaves it to the next run for PATH, which
// removes every temporary file of PATH whose run is over.
//
// init-db URI (postgresql://...): the same schema and demo data on a server
// database, in one transaction: a failure writes nothing there.

#include "Commands.h"

#include "cli/Progress.h"

#include <server/PostgresConnection.h>
#include <server/Schema.h>
#include <server/SqliteStatement.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <QDir>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {
namespace {

struct InitDbOptions
{
    QString path;
    bool demo = false;
    bool force = false;
    int scale = 1;
};

// Raises hostcli::UsageError.
InitDbOptions parse(const QStringList& args)
{
    QCommandLineParser parser;
    parseCommand(parser, "init-db", args);
    InitDbOptions o;
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw hostcli::UsageError(QStringLiteral("the database PATH is missing"));
    if (positional.size() > 1)
        throw hostcli::UsageError(QStringLiteral("unexpected argument \"%1\"").arg(positional.at(1)));
    o.path = positional.front();
    o.demo = parser.isSet(QStringLiteral("demo"));
    o.force = parser.isSet(QStringLiteral("force"));
    if (parser.isSet(QStringLiteral("scale"))) {
        bool ok = false;
        o.scale = parser.value(QStringLiteral("scale")).toInt(&ok);
        if (!ok || o.scale < 1 || o.scale > server::kLargestDemoScale)
            throw hostcli::UsageError(
                QStringLiteral("--scale needs a whole number from 1 to %1").arg(server::kLargestDemoScale));
        if (!o.demo)
            throw hostcli::UsageError(QStringLiteral("--scale goes with --demo"));
    }
    return o;
}

// Temporary files of PATH are named PATH.init-<pid> (with SQLite's -journal
// beside it while a transaction is open). The run that builds one holds an
// exclusive lock on it, so a file nobody holds a lock on is a dead run's.
QString temporaryPrefix(const QFileInfo& target)
{
    return target.fileName() + QStringLiteral(".init-");
}

void removeStaleTemporaries(const QFileInfo& target)
{
    const QDir dir = target.absoluteDir();
    const QStringList names =
        dir.entryList({temporaryPrefix(target) + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    const QString journal = QStringLiteral("-journal");
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (name.endsWith(journal)) {
            // A journal goes with its database file (below), or alone when that is gone.
            if (!QFileInfo::exists(path.chopped(journal.size())))
                QFile::remove(path);
            continue;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QFile::remove(path + journal);
            QFile::remove(path);
        }
        ::close(fd);
    }
}

// While a file is being built, an interrupt or termination removes it before
// the process ends (a kill that cannot be caught leaves it to the next run).
char buildingFile[4096];
char buildingJournal[4096 + 8];

extern "C" void removeAndEnd(int signal)
{
    ::unlink(buildingJournal);
    ::unlink(buildingFile);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class CleanupOnSignal
{
  public:
    explicit CleanupOnSignal(const QString& file)
    {
        const QByteArray path = QFile::encodeName(file);
        if (size_t(path.size()) >= sizeof buildingFile)
            return;
        std::memcpy(buildingFile, path.constData(), size_t(path.size()) + 1);
        std::memcpy(buildingJournal, path.constData(), size_t(path.size()));
        std::memcpy(buildingJournal + path.size(), "-journal", 9);
        for (size_t i = 0; i < std::size(kSignals); ++i)
            previous[i] = std::signal(kSignals[i], removeAndEnd);
        installed = true;
    }
    ~CleanupOnSignal()
    {
        if (!installed)
            return;
        for (size_t i = 0; i < std::size(kSignals); ++i)
            std::signal(kSignals[i], previous[i]);
        buildingFile[0] = buildingJournal[0] = '\0';
    }
    CleanupOnSignal(const CleanupOnSignal&) = delete;
    CleanupOnSignal& operator=(const CleanupOnSignal&) = delete;

  private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    void (*previous[std::size(kSignals)])(int) = {};
    bool installed = false;
};

// "demo data: stock, 12345 rows" on the progress line.
server::DemoProgress demoProgress(hostcli::ProgressLine& line)
{
    return [&line](const QString& part, qint64 rows) {
        line.show(QStringLiteral("demo data: %1, %2 rows").arg(part).arg(rows));
    };
}

QString build(const InitDbOptions& o, const QString& file, hostcli::ProgressLine& progress)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return message;
    }
    QString failure;
    try {
        // The file is thrown away if anything goes wrong, so its rollback
        // journal can stay in memory: no second file to leave behind.
        server::execute(db, "PRAGMA journal_mode = MEMORY");
        server::createSchema(db);
        if (o.demo)
            server::generateDemo(db, o.scale, QDate::currentDate(), demoProgress(progress));
    } catch (const db::EngineError& e) {
        failure = e.text();
    }
    if (sqlite3_close(db) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("could not close the new database");
    return failure;
}

// The schema and the demo data on a server database. The demo data is made
// by the one generator, into a database in memory, and copied.
int initServerDatabase(const InitDbOptions& o, CommandIo& io)
{
    hostcli::ProgressLine progress(io.err, io.errIsTerminal);
    const QString name = server::PostgresConnection::displayName(o.path);
    sqlite3* demo = nullptr;
    try {
        server::PostgresOptions options;
        options.schema = &server::companySchema();
        auto connection = server::PostgresConnection::open(o.path, options);
        if (connection->hasSchema() && !o.force) {
            io.err << "quintara-host init-db: " << name
                   << " already holds a company database; use --force to replace it\n";
            return 1;
        }
        if (o.demo) {
            if (sqlite3_open(":memory:", &demo) != SQLITE_OK)
                throw db::EngineError(QStringLiteral("out of memory"));
            server::createSchema(demo);
            server::generateDemo(demo, o.scale, QDate::currentDate(), demoProgress(progress));
            progress.finish();
        }
        connection->createSchema(o.force, demo);
    } catch (const db::EngineError& e) {
        sqlite3_close(demo);
        io.err << "quintara-host init-db: " << e.text() << '\n';
        return 1;
    }
    sqlite3_close(demo);
    io.out << "created " << name << " (schema version " << server::schemaVersion();
    if (o.demo)
        io.out << ", demo data at scale " << o.scale;
    io.out << ")\n";
    return 0;
}

} // namespace

hostcli::OptionList initDbOptions()
{
    return {
        {QStringLiteral("demo"), QStringLiteral("fill in the demo company's data (dates relative to today)")},
        {QStringLiteral("scale"),
         QStringLiteral("multiply the demo data's volume, 1 to %1 (with --demo)")
             .arg(server::kLargestDemoScale),
         QStringLiteral("N")},
        {QStringLiteral("force"), QStringLiteral("replace an existing file once the new one is complete")},
    };
}

int initDbCommand(const QStringList& args, CommandIo& io)
{
    InitDbOptions o;
    try {
        o = parse(args);
    } catch (const hostcli::UsageError& e) {
        return usageError("init-db", e.message(), io);
    }
    if (server::PostgresConnection::isUri(o.path))
        return initServerDatabase(o, io);
    const QFileInfo target(o.path);
    if (target.exists() && !o.force) {
        io.err << "quintara-host init-db: " << o.path << " exists; use --force to replace it\n";
        return 1;
    }
    if (target.exists() && !target.isFile()) {
        io.err << "quintara-host init-db: " << o.path << " is not a file\n";
        return 1;
    }
    removeStaleTemporaries(target);
    const QString temporary = target.absoluteDir().filePath(
        temporaryPrefix(target) + QString::number(QCoreApplication::applicationPid()));
    QFile::remove(temporary);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Held until the file is renamed or removed: the mark of a run in progress.
    const int lock = ::open(temporaryName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        io.err << "quintara-host init-db: cannot write " << temporary << ": "
               << QString::fromLocal8Bit(std::strerror(errno)) << '\n';
        if (lock >= 0) {
            ::close(lock);
            QFile::remove(temporary);
        }
        return 1;
    }
    QString failure;
    {
        CleanupOnSignal cleanup(temporary);
        hostcli::ProgressLine progress(io.err, io.errIsTerminal);
        failure = build(o, temporary, progress);
        progress.finish();
        if (failure.isEmpty()) {
            std::error_code ec;
            std::filesystem::rename(temporaryName.toStdString(),
                                    QFile::encodeName(target.absoluteFilePath()).toStdString(), ec);
            if (ec)
                failure =
                    QStringLiteral("cannot write %1: %2").arg(o.path, QString::fromStdString(ec.message()));
        }
        if (!failure.isEmpty()) {
            QFile::remove(temporary + QStringLiteral("-journal"));
            QFile::remove(temporary);
        }
    }
    ::close(lock);
    if (!failure.isEmpty()) {
        io.err << "quintara-host init-db: " << failure << '\n';
        return 1;
    }
    io.out << "created " << o.path << " (schema version " << server::schemaVersion();
    if (o.demo)
        io.out << ", demo data at scale " << o.scale;
    io.out << ")\n";
    return 0;
}

} // namespace host
