// The host's command line as a user meets it: help, what lands on the terminal,
// commands without a screen, and failures of the standard output.

#include "HostProcess.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// startHost removes a variable whose value is empty. As it applies these changes after setting
// QT_QPA_PLATFORM to offscreen, the last entry takes that setting away too; without it the host
// would still have a platform to draw on.
const EnvironmentChanges kNoScreen{{QStringLiteral("DISPLAY"), {}},
                                   {QStringLiteral("WAYLAND_DISPLAY"), {}},
                                   {QStringLiteral("QT_QPA_PLATFORM"), {}}};

// Runs each spelling as its own process. Help must go to standard output and leave standard error
// empty, so that it can be piped.
TEST(CommandLine, HelpIsPrintedOnStandardOutputWithStatusZero)
{
    // The mirror row puts --help after a path that this test never creates and a valid option:
    // help has to win before the command tries to work on the path.
    const QList<QStringList> asks{{"--help"},
                                  {"-h"},
                                  {"help"},
                                  {"help", "manifest"},
                                  {"manifest", "--help"},
                                  {"mirror", "DB", "--layout", "corvel", "--help"},
                                  {"sql", "-h"},
                                  {"help", "ws"},
                                  {"ws", "--help"},
                                  {"ws", "envelope", "--help"}};
    for (const QStringList& args : asks) {
        const HostRun r = host(args);
        EXPECT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("usage: quintara-host")) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_TRUE(host({"help", "mirror"}).out.contains("--layout corvel|baltessa|pelim|drumont|quesnel"));
    // Asking help about a command that does not exist is wrong usage, so it gives status 2 and a
    // reason on standard error.
    const HostRun unknown = host({"help", "frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command \"frobnicate\""));
}

// Holds the two ways of asking for a command's help to the same text, then looks for each fragment
// in it. Fragments are matched as plain substrings, so their place and order in the help are free,
// but a reworded option or description must be changed here too.
TEST(CommandLine, EachCommandsHelpListsItsOptionsWithTheirMeaning)
{
    const struct
    {
        const char* command;
        QStringList lines; // option and a word of its description
    } cases[] = {
        {"init-db", {"--demo", "--scale N", "1 to 1000 (with --demo)", "--force"}},
        {"sql", {"--user NAME", "-f, --file FILE", "script"}},
        {"gui", {"--user NAME", "--lang 1|2|3", "Spanish", "--company N"}},
        {"manifest",
         {"--out DIR", "--from DATE", "dd/mm/yyyy or YYYY-MM-DD", "--expedidos on|off", "--mark LIST",
          "--copies N", "--cancel-print-dialog"}},
        {"mirror",
         {"--layout corvel|baltessa|pelim|drumont|quesnel", "--notes LIST", "--to DATE",
          "dd/mm/yyyy or YYYY-MM-DD", "--preview"}},
        {"search", {"--dialog 1|2|5|5report", "--sql TEXT", "--menu NAME", "--script STEPS", "repeatable"}},
        {"ws", {"envelope CONTRACT OPERATION", "--namespace NS", "short form"}},
    };
    for (const auto& c : cases) {
        const HostRun r = host({"help", c.command});
        EXPECT_EQ(r.exitCode, 0) << c.command;
        EXPECT_EQ(host({c.command, "--help"}).out, r.out) << c.command;
        for (const QString& line : c.lines)
            EXPECT_TRUE(r.out.contains(line)) << c.command << ": " << line.toStdString() << "\n"
                                              << r.out.toStdString();
    }
}

