#pragma once
// A session on an in-memory database with a few small tables, for tests that
// check what statements return.

#include <server/EmbeddedConnection.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QVariant>

class EngineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        server::ConnectionOptions options;
        options.user = QStringLiteral("tester");
        options.settings.rolePasswords.insert(QStringLiteral("ORVIK_USER"), QStringLiteral("S3CRET"));
        options.settings.clockOffsetDays = 0;
        connection = server::EmbeddedConnection::openInMemory(options);
    }

    void raw(const char* sql)
    {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(connection->handle(), sql, nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
    }

    db::ResultSet run(const QString& sql, const db::BoundParams& params = {})
    {
        return connection->execute(sql, params);
    }

    // The single value of a one-row, one-column query.
    QVariant value(const QString& sql, const db::BoundParams& params = {})
    {
        const auto r = run(sql, params);
        EXPECT_EQ(r.rows.size(), 1u) << sql.toStdString();
        if (r.rows.empty() || r.rows[0].empty())
            return {};
        return r.rows[0][0];
    }

    std::unique_ptr<server::EmbeddedConnection> connection;
};
