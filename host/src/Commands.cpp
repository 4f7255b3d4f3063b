#include "Commands.h"

namespace host {
namespace {

const Command kCommands[] = {
    {"init-db", "PATH [--demo] [--scale N] [--force]", initDbCommand},
    {"sql", "PATH [--user NAME] (-f FILE | STATEMENT...)", sqlCommand},
    {"gui", "PATH [--user NAME] [--lang 1|2|3] [--company N]", guiCommand},
    {"manifest", "PATH [--user NAME] [--lang 1|2|3] [--company N] --out DIR [--from D --to D] [--mark LIST|--mark-all] "
                 "[--action visualiza|imprime|matricial] ...", manifestCommand},
    {"mirror", "PATH [--user NAME] [--company N] --layout corvel|baltessa|pelim|drumont|quesnel "
               "(--notes LIST | --from dd/mm/yyyy --to dd/mm/yyyy) --out DIR", mirrorCommand},
    {"search", "PATH [--user NAME] [--lang 1|2|3] [--company N] (--dialog 1|2|5|5report --sql TEXT [options] | "
               "--menu NAME) [--script \"STEP;...\"]...", searchCommand},
    {"ws", "contracts | operations CONTRACT | describe CONTRACT OPERATION | types [--namespace NS] | "
           "envelope CONTRACT OPERATION", wsCommand},
};

void usage(QTextStream& err)
{
    err << "usage:\n";
    for (const Command& c : kCommands)
        err << "  quintara-host " << c.name << ' ' << c.usage << '\n';
    err.flush();
}

} // namespace

int runCommandLine(const QStringList& arguments, CommandIo& io)
{
    if (arguments.size() < 2) {
        usage(io.err);
        return 2;
    }
    const QString name = arguments.at(1);
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name))
            return c.run(arguments.mid(2), io);
    }
    io.err << "quintara-host: unknown command \"" << name << "\"\n";
    usage(io.err);
    return 2;
}

} // namespace host
