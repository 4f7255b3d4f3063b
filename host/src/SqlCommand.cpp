// sql PATH [--user NAME] (-f FILE | STATEMENT...): runs Oracle-dialect statements
// in order, in one session, and prints each result as tab-separated text. The
// run is one transaction, as a script in an Oracle client: COMMIT, ROLLBACK and
// SAVEPOINT act across its statements, and what is still open at the end (also
// after a failing statement, whose own writes are undone) is committed. A
// statement that begins with '-' goes after "--", which ends the options. A
// postgresql:// URI in place of PATH runs them on a server database.

#include "Commands.h"
#include "CompanyDatabase.h"
#include "ResultText.h"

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

// Raises hostcli::UsageError.
SqlOptions parse(const QStringList& args)
{
    QCommandLineParser parser;
    parseCommand(parser, "sql", args);
    SqlOptions o;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw hostcli::UsageError(QStringLiteral("the database PATH is missing"));
    o.path = positional.takeFirst();
    o.statements = positional;
    o.user = parser.value(QStringLiteral("user"));
    o.file = parser.value(QStringLiteral("file"));
    if (parser.isSet(QStringLiteral("file")) && o.file.isEmpty())
        throw hostcli::UsageError(QStringLiteral("-f takes a file name"));
    if (o.file.isEmpty() == o.statements.isEmpty())
        throw hostcli::UsageError(QStringLiteral("give either -f FILE or statements"));
    return o;
}

} // namespace

hostcli::OptionList sqlOptions()
{
    return {
        {QStringLiteral("user"), QStringLiteral("the session's database user (default DEMO)"),
         QStringLiteral("NAME")},
        {{QStringLiteral("f"), QStringLiteral("file")},
         QStringLiteral("a script of statements separated by ';' (blocks end at END; or a line '/')"),
         QStringLiteral("FILE")},
    };
}

int sqlCommand(const QStringList& args, CommandIo& io)
{
    SqlOptions o;
    try {
        o = parse(args);
    } catch (const hostcli::UsageError& e) {
        return usageError("sql", e.message(), io);
    }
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
        CompanyDatabase database = CompanyDatabase::open(o.path, {o.user, false});
        // Leaving the scope, even by an error, flushes what was stepped, so the
        // rows before a failure are printed ahead of its message. The embedded
        // engine hands rows over as it steps them; a server sends whole results.
        ResultWriter writer(io.out);
        try {
            for (const QString& statement : statements) {
                if (server::EmbeddedConnection* embedded = database.embedded())
                    embedded->executeEach(statement, {}, writer);
                else
                    writer.write(database.connection().execute(statement, {}));
                writer.flush();
            }
        } catch (const db::EngineError&) {
            database.commit();
            throw;
        }
        database.commit();
    } catch (const db::EngineError& e) {
        io.out.flush();
        io.err << e.text() << '\n';
        return 1;
    }
    return 0;
}

} // namespace host
