/*
 * Puts the look-up module on an in-memory company database and takes both down after the test. The
 * registered handle joins the two sides: DBSync hands it to the module, while sql() reaches the
 * same connection directly. The other helpers turn messages and grid cells into string lists for
 * comparison.
 */
#include "PesquisaGlobalFixture.h"

#include "forms/PesquisaGlobalStartup.h"

#include "frame/Lifecycle.h"
#include "frame/ModuleGlobals.h"
#include "ui/Application.h"

#include <server/Schema.h>

#include <QTableView>

void PesquisaGlobalFixture::SetUp()
{
    server::ConnectionOptions options;
    options.user = QStringLiteral("CLERK");
    connection = server::EmbeddedConnection::openInMemory(server::companySchema(), options);
    for (const char* row : {
             "(100, 'Mercado Alfa Ltda', 'Mercado Alfa', 'Cascavel', 1)",
             "(101, 'Mercado Beta Ltda', 'Mercado Beta', 'Toledo', 1)",
             "(102, 'Açougue D''Ávila', 'Casa D''Ávila', 'Curitiba', 1)",
             "(103, 'Casa de Carnes Norte', 'Carnes Norte', 'Londrina', 0)",
             "(104, 'padaria são joão', NULL, 'Maringá', 1)",
         }) {
        // Each row is spliced in as finished SQL, so its quotes come doubled: 'Casa D''Ávila' is
        // stored as Casa D'Ávila.
        sql(QStringLiteral(
                "INSERT INTO ORVIK_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, ATIVO) "
                "VALUES ") +
            QString::fromUtf8(row));
    }
    handle = db::ConnectionHandles::registerConnection(connection.get());
    scoped = std::make_unique<ui::ScopedInteraction>(interaction);
    frame::LibraryStartup(forms::createLookupDialogs);
    frame::DBSync(handle);
}

void PesquisaGlobalFixture::TearDown()
{
    // The module exits while its interaction and connection still exist, and the handle is
    // released before the connection behind it is destroyed.
    frame::LibExit();
    scoped.reset();
    db::ConnectionHandles::release(handle);
    connection.reset();
}

db::ResultSet PesquisaGlobalFixture::sql(const QString& statement)
{
    return connection->execute(statement, {});
}

QStringList PesquisaGlobalFixture::messageTexts() const
{
    QStringList texts;
    for (const ui::ShownMessage& m : interaction.messages())
        texts << m.text;
    return texts;
}

QStringList PesquisaGlobalFixture::column(QTableView* grid, int column)
{
    QStringList texts;
    // Goes through the view's own model, so rows come in model order.
    QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}
