/*
 * Keeps a process-wide list of databases so that queries can find one by alias, and gives each
 * database one connection, either made by the installed factory or borrowed through a registered
 * handle. A query calls connection(), which opens the database when needed and rechecks a borrowed
 * handle before returning it. Open queries are recorded in datasets_. They are closed before the
 * connection under them is replaced or dropped.
 */
#include "db/Database.h"

#include "db/Query.h"
#include "rtl/Exception.h"

#include <algorithm>

namespace db {

namespace {

// Holds plain pointers and owns no database; each one adds itself when constructed and removes
// itself when destroyed.
struct Aliases
{
    std::vector<Database*> databases;
    Database::ConnectionFactory factory;
};

// Never destroyed: a database owned by something torn down at exit may still
// unregister itself after static destructors have run.
Aliases& aliases()
{
    static Aliases* a = new Aliases;
    return *a;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Database::Database(QObject* owner) : QObject(owner)
{
    aliases().databases.push_back(this);
}

Database::~Database()
{
    // Each open query holds a pointer to this database and calls datasetClosed() from Close(), so
    // this must run while the members are still alive.
    closeDatasets();
    ownConnection_.reset();
    connection_ = nullptr;
    auto& list = aliases().databases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Database::setDatabaseName(const QString& alias)
{
    // A change of letter case alone counts as the same name and leaves the stored spelling as it
    // was.
    if (sameName(alias, databaseName_))
        return;
    if (!alias.isEmpty()) {
        Database* other = findByAlias(alias);
        if (other && other != this)
            throw rtl::Exception(QStringLiteral("Duplicate database name '%1'").arg(alias));
    }
    databaseName_ = alias;
}

QString Database::paramValue(const QString& name) const
{
    // Splits at the first '=' and trims the name but not the value: the line "Mode = a=b" gives "
    // a=b" for "mode". The first matching line wins.
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && sameName(line.left(eq).trimmed(), name.trimmed()))
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::attachHandle(ConnectionHandles::Handle handle)
{
    Connection* connection = ConnectionHandles::lookup(handle);
    if (!connection)
        throw rtl::Exception(QStringLiteral("Handle %1 is not a connection handle of this engine")
                                 .arg(static_cast<qulonglong>(handle)));
    if (connection == connection_)
        return;
    // Swapping one live connection for another emits no signal, because the connected state does
    // not change.
    const bool was = Connected();
    closeDatasets();
    ownConnection_.reset();
    connection_ = connection;
    handle_ = handle;
    if (!was)
        emit connectedChanged(true);
}

void Database::detach()
{
    if (!Connected())
        return;
    closeDatasets();
    connection_ = nullptr;
    handle_ = 0;
    ownConnection_.reset();
    emit connectedChanged(false);
}

void Database::Open()
{
    if (Connected())
        return;
    const ConnectionFactory& factory = aliases().factory;
    if (!factory)
        throw rtl::Exception(
            QStringLiteral("Database '%1' cannot connect: no connection factory is installed")
                .arg(databaseName_));
    std::unique_ptr<Connection> connection;
    // An rtl::Exception from the factory passes unchanged; other standard exceptions become one
    // carrying their what() text.
    try {
        connection = factory(params_);
    } catch (const rtl::Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromStdString(e.what()));
    }
    if (!connection)
        throw rtl::Exception(QStringLiteral("Database '%1' could not connect").arg(databaseName_));
    ownConnection_ = std::move(connection);
    connection_ = ownConnection_.get();
    // Zero marks a connection made here, so connection() skips the registry check for it.
    handle_ = 0;
    emit connectedChanged(true);
    // If the callback or a signal receiver throws, the new connection is dropped again, which also
    // emits connectedChanged(false), and the caller gets the original exception.
    try {
        if (AfterConnect)
            AfterConnect(*this);
        emit afterConnect(*this);
    } catch (...) {
        detach();
        throw;
    }
}

Connection& Database::connection()
{
    if (!Connected())
        Open();
    // The owner of an attached connection may have released it meanwhile;
    // never run on a connection that may be gone.
    if (handle_ != 0 && ConnectionHandles::lookup(handle_) != connection_) {
        // detach() resets handle_, so the number is saved for the message.
        const auto stale = handle_;
        detach();
        throw rtl::Exception(QStringLiteral("Connection handle %1 was released by its owner")
                                 .arg(static_cast<qulonglong>(stale)));
    }
    return *connection_;
}

void Database::closeDatasets()
{
    // Closing a dataset removes it from the list; work on a copy.
    const std::vector<Query*> open = datasets_;
    for (Query* query : open)
        query->Close();
    datasets_.clear();
}

void Database::setConnectionFactory(ConnectionFactory factory)
{
    aliases().factory = std::move(factory);
}

Database* Database::findByAlias(const QString& alias)
{
    // Unnamed databases are in the list too; an empty alias must not match one of them.
    if (alias.isEmpty())
        return nullptr;
    for (Database* database : aliases().databases)
        if (sameName(database->databaseName_, alias))
            return database;
    return nullptr;
}

void Database::datasetOpened(Query* query)
{
    if (std::find(datasets_.begin(), datasets_.end(), query) == datasets_.end())
        datasets_.push_back(query);
}

void Database::datasetClosed(Query* query)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), query), datasets_.end());
}

} // namespace db
