#include "hostwindow/MirrorCli.h"

#include "matrix/FileOutput.h"
#include "matrix/Routing.h"
#include "modshared/CallError.h"
#include "rtl/Exception.h"
#include "ui/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <memory>
#include <vector>

namespace hostwindow::mirror_cli {

namespace {

QDate parseDate(const QString& text, const QString& option)
{
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        throw rtl::Exception(QStringLiteral("%1: data inválida \"%2\" (use dd/mm/aaaa)").arg(option, text));
    return date;
}

QList<double> parseNotes(const QString& text)
{
    QList<double> notes;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong value = part.trimmed().toLongLong(&ok);
        if (!ok || value <= 0)
            throw rtl::Exception(QStringLiteral("--notes: \"%1\" não é um número de nota").arg(part));
        notes << double(value);
    }
    if (notes.isEmpty())
        throw rtl::Exception(QStringLiteral("--notes: nenhuma nota informada"));
    return notes;
}

const char* kindName(ui::MsgDlgType kind)
{
    switch (kind) {
    case ui::mtWarning: return "warning";
    case ui::mtError: return "error";
    case ui::mtInformation: return "information";
    case ui::mtConfirmation: return "confirmation";
    case ui::mtCustom: break;
    }
    return "message";
}

void writeLog(const QString& path, const QStringList& warnings, const ui::ScriptedInteraction& interaction,
              const QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar %1").arg(path));
    QTextStream log(&file);
    for (const QString& warning : warnings)
        log << kindName(ui::mtWarning) << ": " << warning << '\n';
    for (const ui::ShownPrintDialog& dialog : interaction.printDialogs())
        log << "print dialog: " << dialog.request.title << (dialog.choice.accepted ? " (ok)" : " (cancelled)") << '\n';
    for (const ui::ShownMessage& message : interaction.messages())
        log << kindName(message.kind) << ": " << message.text << '\n';
    if (!error.isEmpty())
        log << "error: " << error << '\n';
}

} // namespace

MirrorRequest parseMirrorArgs(const QStringList& args)
{
    MirrorRequest request;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw rtl::Exception(QStringLiteral("%1: falta o valor").arg(arg));
            return args[++i];
        };
        if (arg == QLatin1String("--layout"))
            request.layout = value().toLower();
        else if (arg == QLatin1String("--notes"))
            request.notes = parseNotes(value());
        else if (arg == QLatin1String("--from"))
            request.from = parseDate(value(), arg);
        else if (arg == QLatin1String("--to"))
            request.to = parseDate(value(), arg);
        else if (arg == QLatin1String("--out"))
            request.outDir = value();
        else if (arg == QLatin1String("--preview"))
            request.preview = true;
        else if (arg == QLatin1String("--cancel-print-dialog"))
            request.cancelPrintDialog = true;
        else if (arg.startsWith(QLatin1String("--")))
            throw rtl::Exception(QStringLiteral("Opção desconhecida: %1").arg(arg));
        else if (request.databasePath.isEmpty())
            request.databasePath = arg;
        else
            throw rtl::Exception(QStringLiteral("Argumento a mais: %1").arg(arg));
    }
    if (!TF_Espelho_Nota_Saida::Layouts().contains(request.layout))
        throw rtl::Exception(QStringLiteral("--layout: use %1").arg(TF_Espelho_Nota_Saida::Layouts().join(u'|')));
    if (request.outDir.isEmpty())
        throw rtl::Exception(QStringLiteral("--out: falta a pasta de saída"));
    const bool period = request.from || request.to;
    if (period && !(request.from && request.to))
        throw rtl::Exception(QStringLiteral("--from e --to vão juntos"));
    if (period == !request.notes.isEmpty())
        throw rtl::Exception(QStringLiteral("Informe --notes ou --from/--to"));
    if (period && *request.from > *request.to)
        throw rtl::Exception(QStringLiteral("--from depois de --to"));
    return request;
}

int runMirror(const MirrorRequest& request, const ExportResolver& resolve, QTextStream& out, QTextStream& err)
{
    const MirrorExport exportFn = resolve ? resolve(request.layout) : MirrorExport();
    if (!exportFn) {
        err << "mirror: layout " << request.layout << " não disponível\n";
        return 1;
    }
    if (!QDir().mkpath(request.outDir)) {
        err << "mirror: não foi possível criar " << request.outDir << '\n';
        return 1;
    }
    const QDir dir(request.outDir);

    ui::ScriptedInteraction interaction;
    interaction.setOutputDirectory(request.outDir);
    if (request.cancelPrintDialog)
        interaction.setDefaultPrintChoice(ui::PrintChoice::cancelled());
    ui::ScopedInteraction scoped(interaction);

    int jobs = 0;
    matrix::ScopedSinkFactory files(matrix::numberedJobFiles(dir.path(), QStringLiteral("matrix"), jobs));

    QString error;
    QStringList warnings;
    try {
        TF_Espelho_Nota_Saida window;
        window.RDprint->OpcoesPreview().Preview = request.preview;
        QList<double> notes = request.notes;
        if (request.from) {
            window.ListaNotas(*request.from, *request.to);
            notes = window.NotasListadas();
            if (notes.isEmpty())
                throw rtl::Exception(QStringLiteral("Nenhuma nota da empresa emitida de %1 a %2.")
                                         .arg(request.from->toString(QStringLiteral("dd/MM/yyyy")),
                                              request.to->toString(QStringLiteral("dd/MM/yyyy"))));
        }
        // Said before the job is printed: the clerk may still stop the printer.
        warnings = window.PreparaImpressao(notes, request.layout);
        for (const QString& warning : warnings)
            err << "mirror: aviso: " << warning << '\n';
        err.flush();
        modshared::clearCallError();
        window.ImprimeEspelho(notes, exportFn);
        if (const auto callError = modshared::takeCallError())
            error = *callError;
        out << "mirror: " << notes.size() << " nota(s), " << jobs << " trabalho(s) em " << request.outDir << '\n';
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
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
    return 0;
}

int runMirror(const QStringList& args, const ExportResolver& resolve, QTextStream& out, QTextStream& err)
{
    MirrorRequest request;
    try {
        request = parseMirrorArgs(args);
    } catch (const rtl::Exception& e) {
        err << "mirror: " << e.message() << '\n';
        return 2;
    }
    return runMirror(request, resolve, out, err);
}

} // namespace hostwindow::mirror_cli
