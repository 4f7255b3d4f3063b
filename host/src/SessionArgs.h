#pragma once
// The options every command that opens a module session takes:
//     PATH [--user NAME] [--lang 1|2|3] [--company N]

#include "ModuleSession.h"

#include "cli/Options.h"

#include <QTextStream>

namespace host {

hostcli::OptionList sessionOptionList();

// PATH, the one positional argument, and the session options as the parser
// read them; raises hostcli::UsageError.
SessionOptions sessionFrom(const QCommandLineParser& parser);

// Opens the session, writes the hand-over, loads the module and calls DBSync.
// Prints the failure to err and returns nothing when any step fails.
std::unique_ptr<ModuleSession> startModuleSession(const SessionOptions& options, QTextStream& err);

} // namespace host
