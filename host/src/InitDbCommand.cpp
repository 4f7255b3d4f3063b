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

bool parse(const QStringList& args, InitDbOptions& o, QTextStream& err)
{
    bool scaleGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--demo") {
            o.demo = true;
        } else if (a == u"--force") {
            o.force = true;
        } else if (a == u"--scale") {
            bool ok = false;
            o.scale = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || o.scale < 1 || o.scale > 100000) {
                err << "quintara-host init-db: --scale needs a whole number from 1 to 100000\n";
                return false;
            }
            scaleGiven = true;
        } else if (a.startsWith(u'-') || !o.path.isEmpty()) {
            err << "quintara-host init-db: unexpected argument \"" << a << "\"\n";
            return false;
        } else {
            o.path = a;
        }
    }
    if (o.path.isEmpty()) {
        err << "usage: quintara-host init-db PATH [--demo] [--scale N] [--force]\n";
        return false;
    }
    if (scaleGiven && !o.demo) {
        err << "quintara-host init-db: --scale goes with --demo\n";
        return false;
    }
    return true;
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

int initDbCommand(const QStringList& args, CommandIo& io)
{
    InitDbOptions o;
    if (!parse(args, o, io.err))
        return 2;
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
