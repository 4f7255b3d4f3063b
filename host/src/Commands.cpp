#include "Commands.h"

namespace host {
namespace {

const Command kCommands[] = {
    {"init-db", "PATH|URI [--demo] [--scale N] [--force]",
     "creates a company database file (with --demo, the demo company's data)", false, initDbCommand},
    {"sql", "PATH|URI [--user NAME] (-f FILE | STATEMENT...)",
     "runs Oracle-dialect statements on the database and prints their rows", false, sqlCommand},
    {"gui", "PATH [--user NAME] [--lang 1|2|3] [--company N]",
     "opens the host's main window with the module loaded", true, guiCommand},
    {"manifest", "PATH [--user NAME] [--lang 1|2|3] [--company N] --out DIR [--from D --to D] [--mark LIST|--mark-all] "
                 "[--action visualiza|imprime|matricial] ...",
     "runs the loading-manifest window by script and writes its printouts to DIR", true, manifestCommand},
    {"mirror", "PATH [--user NAME] [--company N] --layout corvel|baltessa|pelim|drumont|quesnel "
               "(--notes LIST | --from dd/mm/yyyy --to dd/mm/yyyy) --out DIR",
     "prints the mirror invoices of the chosen notes in a customer's layout to DIR", true, mirrorCommand},
    {"search", "PATH [--user NAME] [--lang 1|2|3] [--company N] (--dialog 1|2|5|5report --sql TEXT [options] | "
               "--menu NAME) [--script \"STEP;...\"]...",
     "answers one of the module's look-up dialogs by script and prints its result", true, searchCommand},
    {"ws", "contracts | operations CONTRACT | describe CONTRACT OPERATION | types [--namespace NS] | "
           "envelope CONTRACT OPERATION",
     "shows the web-service contracts the module registers", false, wsCommand},
};

const Command* findCommand(const QString& name)
{
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

void printUsage(QTextStream& stream, const Command& c)
{
    stream << "usage: quintara-host " << c.name << ' ' << c.usage << "\n  " << c.summary << '\n';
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

bool commandNeedsWindows(const QString& name)
{
    const Command* c = findCommand(name);
    return c && c->windows;
}

int runCommandLine(const QStringList& arguments, CommandIo& io)
{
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
    if (rest.contains(QStringLiteral("--help")) || rest.value(0) == u"-h") {
        printUsage(io.out, *c);
        return 0;
    }
    return c->run(rest, io);
}

} // namespace host