// Keeps the exit statuses alike across commands: 2 when the command line itself is wrong, 1 when
// it is well formed but the work fails.
TEST(CommandLine, TheSameCauseGivesTheSameStatusInEveryCommand)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("company.db");
    ASSERT_EQ(host({"init-db", db}).exitCode, 0);
    // A directory that cannot be made: under a file.
    const QString unwritable = dir.filePath("company.db/out");
    // Several rows expecting 2 also pass the output directory that cannot be made. They show that
    // the command line is checked before anything is written: if the directory were tried first,
    // the run would end with 1 and "cannot create", as in the last two rows.
    const struct
    {
        QStringList args;
        int status;
        const char* reason;
    } cases[] = {
        // wrong usage: 2, the reason and the usage on standard error
        {{"init-db", db, "--bogus"}, 2, "unknown option --bogus"},
        {{"sql", db, "--bogus", "select 1 from dual"}, 2, "unknown option --bogus"},
        {{"gui", db, "--bogus"}, 2, "unknown option --bogus"},
        {{"manifest", db, "--out", unwritable, "--bogus"}, 2, "unknown option --bogus"},
        {{"mirror", db, "--layout", "corvel", "--notes", "1", "--out", unwritable, "--bogus"},
         2,
         "unknown option --bogus"},
        {{"search", db, "--menu", "Clientes", "--bogus"}, 2, "unknown option --bogus"},
        {{"ws", "contracts", "--bogus"}, 2, "unknown option --bogus"},
        {{"ws"}, 2, "what to show is missing"},
        {{"ws", "frobnicate"}, 2, "unknown subcommand \"frobnicate\""},
        {{"ws", "envelope", "ICTe"}, 2, "envelope needs CONTRACT OPERATION"},
        {{"ws", "operations"}, 2, "operations needs a CONTRACT"},
        {{"ws", "contracts", "ICTe"}, 2, "unexpected argument \"ICTe\""},
        {{"ws", "contracts", "--namespace", "arrays"}, 2, "--namespace goes with types"},
        {{"ws", "types", "--namespace"}, 2, "--namespace"},
        {{"sql"}, 2, "PATH is missing"},
        {{"manifest", "--out", unwritable}, 2, "PATH is missing"},
        {{"mirror", "--layout", "corvel", "--notes", "1", "--out", unwritable}, 2, "PATH is missing"},
        {{"manifest", db, "--lang", "4", "--out", unwritable}, 2, "--lang"},
        {{"mirror", db, "--layout", "corvel", "--notes", "1", "--out", unwritable, "--user"}, 2, "--user"},
        {{"manifest", db, "--out", unwritable, "--from", "2026-02-30"}, 2, "dd/mm/yyyy or YYYY-MM-DD"},
        {{"mirror", db, "--layout", "corvel", "--from", "30/02/2026", "--to", "2026-03-01", "--out",
          unwritable},
         2,
         "dd/mm/yyyy or YYYY-MM-DD"},
        // a name the data does not have: 1
        {{"ws", "operations", "INope"}, 1, "unknown contract INope"},
        {{"ws", "describe", "ICTe", "Nope"}, 1, "contract ICTe has no operation Nope"},
        {{"ws", "types", "--namespace", "nowhere"}, 1, "no types in namespace nowhere"},
        // an --out that cannot be written: 1, a failure, in both commands
        {{"manifest", db, "--out", unwritable, "--mark-all"}, 1, "cannot create"},
        {{"mirror", db, "--layout", "corvel", "--notes", "1", "--out", unwritable}, 1, "cannot create"},
    };
    for (const auto& c : cases) {
        const HostRun r = host(c.args);
        // The arguments and the host's own error text go into every message, since the rows share
        // the same checks and a failure must tell which one it was.
        const std::string trace = c.args.join(' ').toStdString() + "\n" + r.err.toStdString();
        EXPECT_EQ(r.exitCode, c.status) << trace;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.reason))) << trace;
        // The usage shown must be that of the command given as the first argument: for "ws
        // operations" the text is "usage: quintara-host ws". Rows with status 1 are not held to
        // this.
        if (c.status == 2) {
            EXPECT_TRUE(r.err.contains("usage: quintara-host " + c.args.front())) << trace;
        }
    }
}

