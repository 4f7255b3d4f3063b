/*
 * Turns the program's arguments into a call of one command's function. runCommandLine looks the
 * command's name up in a constant table and passes the remaining arguments, still unparsed, to the
 * function in that row. The command can then come back through parseCommand and usageError, which
 * find the same row by name, so dispatch, option parsing and help text all draw on one entry.
 * Usage that was asked for goes to the output stream with status 0, while usage after a mistake
 * goes to the error stream with status 2.
 */
#include "Commands.h"

namespace host {
namespace {

// The name in a row must equal the literal its command passes to parseCommand and usageError, such
// as "gui". With a mismatch the command would parse against an empty option list and its usage
// errors would lose the usage line. The order here is the order of the general usage listing.
const Command kCommands[] = {
    {"init-db", "PATH|URI [--demo] [--scale N] [--force]",
     "creates a company database, a file or on a server (with --demo, the demo company's data)", false,
     initDbCommand, initDbOptions},
    {"sql", "PATH|URI [--user NAME] (-f FILE | STATEMENT...)",
     "runs Oracle-dialect statements on the database and prints their rows", false, sqlCommand, sqlOptions},
    {"gui", "PATH [--user NAME] [--lang 1|2|3] [--company N] [--screenshot DIR]",
     "opens the host's main window with the module loaded (--screenshot: a PNG of each window into DIR)",
     true, guiCommand, guiOptions},
    {"manifest",
     "PATH [--user NAME] [--lang 1|2|3] [--company N] --out DIR [--from DATE --to DATE] "
     "[--mark LIST|--mark-all] [--action visualiza|imprime|matricial] ...",
     "runs the loading-manifest window by script and writes its printouts to DIR", true, manifestCommand,
     manifestOptions},
    {"mirror",
     "PATH [--user NAME] [--lang 1|2|3] [--company N] --layout corvel|baltessa|pelim|drumont|quesnel "
     "(--notes LIST | --from DATE --to DATE) --out DIR",
     "prints the mirror invoices of the chosen notes in a customer's layout to DIR", true, mirrorCommand,
     mirrorOptions},
    {"search",
     "PATH [--user NAME] [--lang 1|2|3] [--company N] (--dialog 1|2|5|5report --sql TEXT [options] | "
     "--menu NAME) [--script \"STEP;...\"]...",
     "answers one of the module's look-up dialogs by script and prints its result", true, searchCommand,
     searchOptions},
    {"ws",
     "contracts | operations CONTRACT | describe CONTRACT OPERATION | types [--namespace NS] | "
     "envelope CONTRACT OPERATION",
     "shows the web-service contracts the module registers", false, wsCommand, wsOptions},
};

// The match is exact and case-sensitive. The result points into the constant table, so callers may
// keep it without owning it; an unknown name gives null, which each caller has to check.
const Command* findCommand(const QString& name)
{
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

void printUsageLine(QTextStream& stream, const Command& c)
{
    stream << "usage: quintara-host " << c.name << ' ' << c.usage << '\n';
}

// The usage, what the command does and each of its options.
void printUsage(QTextStream& stream, const Command& c)
{
    printUsageLine(stream, c);
    stream << "  " << c.summary << '\n';
    if (c.options)
        stream << "options:\n" << hostcli::optionsHelp(c.options());
}

void usage(QTextStream& stream)
{
    stream << "usage: quintara-host COMMAND ARGS...   (quintara-host help COMMAND for one command)\n";
    for (const Command& c : kCommands)
        stream << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
    stream.flush();
}

bool asksForHelp(const QString& argument)
{
    return argument == u"--help" || argument == u"-h";
}

} // namespace

void parseCommand(QCommandLineParser& parser, const char* command, const QStringList& args)
{
    const Command* c = findCommand(QLatin1String(command));
    hostcli::parse(parser, c && c->options ? c->options() : hostcli::OptionList(), args);
}

int usageError(const char* command, const QString& reason, CommandIo& io)
{
    io.err << "quintara-host " << command << ": " << reason << '\n';
    // An unknown name still gets its reason printed and status 2, just without the usage line.
    if (const Command* c = findCommand(QLatin1String(command))) {
        printUsageLine(io.err, *c);
        io.err << "  (quintara-host help " << c->name << " lists the options)\n";
    }
    return 2;
}

bool commandNeedsWindows(const QString& name)
{
    // "help" and "--help" have no row, so they come out false like any unknown name.
    const Command* c = findCommand(name);
    return c && c->windows;
}

int runCommandLine(const QStringList& arguments, CommandIo& io)
{
    // Element 0 is the program itself, so fewer than two elements means no command was given.
    if (arguments.size() < 2) {
        usage(io.err);
        return 2;
    }
    const QString name = arguments.at(1);
    if (asksForHelp(name) || name == u"help") {
        if (arguments.size() < 3) {
            usage(io.out);
            return 0;
        }
        // In "quintara-host help sql" the topic is element 2; anything after it is ignored.
        if (const Command* c = findCommand(arguments.at(2))) {
            printUsage(io.out, *c);
            return 0;
        }
        io.err << "quintara-host: unknown command \"" << arguments.at(2) << "\"\n";
        usage(io.err);
        return 2;
    }
    const Command* c = findCommand(name);
    if (!c) {
        io.err << "quintara-host: unknown command \"" << name << "\"\n";
        usage(io.err);
        return 2;
    }
    const QStringList rest = arguments.mid(2);
    // "--help" counts at any position, but "-h" only directly after the command: "sql -h" prints
    // help, while "sql PATH -h" reaches the command. value(0) yields an empty string when there
    // are no arguments, so no size check is needed.
    if (rest.contains(QStringLiteral("--help")) || rest.value(0) == u"-h") {
        printUsage(io.out, *c);
        return 0;
    }
    return c->run(rest, io);
}

} // namespace host
