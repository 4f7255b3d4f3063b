#pragma once
// The options every command that opens a module session takes:
//     PATH [--user NAME] [--lang 1|2|3] [--company N]
// Whatever else is on the line is left for the command.

#include "ModuleSession.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace host {

struct ParsedSession
{
    SessionOptions session;
    QStringList rest;
};

// Prints what is wrong to err and returns nothing on a usage error.
std::optional<ParsedSession> parseSessionArgs(const QStringList& args, QTextStream& err);

// Opens the session, writes the hand-over, loads the module and calls DBSync.
// Prints the failure to err and returns nothing when any step fails.
std::unique_ptr<ModuleSession> startModuleSession(const SessionOptions& options, QTextStream& err);

} // namespace host
