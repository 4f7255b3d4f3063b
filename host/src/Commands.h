#pragma once
// The host's command line: "quintara-host COMMAND ARGS...". Each command is a
// function of its arguments and two text streams; it returns the exit status
// (0 done, 1 failed, 2 wrong usage).

#include <QStringList>
#include <QTextStream>

namespace host {

struct CommandIo
{
    QTextStream& out;
    QTextStream& err;
};

using CommandFn = int (*)(const QStringList& args, CommandIo& io);

struct Command
{
    const char* name;
    const char* usage;   // the arguments, for the usage text
    const char* summary; // one line on what it does
    bool windows;        // needs the widget application (windows, dialogs, page reports)
    CommandFn run;
};

// Runs argv[1] with the rest of the arguments; prints the usage for anything
// else. "--help", "help [COMMAND]" and "COMMAND --help" print the usage on the
// standard output and return 0.
int runCommandLine(const QStringList& arguments, CommandIo& io);

// Whether the named command opens windows; the help and unknown commands do not.
bool commandNeedsWindows(const QString& name);

int initDbCommand(const QStringList& args, CommandIo& io);
int sqlCommand(const QStringList& args, CommandIo& io);
int guiCommand(const QStringList& args, CommandIo& io);
int manifestCommand(const QStringList& args, CommandIo& io);
int mirrorCommand(const QStringList& args, CommandIo& io);
int wsCommand(const QStringList& args, CommandIo& io);
int searchCommand(const QStringList& args, CommandIo& io);

} // namespace host
