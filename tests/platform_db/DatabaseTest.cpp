/*
 * Exercises the two ways a Database gets a connection: a host registers one and passes its handle
 * to attachHandle, or the static factory builds one from the parameter lines when a connection is
 * first needed. Queries reach a database through its alias, so the tests give both the same name
 * and then watch Connected, Active and openDatasets as connections are attached, detached,
 * released or refused. AfterConnect belongs to the factory path alone, and an exception thrown
 * from it leaves the database closed.
 */
#include "QStringPrinter.h"
#include "SqliteConnection.h"

#include "db/Database.h"
#include "db/Query.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

using db::ConnectionHandles;
using db::Database;
using db::Query;

namespace {

// A host's connection, registered for the test's lifetime.
struct HostConnection
{
    // Must stay above handle: members initialise in declaration order, and the handle's
    // initialiser registers this object. The destructor body releases the handle before the
    // connection itself is destroyed.
    SqliteConnection connection;
    ConnectionHandles::Handle handle = ConnectionHandles::registerConnection(&connection);
    ~HostConnection() { ConnectionHandles::release(handle); }
};

class DatabaseTest : public ::testing::Test
{
  protected:
    // The factory is static, so one left set would carry over into the next test, and a lambda may
    // hold references to locals of a test that has ended.
    void TearDown() override { Database::setConnectionFactory(nullptr); }
};

TEST_F(DatabaseTest, AttachRefusesAnUnregisteredHandleAndKeepsTheOldOne)
{
    HostConnection host;
    Database database;
    database.setDatabaseName("Data_Base");
    EXPECT_FALSE(database.Connected());
    try {
        database.attachHandle(12345);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.message().contains("not a connection handle of this engine"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(database.Connected());

    database.attachHandle(host.handle);
    EXPECT_TRUE(database.Connected());
    EXPECT_EQ(&database.connection(), &host.connection);
    // A refused attach must change nothing: the connection and handle are compared with the host's
    // once more after the throw.
    EXPECT_THROW(database.attachHandle(host.handle + 1000), rtl::Exception);
    EXPECT_EQ(&database.connection(), &host.connection);
    EXPECT_EQ(database.handle(), host.handle);
}

TEST_F(DatabaseTest, DetachClosesDatasetsButLeavesTheHostConnectionUsable)
{
    HostConnection host;
    Database database;
    database.setDatabaseName("Data_Base");
    database.attachHandle(host.handle);
    Query query;
    query.setDatabaseName("Data_Base");
    query.SQL().add("select 1 as x");
    query.Open();
    ASSERT_EQ(database.openDatasets().size(), 1u);
    // Detaching closes the query and empties the dataset list, but the host still owns the
    // connection, so a statement run directly on it must succeed.
    database.detach();
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(database.openDatasets().empty());
    EXPECT_FALSE(database.Connected());
    EXPECT_NO_THROW(host.connection.execute("select 1", {}));
}

TEST_F(DatabaseTest, AReleasedHandleIsNeverUsed)
{
    Database database;
    database.setDatabaseName("Data_Base");
    Query query;
    query.setDatabaseName("Data_Base");
    query.SQL().add("select 1 as x");
    {
        // The inner scope ends the host's life while the database is still attached and the query
        // still open. Close must then cope without the connection, and the next Open must throw.
        HostConnection host;
        database.attachHandle(host.handle);
        query.Open();
    } // the host released and destroyed its connection
    query.Close();
    EXPECT_THROW(query.Open(), rtl::Exception);
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, AliasesAreFoundWithoutRegardToCaseAndAreUnique)
{
    {
        Database database;
        database.setDatabaseName("Data_Base");
        EXPECT_EQ(Database::findByAlias("DATA_BASE"), &database);
        EXPECT_EQ(Database::findByAlias("Outra"), nullptr);
        // The alias differs only in case, so it counts as taken, and the refused object keeps its
        // empty name.
        Database second;
        EXPECT_THROW(second.setDatabaseName("data_base"), rtl::Exception);
        EXPECT_EQ(second.DatabaseName(), "");
    }
    EXPECT_EQ(Database::findByAlias("Data_Base"), nullptr);
}

TEST_F(DatabaseTest, ParametersAreNameValueLines)
{
    Database database;
    // Only the first '=' separates name from value, so the last entry yields "a=b". Names match
    // without regard to case, and a missing name reads as an empty string.
    database.setParams({"SERVER NAME=orvik", "LANGUAGE=2", "DEFAULT COMPANY=7", "PASSWORD=a=b"});
    EXPECT_EQ(database.paramValue("language"), "2");
    EXPECT_EQ(database.paramValue("DEFAULT COMPANY"), "7");
    EXPECT_EQ(database.paramValue("PASSWORD"), "a=b");
    EXPECT_EQ(database.paramValue("USER NAME"), "");
    database.Params().append("USER NAME=x");
    EXPECT_EQ(database.paramValue("USER NAME"), "x");
}

TEST_F(DatabaseTest, ConnectsByItselfThroughTheFactoryAndRunsAfterConnect)
{
    Database database;
    database.setDatabaseName("Data_Base");
    Query query;
    query.setDatabaseName("Data_Base");
    query.SQL().add("select 1 as x");
    try {
        // Opening the query makes its database connect, which fails here because no factory is
        // set.
        query.Open();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.message().contains("no connection factory")) << e.message().toStdString();
    }

    QStringList paramsSeen;
    Database::setConnectionFactory([&](const QStringList& params) {
        paramsSeen = params;
        return std::make_unique<SqliteConnection>();
    });
    int callbacks = 0;
    int emitted = 0;
    database.AfterConnect = [&](Database& connected) {
        EXPECT_EQ(&connected, &database);
        ++callbacks;
        Query setup; // the event may run statements on the new connection
        setup.setDatabaseName("Data_Base");
        setup.SQL().add("create table t (x integer)");
        setup.ExecSQL();
    };
    QObject::connect(&database, &Database::afterConnect, [&](Database&) { ++emitted; });
    database.setParams({"DEFAULT COMPANY=1"});
    // Table t is created only inside AfterConnect, so this statement works only if the event runs
    // before the query is sent. The setup query there finds the database already connected, which
    // keeps the callback count at 1.
    query.SQL().setText("select count(*) as n from t");
    query.Open();
    EXPECT_EQ(query.FieldByName("n").AsInteger(), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(paramsSeen, QStringList{"DEFAULT COMPANY=1"});
    query.Close();
    query.Open();
    EXPECT_EQ(callbacks, 1); // connects once
}

TEST_F(DatabaseTest, AttachingDoesNotRunAfterConnect)
{
    HostConnection host;
    Database database;
    int callbacks = 0;
    database.AfterConnect = [&](Database&) { ++callbacks; };
    database.attachHandle(host.handle);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(DatabaseTest, AFailingAfterConnectLeavesTheDatabaseClosed)
{
    Database::setConnectionFactory([](const QStringList&) { return std::make_unique<SqliteConnection>(); });
    Database database;
    // The event's exception must reach the caller of Open with its text unchanged, and the new
    // connection must not stay in use.
    database.AfterConnect = [](Database&) { throw rtl::Exception("ORA-01924: role not granted"); };
    try {
        database.Open();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "ORA-01924: role not granted");
    }
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, AFactoryFailureIsAnException)
{
    Database::setConnectionFactory([](const QStringList&) -> std::unique_ptr<db::Connection> {
        // Whatever the factory throws as an EngineError has to be catchable as rtl::Exception,
        // with the engine's text at the start.
        throw db::EngineError("ORA-12154: TNS:could not resolve the connect identifier specified");
    });
    Database database;
    try {
        database.Open();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.message().startsWith("ORA-12154")) << e.message().toStdString();
    }
    EXPECT_FALSE(database.Connected());
}

TEST_F(DatabaseTest, DestroyingTheDatabaseClosesItsQueries)
{
    HostConnection host;
    // Declared outside the block so that it outlives the database, whose destructor must close it.
    Query query;
    {
        Database database;
        database.setDatabaseName("Data_Base");
        database.attachHandle(host.handle);
        query.setDatabaseName("Data_Base");
        query.SQL().add("select 1 as x");
        query.Open();
    }
    EXPECT_FALSE(query.Active());
    EXPECT_THROW(query.Open(), rtl::Exception); // the alias is gone
}

} // namespace
