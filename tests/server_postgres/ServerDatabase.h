#pragma once
// A database of the calling test's own on the test server (tests run side by
// side), made afresh; empty when QUINTARA_TEST_PG is not set.

#include <server/PostgresConnection.h>

#include <gtest/gtest.h>

#include <QUrl>

#include <cstdlib>

inline QString serverTestUri()
{
    const char* uri = std::getenv("QUINTARA_TEST_PG");
    return uri ? QString::fromUtf8(uri) : QString();
}

#define SKIP_WITHOUT_TEST_SERVER()                                                                           \
    if (serverTestUri().isEmpty())                                                                           \
    GTEST_SKIP() << "QUINTARA_TEST_PG is not set: no PostgreSQL server to test on (tools/test.sh starts "    \
                    "one)"

// A database of the test server made afresh under the given name; its URI.
inline QString serverDatabaseNamed(const QString& database)
{
    auto admin = server::PostgresConnection::open(serverTestUri());
    admin->runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    admin->runScript(QStringLiteral("CREATE DATABASE %1").arg(database));
    QUrl url(serverTestUri());
    url.setPath(u'/' + database);
    return url.toString();
}

inline QString freshServerDatabase()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return serverDatabaseNamed(
        QStringLiteral("quintara_%1_%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))
            .toLower());
}