// Prints the same demo notes twice, once for each character set, and compares the raw printer
// bytes: plain letters in the first, PC 860 codes in the second.
TEST(CommandLine, MirrorInvoicesKeepTheirAccentsOnAPrinterWithAPortugueseTable)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("company.db");
    ASSERT_EQ(host({"init-db", db, "--demo"}).exitCode, 0);
    // The period asked for is this one day, so the test relies on the demo data holding notes of
    // company 1 dated today.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Returns the bytes of the first printed file. When it cannot be opened the result is empty,
    // and the searches for text below fail instead of reading something else.
    const auto escp = [&](const QString& charset) {
        // Each character set gets its own directory, out-ascii and out-pc860, so the second run is
        // never judged by the first one's file.
        const QString out = dir.filePath("out-" + charset);
        // The configuration variable names a file that is never created, which replaces any value
        // inherited from the machine running the tests.
        const HostRun r = host({"mirror", db, "--company", "1", "--layout", "corvel", "--from", today, "--to",
                                today, "--out", out},
                               {{QStringLiteral("QUINTARA_MATRIX_CHARSET"), charset},
                                {QStringLiteral("QUINTARA_MATRIX_CONFIG"), dir.filePath("none.conf")}});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile file(out + "/matrix-01.escp");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray plain = escp("ascii");
    // With ascii the accents are folded: "INSCRIÇÃO" arrives as "INSCRICAO". A failure shows the
    // first 400 bytes in hex, as the data holds control codes.
    EXPECT_TRUE(plain.contains("INSCRICAO")) << plain.left(400).toHex(' ').toStdString();
    const QByteArray pc860 = escp("pc860");
    // The length 11 has to be given because the sequence holds zero bytes. Without it the array
    // would end at the first of them, after four bytes, and the check would accept much less.
    EXPECT_TRUE(pc860.contains(QByteArray("\x1B(t\x03\x00\x01\x07\x00\x1Bt\x01", 11)));
    // "INSCRIÇÃO" and "Frigorífico" of the demo notes, in PC 860's codes
    EXPECT_TRUE(pc860.contains("INSCRI\x80\x8EO"));
    // The literal is split because a hex escape takes in all hex digits after it: written in one
    // piece, the "f" of "fico" would become part of the code A1.
    EXPECT_TRUE(pc860.contains("Frigor\xA1"
                               "fico"));
    EXPECT_FALSE(pc860.contains("INSCRICAO"));
}

// The database file is never created, so the missing display must be what the host reports,
// whatever else is wrong.
TEST(CommandLine, GuiWithoutAScreenSaysSo)
{
    QTemporaryDir dir;
    const HostRun r = host({"gui", dir.filePath("company.db")}, kNoScreen);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("no display")) << r.err.toStdString();
}

// Runs init-db, sql and ws under a platform name that Qt cannot load. The value replaces the
// offscreen one from startHost, so a command that began to create a widget application would fail
// here.
TEST(CommandLine, CommandsWithoutWindowsStartNoWindowSystem)
{
    // A platform that does not exist would stop any widget application at once.
    const EnvironmentChanges noPlatform{
        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform")}};
    QTemporaryDir dir;
    const QString db = dir.filePath("company.db");
    EXPECT_EQ(host({"init-db", db}, noPlatform).exitCode, 0);
    const HostRun sql = host({"sql", db, "SELECT 1 AS N FROM DUAL"}, noPlatform);
    EXPECT_EQ(sql.exitCode, 0) << sql.err.toStdString();
    // The whole output is compared: the column name, the value, and no other line around them.
    EXPECT_EQ(sql.out, "N\n1\n");
    const HostRun ws = host({"ws", "contracts"}, noPlatform);
    EXPECT_EQ(ws.exitCode, 0) << ws.err.toStdString();
    EXPECT_TRUE(ws.out.contains("ICargas"));
}

// Both texts come from Qt's own warnings, one from the offscreen platform about size hints and one
// about the unset runtime directory. The manifest is run with the action "visualiza" and the
// variable removed, so that both have a chance to appear.
TEST(CommandLine, NothingOnTheTerminalTheUserDidNotAskFor)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("company.db");
    ASSERT_EQ(host({"init-db", db, "--demo"}).exitCode, 0);
    // No login session (no XDG_RUNTIME_DIR) and windows shown off-screen.
    const HostRun r = host({"manifest", db, "--user", "DEMO", "--company", "1", "--mark-all", "--action",
                            "visualiza", "--out", dir.filePath("out")},
                           {{QStringLiteral("XDG_RUNTIME_DIR"), {}}});
    EXPECT_FALSE(r.err.contains("propagateSizeHints")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("XDG_RUNTIME_DIR")) << r.err.toStdString();
}

// Parses the whole standard output as XML, so a log line before or after the document would make
// it fail.
TEST(CommandLine, EnvelopeWritesOnlyTheXmlDocument)
{
    const HostRun r = host({"ws", "envelope", "ICargas", "AtualizarPedido"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QXmlStreamReader xml(r.out);
    // The reader finds an error only when it gets there, so the document is read to its end before
    // asking. atEnd() is also true after an error, which ends the loop on a broken document.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(r.out.startsWith("<?xml"));
}

// A result that could not be written must not look like success to a script calling the host.
TEST(CommandLine, AnUnwritableStandardOutputFailsTheRun)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("company.db");
    ASSERT_EQ(host({"init-db", db}).exitCode, 0);
    // /dev/full can be opened, but every write to it fails as if the disk were full. The statement
    // itself is valid, so the failure can only come from writing the result.
    const HostRun r = host({"sql", db, "SELECT 1 AS N FROM DUAL"}, {}, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("standard output")) << r.err.toStdString();
}

} // namespace

