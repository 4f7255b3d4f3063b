#pragma once
// `quintara-host manifest PATH [options]`: a scripted run of the module's real
// manifest window. The host has already created the QApplication, opened the
// database PATH as the session, written the hand-over rows, loaded the module
// and called DBSync; it passes the remaining options and the module's
// ex_rel_expedicao. This installs a scripted interaction, lets the export open
// the window modally, drives it by its controls' object names (filters,
// marks, one action) and writes what came out into --out:
//   messages.log   one line per message shown: kind, a tab, the text
//                  (line breaks as "\n"); the error window's text as "error"
//   grid.tsv       the manifest grid as listed after marking: its six columns,
//                  the text colour as drawn and whether the row is marked
//   report-NN.pdf  each report previewed or printed, in order, and
//   report-NN.json its page model (when the report is a page report)
//   matrix-NN.txt, matrix-NN.escp, matrix-NN.json
//                  each matrix print job (SpeedButton1) as text, as the ESC/P
//                  stream and as its placed texts, instead of the printer
//
// Options: manifestOptionList() in manifest/ManifestOptions.h (--out DIR,
// --company N, --from/--to dd/mm/yyyy or YYYY-MM-DD, the filters and option
// boxes on|off, --mark LIST | --mark-all, --action, --copies N,
// --cancel-print-dialog).
//
// Exit codes: 0 the action ran and printed or previewed; 1 it failed, with
// the reason on err: an error reached the error window or escaped the export,
// the action stopped at a message and printed nothing (the message), the
// window does not list the company or a manifest of --mark, --out cannot be
// written; 2 a usage error (written to err).

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace hostcli {
class ProgressLine;
}

namespace hostmanifest {

// Opens the manifest window; modal true runs it modally through the
// interaction seam and returns when it is closed.
using ExRelExpedicao = std::function<void(bool modal)>;

struct ManifestOptions;

// Parses args (options only; a usage error returns 2) and runs them.
int runManifest(const QStringList& args, QTextStream& err, const ExRelExpedicao& exRelExpedicao);

// Runs options already parsed and checked. With progress, each page of a page
// report laid out for its preview and each page written to a PDF or a matrix
// job's files is told to it.
int runManifestOptions(const ManifestOptions& options, QTextStream& err, const ExRelExpedicao& exRelExpedicao,
                       hostcli::ProgressLine* progress = nullptr);

} // namespace hostmanifest
