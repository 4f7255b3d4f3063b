#pragma once
// The host's command line: "quintara-host COMMAND ARGS...". Each command is a
// function of its arguments and two text streams; it returns the exit status
// (0 done, 1 failed, 2 wrong usage).

#include "cli/Options.h"

#include <QStringList>
#include <QTextStream>

namespace host {

struct CommandIo
{
    QTextStream& out;
    QTextStream& err;
    // Long runs show their progress on err (only when it is a terminal).
    bool errIsTerminal = false;
};

using CommandFn = int (*)(const QStringList& args, CommandIo& io);
using OptionsFn = hostcli::OptionList (*)();

struct Command
{
    const char* name;
    const char* usage;   // the arguments, for the usage text
    const char* summary; // one line on what it does
    bool windows;        // needs the widget application (windows, dialogs, page reports)
    CommandFn run;
    OptionsFn options; // what its parser reads; the help lists them
};

// Runs argv[1] with the rest of the arguments; prints the usage for anything
// else. "--help", "help [COMMAND]" and "COMMAND --help" print the usage on the
// standard output and return 0.
int runCommandLine(const QStringList& arguments, CommandIo& io);

// Whether the named command opens windows; the help and unknown commands do not.
bool commandNeedsWindows(const QString& name);

// Parses args, the arguments after the command's name, with the command's
// options (the first of a name wins when lists are joined).
void parseCommand(QCommandLineParser& parser, const char* command, const QStringList& args);

// A usage error of the named command: the reason and the command's usage on
// err. Returns 2, the status of wrong usage.
int usageError(const char* command, const QString& reason, CommandIo& io);

hostcli::OptionList initDbOptions();
hostcli::OptionList sqlOptions();
hostcli::OptionList guiOptions();
hostcli::OptionList manifestOptions();
hostcli::OptionList mirrorOptions();
hostcli::OptionList searchOptions();
hostcli::OptionList wsOptions();

int initDbCommand(const QStringList& args, CommandIo& io);
int sqlCommand(const QStringList& args, CommandIo& io);
int guiCommand(const QStringList& args, CommandIo& io);
int manifestCommand(const QStringList& args, CommandIo& io);
int mirrorCommand(const QStringList& args, CommandIo& io);
int wsCommand(const QStringList& args, CommandIo& io);
int searchCommand(const QStringList& args, CommandIo& io);

} // namespace host
