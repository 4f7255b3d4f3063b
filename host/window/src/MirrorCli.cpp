/*
 * Prints mirror invoices without a person at the window. The options become a checked
 * MirrorRequest; runMirror then installs a scripted interaction that answers the dialogs and a
 * sink factory that turns print jobs into files, and only after that creates the window, prepares
 * the notes and calls the layout's export. Errors inside that part are kept as text, so that
 * messages.log is written first and the exit status is settled from the error, the job count and
 * the messages shown.
 */
#include "window/MirrorCli.h"

#include "cli/MessageLog.h"
#include "matrix/FileOutput.h"
#include "matrix/Routing.h"
#include "rtl/Exception.h"
#include "shared/CallError.h"
#include "ui/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <memory>
#include <vector>

namespace hostwindow::mirror_cli {

namespace {

using hostcli::UsageError;

// The window takes note keys as double, so the whole numbers read from the list are converted one
// by one: "7,12" becomes 7.0 and 12.0. A double holds whole numbers exactly up to 2^53.
QList<double> parseNotes(const QString& text)
{
    QList<double> notes;
    for (qlonglong note : hostcli::numberList(QStringLiteral("--notes"), text))
        notes << double(note);
    return notes;
}

// messages.log in the batch commands' one format (cli/MessageLog.h): the
// warnings said before printing, the print dialogs, the messages shown and
// the error that stopped the run.
void writeLog(const QString& path, const QStringList& warnings, const ui::ScriptedInteraction& interaction,
              const QString& error)
{
    using hostcli::kindName;
    using hostcli::logLine;
    // The lines are grouped by kind, not by time: a message shown before a print dialog still
    // stands after it in the log.
    QString log;
    for (const QString& warning : warnings)
        log += logLine(kindName(ui::mtWarning), warning);
    for (const ui::ShownPrintDialog& dialog : interaction.printDialogs())
        log += logLine(QStringLiteral("print-dialog"),
                       dialog.request.title + (dialog.choice.accepted ? QStringLiteral(" (ok)")
                                                                      : QStringLiteral(" (cancelled)")));
    for (const ui::ShownMessage& message : interaction.messages())
        log += logLine(kindName(message.kind), message.text);
    if (!error.isEmpty())
        log += logLine(kindName(ui::mtError), error);
    QFile file(path);
    // Truncate replaces the log of an earlier run in the same directory. The exception raised here
    // is caught in runMirror, which returns 1.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(log.toUtf8()) < 0)
        throw rtl::Exception(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

hostcli::OptionList mirrorOptionList()
{
    return {
        {QStringLiteral("layout"), QStringLiteral("the customer's layout"),
         TF_Espelho_Nota_Saida::Layouts().join(u'|')},
        {QStringLiteral("notes"),
         QStringLiteral("the notes to print (SEQUENCIAL_NOTA_SAIDA, comma-separated)"),
         QStringLiteral("LIST")},
        {QStringLiteral("from"),
         QStringLiteral("first day of the period whose notes print, dd/mm/yyyy or YYYY-MM-DD (with --to)"),
         QStringLiteral("DATE")},
        {QStringLiteral("to"),
         QStringLiteral("last day of the period, dd/mm/yyyy or YYYY-MM-DD (with --from)"),
         QStringLiteral("DATE")},
        {QStringLiteral("out"),
         QStringLiteral("where the job files and messages.log go (required; created when missing)"),
         QStringLiteral("DIR")},
        {QStringLiteral("preview"),
         QStringLiteral("the job as the print component's preview (no print dialog)")},
        {QStringLiteral("cancel-print-dialog"),
         QStringLiteral("cancel the print dialog instead of printing")},
    };
}

MirrorRequest mirrorRequestFrom(const QCommandLineParser& parser)
{
    using namespace hostcli;
    MirrorRequest request;
    // Lower case lets "Corvel" match the layout "corvel"; the error message below reads the parser
    // again to quote the value as the user typed it.
    request.layout = parser.value(QStringLiteral("layout")).toLower();
    if (parser.isSet(QStringLiteral("notes")))
        request.notes = parseNotes(parser.value(QStringLiteral("notes")));
    request.from = optionalValue(parser, QStringLiteral("from"), parseDate);
    request.to = optionalValue(parser, QStringLiteral("to"), parseDate);
    request.outDir = parser.value(QStringLiteral("out"));
    request.preview = parser.isSet(QStringLiteral("preview"));
    request.cancelPrintDialog = parser.isSet(QStringLiteral("cancel-print-dialog"));

    if (!TF_Espelho_Nota_Saida::Layouts().contains(request.layout))
        throw UsageError(QStringLiteral("--layout takes %1, not \"%2\"")
                             .arg(TF_Espelho_Nota_Saida::Layouts().join(QStringLiteral(", ")),
                                  parser.value(QStringLiteral("layout"))));
    if (request.outDir.isEmpty())
        throw UsageError(QStringLiteral("--out DIR is required"));
    const bool period = request.from || request.to;
    if (period && !(request.from && request.to))
        throw UsageError(QStringLiteral("--from and --to go together"));
    // True when both selections are given (true == true) or neither is (false == false). With
    // --notes alone, period is false and the right side true, so the request passes.
    if (period == !request.notes.isEmpty())
        throw UsageError(QStringLiteral("give either --notes or --from and --to"));
    // Both dates can be read here because a lone --from or --to was refused above. Equal dates
    // pass and select a single day.
    if (period && *request.from > *request.to)
        throw UsageError(QStringLiteral("--from comes after --to"));
    return request;
}

MirrorRequest parseMirrorArgs(const QStringList& args)
{
    QCommandLineParser parser;
    hostcli::parse(parser, mirrorOptionList(), args);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(positional.at(1)));
    MirrorRequest request = mirrorRequestFrom(parser);
    // value(0) is an empty string when no PATH was given; that raises no error here.
    request.databasePath = positional.value(0);
    return request;
}

int runMirror(const MirrorRequest& request, const ExportResolver& resolve, QTextStream& out, QTextStream& err,
              hostcli::ProgressLine* progress)
{
    // A missing resolver and a layout the resolver does not know both end as an empty function.
    // This is tested before the output directory is made, so such a run leaves nothing on disk.
    const MirrorExport exportFn = resolve ? resolve(request.layout) : MirrorExport();
    if (!exportFn) {
        err << "mirror: the module has no layout " << request.layout << '\n';
        return 1;
    }
    if (!QDir().mkpath(request.outDir)) {
        err << "mirror: cannot create " << request.outDir << '\n';
        return 1;
    }
    const QDir dir(request.outDir);

    ui::ScriptedInteraction interaction;
    interaction.setOutputDirectory(request.outDir);
    if (request.cancelPrintDialog)
        interaction.setDefaultPrintChoice(ui::PrintChoice::cancelled());
    // Must be in place before the window is created, so that whatever it asks or shows is answered
    // and recorded. The interaction itself is declared outside the try block because the log and
    // the exit status read it afterwards.
    ui::ScopedInteraction scoped(interaction);

    // The job files' factory counts into this variable, so it is declared before the scoped
    // factory and outlives it.
    int jobs = 0;
    matrix::SinkFactory factory = matrix::numberedJobFiles(dir.path(), QStringLiteral("matrix"), jobs);
    if (progress)
        factory = hostcli::withPageProgress(std::move(factory), QStringLiteral("matrix"), *progress);
    matrix::ScopedSinkFactory files(std::move(factory));

    QString error;
    QStringList warnings;
    try {
        TF_Espelho_Nota_Saida window;
        window.RDprint->OpcoesPreview().Preview = request.preview;
        QList<double> notes = request.notes;
        // Testing from alone is enough because mirrorRequestFrom lets through both dates or
        // neither; a request built by hand must keep to that. NotasListadas reads back what
        // ListaNotas has just listed, hence the order.
        if (request.from) {
            window.ListaNotas(*request.from, *request.to);
            notes = window.NotasListadas();
            if (notes.isEmpty())
                throw rtl::Exception(TF_Espelho_Nota_Saida::PeriodoSemNotas(*request.from, *request.to));
        }
        // Said before the job is printed: the clerk may still stop the printer.
        warnings = window.PreparaImpressao(notes, request.layout);
        for (const QString& warning : warnings)
            err << "mirror: warning: " << warning << '\n';
        err.flush();
        // Drops an error left by an earlier call, so that what takeCallError returns below belongs
        // to this export.
        modshared::clearCallError();
        window.ImprimeEspelho(notes, exportFn);
        // An export can report its error through this channel without throwing. It is kept as text
        // like a caught exception, and turns the exit status into 1 further down.
        if (const auto callError = modshared::takeCallError())
            error = *callError;
        out << "mirror: " << notes.size() << " nota(s), " << jobs << " trabalho(s) em " << request.outDir
            << '\n';
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Written before the error is looked at, so a failed run leaves its log too.
    try {
        writeLog(dir.filePath(QStringLiteral("messages.log")), warnings, interaction, error);
    } catch (const std::exception& e) {
        err << "mirror: " << e.what() << '\n';
        return 1;
    }
    if (!error.isEmpty()) {
        err << "mirror: " << error << '\n';
        return 1;
    }
    // The export stopped at a message and printed nothing: the message is the reason.
    if (jobs == 0 && !interaction.messages().empty()) {
        for (const ui::ShownMessage& message : interaction.messages())
            err << "mirror: " << hostcli::kindName(message.kind) << ": " << hostcli::oneLine(message.text)
                << '\n';
        return 1;
    }
    // A run with no jobs and no messages also ends here, as when the print dialog was cancelled
    // and nothing was said.
    return 0;
}

int runMirror(const QStringList& args, const ExportResolver& resolve, QTextStream& out, QTextStream& err)
{
    MirrorRequest request;
    try {
        request = parseMirrorArgs(args);
    } catch (const hostcli::UsageError& e) {
        err << "mirror: " << e.message() << '\n';
        // 2 marks bad arguments, apart from the 1 of a run that failed.
        return 2;
    }
    return runMirror(request, resolve, out, err);
}

} // namespace hostwindow::mirror_cli
