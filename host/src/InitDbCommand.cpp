// init-db PATH [--demo] [--scale N] [--force]: a new company database file.
// It is built beside PATH under a temporary name and renamed into place, so a
// failure never leaves a half-made file and --force replaces the old one only
// once the new one is complete.

#include "Commands.h"

#include <server/Schema.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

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
        if (!ok || o.scale < 1 || o.scale > 100000)
            throw hostcli::UsageError(QStringLiteral("--scale needs a whole number from 1 to 100000"));
        if (!o.demo)
            throw hostcli::UsageError(QStringLiteral("--scale goes with --demo"));
    }
    return o;
}

QString build(const InitDbOptions& o, const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return message;
    }
    QString failure;
    try {
        server::createSchema(db);
        if (o.demo)
            server::generateDemo(db, o.scale);
    } catch (const db::EngineError& e) {
        failure = e.text();
    }
    if (sqlite3_close(db) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("could not close the new database");
    return failure;
}

} // namespace

hostcli::OptionList initDbOptions()
{
    return {
        {QStringLiteral("demo"), QStringLiteral("fill in the demo company's data (dates relative to today)")},
        {QStringLiteral("scale"), QStringLiteral("multiply the demo data's volume, 1 to 100000 (with --demo)"),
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
    const QFileInfo target(o.path);
    if (target.exists() && !o.force) {
        io.err << "quintara-host init-db: " << o.path << " exists; use --force to replace it\n";
        return 1;
    }
    if (target.exists() && !target.isFile()) {
        io.err << "quintara-host init-db: " << o.path << " is not a file\n";
        return 1;
    }
    const QString temporary = QStringLiteral("%1.init-%2").arg(target.absoluteFilePath()).arg(QCoreApplication::applicationPid());
    QFile::remove(temporary);
    const QString failure = build(o, temporary);
    if (!failure.isEmpty()) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        io.err << "quintara-host init-db: " << failure << '\n';
        return 1;
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target.absoluteFilePath()).toStdString(), ec);
    if (ec) {
        QFile::remove(temporary);
        io.err << "quintara-host init-db: cannot write " << o.path << ": " << QString::fromStdString(ec.message()) << '\n';
        return 1;
    }
    io.out << "created " << o.path << " (schema version " << server::schemaVersion();
    if (o.demo)
        io.out << ", demo data at scale " << o.scale;
    io.out << ")\n";
    return 0;
}

} // namespace host
