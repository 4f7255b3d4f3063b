// sql PATH [--user NAME] (-f FILE | STATEMENT...): runs Oracle-dialect statements
// in order, in one session, and prints each result as tab-separated text. The
// run is one transaction, as a script in an Oracle client: COMMIT, ROLLBACK and
// SAVEPOINT act across its statements, and what is still open at the end (also
// after a failing statement, whose own writes are undone) is committed.
// A postgresql:// URI in place of PATH runs them on a server database.

#include "Commands.h"
#include "ResultText.h"

#include <server/EmbeddedConnection.h>
#include <server/PostgresConnection.h>
#include <server/Schema.h>
#include <server/SqlTranslator.h>

#include <QFile>

namespace host {
namespace {

struct SqlOptions
{
    QString path;
    QString user;
    QString file;
    QStringList statements;
};

bool parse(const QStringList& args, SqlOptions& o, QTextStream& err)
{
    int i = 0;
    if (i < args.size() && !args[i].startsWith(u'-'))
        o.path = args[i++];
    for (; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!o.statements.isEmpty()) {
            o.statements << a;
        } else if (a == u"--user" && i + 1 < args.size()) {
            o.user = args[++i];
        } else if (a == u"-f" && i + 1 < args.size()) {
            o.file = args[++i];
        } else if (a.startsWith(u"--")) {
            err << "quintara-host sql: unexpected argument \"" << a << "\"\n";
            return false;
        } else {
            o.statements << a;
        }
    }
    if (o.path.isEmpty() || (o.file.isEmpty() == o.statements.isEmpty())) {
        err << "usage: quintara-host sql PATH|URI [--user NAME] (-f FILE | STATEMENT...)\n";
        return false;
    }
    return true;
}

} // namespace

int sqlCommand(const QStringList& args, CommandIo& io)
{
    SqlOptions o;
    if (!parse(args, o, io.err))
        return 2;
    try {
        QStringList statements = o.statements;
        if (!o.file.isEmpty()) {
            QFile file(o.file);
            if (!file.open(QIODevice::ReadOnly)) {
                io.err << "quintara-host sql: cannot read " << o.file << ": " << file.errorString() << '\n';
                return 1;
            }
            statements = server::splitOracleScript(QString::fromUtf8(file.readAll()));
        }
        if (server::PostgresConnection::isUri(o.path)) {
            server::PostgresOptions options;
            if (!o.user.isEmpty())
                options.user = o.user;
            options.autocommit = false;
            options.schema = &server::companySchema();
            auto connection = server::PostgresConnection::open(o.path, options);
            ResultWriter writer(io.out);
            try {
                for (const QString& statement : statements) {
                    writer.write(connection->execute(statement, {}));
                    writer.flush();
                }
            } catch (const db::EngineError&) {
                connection->commit();
                throw;
            }
            connection->commit();
            return 0;
        }
        server::ConnectionOptions options;
        if (!o.user.isEmpty())
            options.user = o.user;
        options.autocommit = false;
        auto connection = server::EmbeddedConnection::open(o.path, server::companySchema(), options);
        // Leaving the scope, even by an error, flushes what was stepped, so the
        // rows before a failure are printed ahead of its message.
        ResultWriter writer(io.out);
        try {
            for (const QString& statement : statements) {
                connection->executeEach(statement, {}, writer);
                writer.flush();
            }
        } catch (const db::EngineError&) {
            connection->commit();
            throw;
        }
        connection->commit();
    } catch (const db::EngineError& e) {
        io.out.flush();
        io.err << e.text() << '\n';
        return 1;
    }
    return 0;
}

} // namespace host
