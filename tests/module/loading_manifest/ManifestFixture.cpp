/*
 * Builds a manifest database in memory, starts the module frame on it and gives the tests helpers
 * to open the window, read and mark its grid and look into the printed pages. The data is loaded
 * and company 1 chosen in the session before DBSync attaches the module. The tear-down undoes the
 * set-up in reverse, so the module lets go of the connection before it is closed. The grid helpers
 * work on the model of DBGrid1, the page helpers on a finished page model.
 */
#include "ManifestFixture.h"

#include "loading_manifest/TF_Rel_Expedicao.h"

#include "frame/Lifecycle.h"

#include <server/Schema.h>

#include <QFile>
#include <QItemSelectionModel>
#include <QTableView>

void ManifestFixture::SetUp()
{
    server::ConnectionOptions options;
    options.user = QStringLiteral("CLERK");
    connection = server::EmbeddedConnection::openInMemory(server::companySchema(), options);
    runScript(QStringLiteral(MANIFEST_FIXTURE_SQL));
    sql(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(:empresa); END;"),
        {{QStringLiteral("empresa"), 1}});
    handle = db::ConnectionHandles::registerConnection(connection.get());
    scoped = std::make_unique<ui::ScopedInteraction>(interaction);
    frame::LibraryStartup();
    frame::DBSync(handle);
}

void ManifestFixture::TearDown()
{
    frame::LibExit();
    scoped.reset();
    db::ConnectionHandles::release(handle);
    connection.reset();
}

db::ResultSet ManifestFixture::sql(const QString& statement, const db::BoundParams& params)
{
    return connection->execute(statement, params);
}

QVariant ManifestFixture::scalar(const QString& statement)
{
    const db::ResultSet result = sql(statement);
    return result.rows.empty() ? QVariant() : result.rows.front().front();
}

void ManifestFixture::runScript(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString statement;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Comment and blank lines are dropped, and the other lines pile up until the statement is
        // complete.
        if (line.trimmed().startsWith(QLatin1String("--")) || line.trimmed().isEmpty())
            continue;
        statement += line + QLatin1Char('\n');
        // A line ending in ';' closes the statement, and the ';' itself is cut off before it runs.
        // A PL/SQL block would be split at its first inner line that ends this way.
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            statement = statement.trimmed();
            statement.chop(1);
            sql(statement);
            statement.clear();
        }
    }
}

std::unique_ptr<manifest::TF_Rel_Expedicao> ManifestFixture::openWindow()
{
    auto window = std::make_unique<manifest::TF_Rel_Expedicao>();
    window->show();
    return window;
}

QList<int> ManifestFixture::listed(manifest::TF_Rel_Expedicao& window)
{
    QList<int> numbers;
    QAbstractItemModel* model = window.DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        numbers.append(model->index(row, 1).data().toInt());
    return numbers;
}

void ManifestFixture::mark(manifest::TF_Rel_Expedicao& window, const QList<int>& manifests)
{
    QAbstractItemModel* model = window.DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // One cell is enough: Rows widens the selection to the full row, and Select adds to the
        // earlier marks instead of replacing them.
        if (manifests.contains(model->index(row, 1).data().toInt()))
            window.DBGrid1->selectionModel()->select(model->index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QStringList ManifestFixture::messageTexts() const
{
    QStringList texts;
    for (const ui::ShownMessage& m : interaction.messages())
        texts << m.text;
    return texts;
}

int countOf(const report::PageModel& model, const QString& element)
{
    return static_cast<int>(model.find(element).size());
}

QStringList textsOf(const report::PageModel& model, const QString& element)
{
    QStringList texts;
    for (const auto& found : model.find(element))
        texts << found.item->text;
    return texts;
}
