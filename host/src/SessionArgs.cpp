#include "SessionArgs.h"

#include "ui/Application.h"

namespace host {

std::optional<ParsedSession> parseSessionArgs(const QStringList& args, QTextStream& err)
{
    ParsedSession parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == u"--user" && hasValue) {
            parsed.session.user = args[++i];
        } else if (a == u"--lang" && hasValue) {
            parsed.session.language = args[++i].toInt(&ok);
            ok = ok && parsed.session.language >= 1 && parsed.session.language <= 3;
        } else if (a == u"--company" && hasValue) {
            parsed.session.company = args[++i].toInt(&ok);
            ok = ok && parsed.session.company > 0;
        } else if (parsed.session.databasePath.isEmpty() && !a.startsWith(u"--")) {
            parsed.session.databasePath = a;
        } else {
            parsed.rest << a;
        }
        if (!ok) {
            err << "quintara-host: invalid value for " << a << '\n';
            return std::nullopt;
        }
    }
    if (parsed.session.databasePath.isEmpty()) {
        err << "quintara-host: the database PATH is missing\n";
        return std::nullopt;
    }
    return parsed;
}

std::unique_ptr<ModuleSession> startModuleSession(const SessionOptions& options, QTextStream& err)
{
    try {
        auto session = std::make_unique<ModuleSession>(options);
        session->writeHandOver();
        session->load();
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
