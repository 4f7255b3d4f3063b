/*
 * Turns the command line of a session command into SessionOptions and opens the module session
 * from them. The names declared in sessionOptionList are the ones sessionFrom asks the parser for,
 * so the two must change together. Bad arguments leave sessionFrom as a UsageError, while
 * startModuleSession prints its failures to err and hands back null, which the caller must test.
 */
#include "SessionArgs.h"

#include "ui/Application.h"

namespace host {

hostcli::OptionList sessionOptionList()
{
    return {
        {QStringLiteral("user"), QStringLiteral("the session's database user (default DEMO)"),
         QStringLiteral("NAME")},
        {QStringLiteral("lang"),
         QStringLiteral("interface language: 1 Portuguese (default), 2 Spanish, 3 English"),
         QStringLiteral("1|2|3")},
        {QStringLiteral("company"),
         QStringLiteral("the current company (default: the user's default company)"), QStringLiteral("N")},
    };
}

SessionOptions sessionFrom(const QCommandLineParser& parser)
{
    using hostcli::UsageError;
    SessionOptions session;
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError(QStringLiteral("the database PATH is missing"));
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(positional.at(1)));
    session.databasePath = positional.front();
    session.user = parser.value(QStringLiteral("user"));
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString value = parser.value(QStringLiteral("lang"));
        bool ok = false;
        // toInt gives 0 and clears ok for text such as "abc", while "4" converts but falls outside
        // the range; both are refused.
        session.language = value.toInt(&ok);
        if (!ok || session.language < 1 || session.language > 3)
            throw UsageError(QStringLiteral("--lang takes 1, 2 or 3, not \"%1\"").arg(value));
    }
    if (parser.isSet(QStringLiteral("company")))
        session.company =
            hostcli::positiveNumber(QStringLiteral("--company"), parser.value(QStringLiteral("company")));
    return session;
}

std::unique_ptr<ModuleSession> startModuleSession(const SessionOptions& options, QTextStream& err)
{
    try {
        auto session = std::make_unique<ModuleSession>(options);
        session->writeHandOver();
        session->load();
        // dbSync reports a failure by returning its text instead of throwing, so the catch below
        // would not see it. Returning here destroys the session through its unique_ptr.
        if (auto error = session->dbSync()) {
            err << "quintara-host: DBSync: " << *error << '\n';
            return nullptr;
        }
        return session;
    } catch (const std::exception& error) {
        err << "quintara-host: " << ui::errorMessage(error) << '\n';
        return nullptr;
    }
}

} // namespace host
