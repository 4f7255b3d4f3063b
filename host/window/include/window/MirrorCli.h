#pragma once
// The batch form of the mirror-invoice window:
//
//   quintara-host mirror PATH --layout corvel|baltessa|pelim|drumont|quesnel
//                 (--notes N,N,... | --from DATE --to DATE)
//                 [--preview] [--cancel-print-dialog] --out DIR
//
// --notes names values of SEQUENCIAL_NOTA_SAIDA; --from/--to (dd/mm/yyyy or
// YYYY-MM-DD) takes every note of the current company issued in the period. The host window is created as
// in the GUI, the notes are written as key-1 rows and the layout's export is
// called with the window's address. Each print job goes to DIR as
// matrix-NN.txt, .escp and .json; the messages and print dialogs the run
// showed go to DIR/messages.log. A period without notes and --notes naming a
// note that does not exist are refused before anything prints; a note with
// more item rows than the layout's form holds is warned of (stderr and the
// log) before the job is printed.

#include "cli/Options.h"
#include "cli/Progress.h"
#include "window/TF_Espelho_Nota_Saida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace hostwindow::mirror_cli {

struct MirrorRequest
{
    QString databasePath;
    QString layout;
    QList<double> notes;
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString outDir;
    bool preview = false;
    bool cancelPrintDialog = false;
};

// The options of the command, for the parser and the help text.
hostcli::OptionList mirrorOptionList();

// The request as the parser read it, without the database path; raises
// hostcli::UsageError for a bad option.
MirrorRequest mirrorRequestFrom(const QCommandLineParser& parser);

// Reads the arguments after "mirror" (the database path and the options).
// Bad arguments raise hostcli::UsageError with a message for the user.
MirrorRequest parseMirrorArgs(const QStringList& args);

// Runs the request on the database of alias "Data_Base" (the module must be
// synchronised with the host's connection). Returns 0 when the export ran
// without error, 1 otherwise (a refused selection, an export that stopped at a
// message and printed nothing, an --out that cannot be written included);
// errors and warnings are written to err.
// With progress, each page of a job is told to it.
int runMirror(const MirrorRequest& request, const ExportResolver& resolve, QTextStream& out, QTextStream& err,
              hostcli::ProgressLine* progress = nullptr);

// parseMirrorArgs and runMirror; bad arguments return 2.
int runMirror(const QStringList& args, const ExportResolver& resolve, QTextStream& out, QTextStream& err);

} // namespace hostwindow::mirror_cli