// Without a screen and without a person: a picture of every window of the
// module and the host, each a real window's drawing.
TEST(CommandLine, GuiScreenshotWritesAPictureOfEveryWindow)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("company.db");
    ASSERT_EQ(host({"init-db", db, "--demo"}).exitCode, 0);
    const QString shots = dir.filePath("shots");
    // The same missing display that stops a plain gui run must not matter when --screenshot is
    // given.
    const HostRun r = host({"gui", db, "--screenshot", shots}, kNoScreen);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList names;
    // The host prints one picture path per line. Both the names and the images are taken from
    // these lines, so anything else on standard output fails the test as well.
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        names << QFileInfo(line).fileName();
        const QImage image(line);
        // Stops the test at a picture that cannot be read, as sizes and pixels of a null image
        // mean nothing.
        ASSERT_FALSE(image.isNull()) << line.toStdString();
        EXPECT_GT(image.width(), 300) << line.toStdString();
        EXPECT_GT(image.height(), 200) << line.toStdString();
        // Drawn: text and frames in several colours, not a blank.
        QSet<QRgb> colours;
        // Every third pixel in both directions is enough to tell a drawing from a blank and much
        // quicker than all of them: a picture of 301 by 201 gives 101 times 67 samples.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 3) << line.toStdString();
    }
    // Lists compare item by item, so a missing, additional or reordered window fails. A new window
    // needs its name added here at the place where the host prints it.
    EXPECT_EQ(names, (QStringList{"main-window.png", "manifest-window.png", "preview-manifest.png",
                                  "preview-summary.png", "error-window.png", "inconsistency-window.png",
                                  "lookup-clientes.png", "lookup-produtos.png", "lookup-romaneios.png",
                                  "lookup-empresas.png", "mirror-window.png"}));
    // The option without its directory is wrong usage, hence 2 and not the 1 of a failed run.
    EXPECT_EQ(host({"gui", db, "--screenshot"}, kNoScreen).exitCode, 2) << "the directory is missing";
}

// Runs the same init-db twice, on a pseudo-terminal and into a pipe. The scale of 40 makes the run
// long enough for progress to be shown.
TEST(CommandLine, LongRunsShowProgressOnATerminalOnly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        GTEST_SKIP() << "no script(1) to give the host a terminal";
    QTemporaryDir dir;
    const QString onTerminal = dir.filePath("terminal.db");
    // script(1) runs the host on a pseudo-terminal: standard error is a terminal.
    QProcess script;
    // This run does not go through startHost, so the module's path has to be set here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINTARA_MODULE"), QStringLiteral(QUINTARA_MODULE_FILE));
    script.setProcessEnvironment(environment);
    // With -e script(1) passes on the exit status of the host, which the check below needs; -q
    // drops its own messages, and /dev/null takes the recording. The inner quotes keep each path
    // one word for the shell.
    script.start(QStringLiteral("script"),
                 {QStringLiteral("-qec"),
                  QStringLiteral("'%1' init-db '%2' --demo --scale 40").arg(QUINTARA_HOST_FILE, onTerminal),
                  QStringLiteral("/dev/null")});
    ASSERT_TRUE(script.waitForFinished(300000));
    // On a pseudo-terminal standard output and standard error arrive in one stream, so the
    // progress and the result are both found here.
    const QString shown = QString::fromUtf8(script.readAllStandardOutput());
    EXPECT_EQ(script.exitCode(), 0) << shown.toStdString();
    // One line rewritten in place, ended before the result.
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("\\rdemo data: \\w[\\w ]*, \\d+ rows"))))
        << shown.toStdString();
    // A terminal turns a newline into carriage return and newline, so the carriage return is
    // allowed for. The break must come before "created", or the result would be written over the
    // progress line.
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("\\r?\\ncreated ")))) << shown.toStdString();

    // The same run into a pipe shows nothing but its result.
    const HostRun piped = host({"init-db", dir.filePath("piped.db"), "--demo", "--scale", "40"});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    // Progress goes to standard error, which must stay empty when it is a pipe; an empty text
    // equals a null QString.
    EXPECT_EQ(piped.err, QString());
}
