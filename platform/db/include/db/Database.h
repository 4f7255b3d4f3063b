#pragma once
// The logical database every query reaches through its alias. It runs either
// on a connection opened elsewhere (attachHandle, as the host hands it over) or
// on one it opens itself through the installed connection factory, after which
// its after-connect event runs.

#include "db/Connection.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Query;

class Database : public QObject
{
    Q_OBJECT
  public:
    // Opens a connection from the parameter lines ("NAME=value") of a database.
    using ConnectionFactory = std::function<std::unique_ptr<Connection>(const QStringList& params)>;

    explicit Database(QObject* owner = nullptr);
    ~Database() override; // closes its datasets, releases an own connection

    // The alias queries name ("Data_Base"). Two live databases may not share
    // an alias (case-insensitive): setting a taken one raises rtl::Exception.
    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias);

    // Parameter lines, "NAME=value" each; may be replaced whole.
    QStringList& Params() { return params_; }
    const QStringList& Params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    // Value of the first line whose name matches (case-insensitive); "" if none.
    QString paramValue(const QString& name) const;

    // Runs on an open connection registered with ConnectionHandles. An unknown
    // handle raises rtl::Exception and changes nothing. An own connection is
    // closed first; the after-connect event does not run.
    void attachHandle(ConnectionHandles::Handle handle);
    // Forgets the attached (or closes the own) connection; open datasets close.
    // The attached connection itself stays open: it belongs to whoever opened it.
    void detach();
    ConnectionHandles::Handle handle() const { return handle_; }

    bool Connected() const { return connection_ != nullptr; }
    // Connects by itself through the factory (no-op when connected), then runs
    // the after-connect event. No factory, or a factory that fails, raises
    // rtl::Exception; a failure inside the event closes the connection again.
    void Open();
    void Close() { detach(); }

    // The connection to run statements on: connects by itself when needed.
    // An attached handle that its owner has released raises rtl::Exception and
    // leaves the database detached.
    Connection& connection();

    // Event after the database has opened a connection of its own.
    std::function<void(Database&)> AfterConnect;

    // Datasets currently open on this database.
    const std::vector<Query*>& openDatasets() const { return datasets_; }
    void closeDatasets();

    // Process-wide: installed by a host or a test; empty by default.
    static void setConnectionFactory(ConnectionFactory factory);
    // The live database with this alias (case-insensitive), or null.
    static Database* findByAlias(const QString& alias);

  signals:
    void afterConnect(db::Database& database);
    void connectedChanged(bool connected);

  private:
    friend class Query;
    void datasetOpened(Query* query);
    void datasetClosed(Query* query);

    QString databaseName_;
    QStringList params_;
    Connection* connection_ = nullptr;
    std::unique_ptr<Connection> ownConnection_;
    ConnectionHandles::Handle handle_ = 0;
    std::vector<Query*> datasets_;
};

} // namespace db
