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
// Options:
//   --out DIR                        required; created when missing
//   --company N                      choose company N in the window's list
//   --from YYYY-MM-DD --to YYYY-MM-DD the date range (default: today)
//   --nao-expedidos on|off           "Não Expedidos" (default on)
//   --expedidos on|off               "Expedidos" (default off)
//   --resumo-linha on|off            "Imprimir Resumo por Linha de Produto"
//   --ordenar-codigo on|off          "Ordenar Resumo por Código Produto"
//   --preferencias-linha on|off      "Imprimir Preferências de Linha de Produto"
//   --obs-pedido on|off              "Imprimir Observações por Pedido"
//   --mark LIST | --mark-all         manifests to mark (SEQUENCIAL_ROMANEIO, comma-separated)
//   --action visualiza|imprime|matricial   the button to click (default visualiza)
//   --copies N                       copies chosen in the print dialog (default 1)
//   --cancel-print-dialog            cancel the print dialog instead
//
// Exit codes: 0 the action ran (also when it stopped at a message), 1 an error
// reached the error window or escaped the export, 2 a usage error (written to err).

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace hostmanifest {

// Opens the manifest window; modal true runs it modally through the
// interaction seam and returns when it is closed.
using ExRelExpedicao = std::function<void(bool modal)>;

int runManifest(const QStringList& args, QTextStream& err, const ExRelExpedicao& exRelExpedicao);

} // namespace hostmanifest
