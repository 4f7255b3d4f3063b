/*
 * Gives each test a fresh company database, made by running init-db inside the test process, and a
 * module session on it. SetUp makes the file and installs the scripted interaction; startSession
 * opens the session, adds company 1 and loads the module; startSyncedSession goes on through the
 * hand-over to DBSync. scalar needs a started session.
 */
#include "HostFixture.h"

#include "Commands.h"

#include <QTextStream>

void HostFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    databasePath = dir.filePath(QStringLiteral("company.db"));
    QString output;
    QTextStream out(&output);
    host::CommandIo io{out, out};
    ASSERT_EQ(
        host::runCommandLine({QStringLiteral("quintara-host"), QStringLiteral("init-db"), databasePath}, io),
        0)
        << output.toStdString();
    qputenv("QUINTARA_MODULE", QUINTARA_MODULE_FILE);
    scoped = std::make_unique<ui::ScopedInteraction>(interaction);
}

void HostFixture::TearDown()
{
    // The session goes first, while the scripted interaction is still installed.
    session.reset();
    scoped.reset();
}

void HostFixture::startSession(const host::SessionOptions& overrides)
{
    host::SessionOptions options = overrides;
    options.databasePath = databasePath;
    if (options.user.isEmpty())
        options.user = QStringLiteral("CLERK");
    session = std::make_unique<host::ModuleSession>(options);
    session->connection().execute(
        QStringLiteral(
            "insert into orvik_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')"),
        {});
    // The access row is for CLERK, whatever user the overrides name.
    session->connection().execute(
        QStringLiteral("insert into orvik.usuario_empresa (usuario, codigo_empresa) values ('CLERK', 1)"),
        {});
    session->load();
}

void HostFixture::startSyncedSession()
{
    startSession();
    session->writeHandOver();
    ASSERT_FALSE(session->dbSync().has_value());
}

QVariant HostFixture::scalar(const QString& statement)
{
    const db::ResultSet result = session->connection().execute(statement, {});
    return result.rows.empty() ? QVariant() : result.rows.front().front();
}
