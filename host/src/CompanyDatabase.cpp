/*
 * Opens a session on either a PostgreSQL server or a database file and records the names and user
 * that go with it. One owning pointer holds the connection, and open also sets exactly one of two
 * typed pointers borrowed from it; commit uses these to pick the engine.
 */
#include "CompanyDatabase.h"

#include <server/Schema.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace host {
namespace {

// The database a URI names: its path, or libpq's dbname= parameter.
QString serverDatabaseName(const QString& uri)
{
    const QUrl url(uri);
    QString name = url.path();
    if (name.startsWith(u'/'))
        name.remove(0, 1);
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("dbname")))
        name = query.queryItemValue(QStringLiteral("dbname"), QUrl::FullyDecoded);
    return name.isEmpty() ? server::PostgresConnection::displayName(uri) : name;
}

} // namespace

CompanyDatabase CompanyDatabase::open(const QString& pathOrUri, const CompanyDatabaseOptions& options)
{
    CompanyDatabase database;
    // An empty name stays empty here, which leaves the default user of the chosen engine's options
    // in place below.
    const QString user = options.user.toUpper();
    if (server::PostgresConnection::isUri(pathOrUri)) {
        database.displayName_ = server::PostgresConnection::displayName(pathOrUri);
        database.shortName_ = serverDatabaseName(pathOrUri);
        server::PostgresOptions serverOptions;
        if (!user.isEmpty())
            serverOptions.user = user;
        serverOptions.autocommit = options.autocommit;
        serverOptions.schema = &server::companySchema();
        serverOptions.requireSchema = true;
        auto connection = server::PostgresConnection::open(pathOrUri, serverOptions);
        database.user_ = serverOptions.user.toUpper();
        // The typed pointer has to be taken before the move, which leaves the local one null. The
        // connection object itself stays where it is, so the borrowed pointer remains valid as
        // long as connection_ owns it.
        database.server_ = connection.get();
        database.connection_ = std::move(connection);
        return database;
    }
    database.displayName_ = QDir::toNativeSeparators(pathOrUri);
    database.shortName_ = QFileInfo(pathOrUri).fileName();
    server::ConnectionOptions fileOptions;
    if (!user.isEmpty())
        fileOptions.user = user;
    fileOptions.autocommit = options.autocommit;
    auto connection = server::EmbeddedConnection::open(pathOrUri, server::companySchema(), fileOptions);
    database.user_ = connection->session().user;
    database.embedded_ = connection.get();
    database.connection_ = std::move(connection);
    return database;
}

void CompanyDatabase::commit()
{
    if (embedded_)
        embedded_->commit();
    else if (server_)
        server_->commit();
}

} // namespace host
