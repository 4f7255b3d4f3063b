/*
 * Brings up an in-memory database with one company and its clerk, starts the module frame on it
 * and takes everything down in reverse order. The module stays unattached until a test calls
 * syncModule(), so hand-over rows can be written first.
 */
#include "FrameFixture.h"

#include "frame/Lifecycle.h"

#include <server/Schema.h>

void FrameFixture::SetUp()
{
    server::ConnectionOptions options;
    options.user = QStringLiteral("CLERK");
    connection = server::EmbeddedConnection::openInMemory(server::companySchema(), options);
    sql(QStringLiteral("insert into orvik_fis.empresa (codigo_empresa, razao_social, ramo_atividade) "
                       "values (1, 'Frigorífico são joão ltda', 'CARNE')"));
    sql(QStringLiteral("insert into orvik.usuario_empresa (usuario, codigo_empresa) values ('CLERK', 1)"));
    handle = db::ConnectionHandles::registerConnection(connection.get());
    scoped = std::make_unique<ui::ScopedInteraction>(interaction);
    frame::LibraryStartup();
}

void FrameFixture::TearDown()
{
    frame::LibExit();
    scoped.reset();
    db::ConnectionHandles::release(handle);
    connection.reset();
}

void FrameFixture::syncModule()
{
    frame::DBSync(handle);
}

db::ResultSet FrameFixture::sql(const QString& statement, const db::BoundParams& params)
{
    return connection->execute(statement, params);
}

QVariant FrameFixture::scalar(const QString& statement)
{
    const db::ResultSet result = sql(statement);
    // An empty result gives an invalid QVariant, so toInt() on it reads 0 like a real zero.
    return result.rows.empty() ? QVariant() : result.rows.front().front();
}
