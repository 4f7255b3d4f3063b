// Opening a company file: waiting for another process's write, and refusing
// files that are not ours without touching them.

#include <server/EmbeddedConnection.h>
#include <server/Schema.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <thread>

namespace {

// Opens company files on disk through EmbeddedConnection and checks two outcomes: a session waits
// for another connection's write lock, and a foreign file is refused with its bytes unchanged. The
// fixture writes files with plain SQLite in a temporary directory and closes them before the tests
// open them. Digests taken before and after an attempt show whether the file was altered.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Opening : public ::testing::Test
{
  protected:
    // A new file with what sql put in it.
    QString file(const char* name, const char* sql)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        sqlite3* db = nullptr;
        // The helper uses EXPECT because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        return path;
    }
    QString companyFile()
    {
        const QString path = dir.filePath(QStringLiteral("company.db"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // The schema is created directly, without EmbeddedConnection::open, so that the first
        // session opened on the file is the one under test.
        server::createSchema(db);
        sqlite3_close(db);
        return path;
    }
    // Removes the directory and its files when the test's fixture is destroyed.
    QTemporaryDir dir;
};

// Another process in the middle of writing (here a second connection holding
// the file's exclusive lock): the new session waits for it instead of failing.
TEST_F(Opening, WaitsWhileAnotherSessionWrites)
{
    const QString path = companyFile();
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    // The text has no COMMIT, so the exclusive lock stays held until the thread commits.
    ASSERT_EQ(sqlite3_exec(writer,
                           "BEGIN EXCLUSIVE; INSERT INTO \"ORVIK_FIS.EMPRESA\" (CODIGO_EMPRESA, "
                           "RAZAO_SOCIAL) VALUES (7, 'X')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread commitLater([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<server::EmbeddedConnection> session;
    QString error;
    // The error is caught and kept because leaving the test with the thread still joinable would
    // end the whole process.
    try {
        session = server::EmbeddedConnection::open(path, server::companySchema());
    } catch (const db::EngineError& e) {
        error = e.text();
    }
    // The thread uses the writer connection, so it must have finished before the connection is
    // closed.
    commitLater.join();
    sqlite3_close(writer);
    ASSERT_TRUE(session) << error.toStdString();
    // The timer starts slightly after the thread, so the limit is 300 ms and not the full 400.
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_EQ(
        session
            ->execute(QStringLiteral("select razao_social from orvik_fis.empresa where codigo_empresa = 7"),
                      {})
            .rows.at(0)
            .at(0)
            .toString(),
        QStringLiteral("X"));
}

TEST_F(Opening, RefusesFilesThatAreNotCompanyDatabasesAndLeavesThemAlone)
{
    // Each message is matched as a part of the error text. The cases differ in user_version
    // (unset, 1, 5 and 999) and in whose tables the file holds.
    struct Case
    {
        const char* name;
        const char* sql;
        const char* message;
    } cases[] = {
        {"empty.db", "CREATE TABLE T (A)", "holds no company database"},
        {"other-application.db",
         "CREATE TABLE NOTES (ID INTEGER PRIMARY KEY, BODY TEXT); PRAGMA user_version = 1;",
         "is not a company database: its tables belong to another application"},
        {"other-application-v5.db",
         "CREATE TABLE NOTES (ID INTEGER PRIMARY KEY, BODY TEXT); PRAGMA user_version = 5;",
         "its tables belong to another application or to a schema version (5) newer than version"},
        {"newer.db", "CREATE TABLE \"ORVIK.VERSAO_ESQUEMA\" (VERSAO INTEGER); PRAGMA user_version = 999;",
         "has schema version 999, newer than version"},
    };
    for (const auto& c : cases) {
        const QString path = file(c.name, c.sql);
        const QByteArray before = digest(path);
        try {
            server::EmbeddedConnection::open(path, server::companySchema());
            ADD_FAILURE() << c.name << " was opened";
        } catch (const db::EngineError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.message)))
                << c.name << ": " << e.text().toStdString();
        }
        // Compared outside the try block, so the bytes are checked even if the file was opened by
        // mistake.
        EXPECT_EQ(digest(path), before) << c.name;
    }
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // 600 bytes exceed SQLite's 100-byte header, so the content is what gets refused, not a file
    // too short to judge.
    notes.write(QByteArray(600, 'x'));
    notes.close();
    try {
        server::EmbeddedConnection::open(text, server::companySchema());
        ADD_FAILURE() << "a text file was opened";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("is not a database file"))) << e.text().toStdString();
    }
}

} // namespace
