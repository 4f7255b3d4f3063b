#pragma once
// The printer a job goes to when it is not previewed: an installation setting.
//
// The setting is a text "KIND:NAME", read from the environment variable
// QUINTARA_MATRIX_PRINTER or, when that is unset, from the key "printer" of
// the settings file (QUINTARA_MATRIX_CONFIG, else
// <config dir>/quintara/matrix.conf, an INI file). Without either the job
// goes to the system's default printer through Qt.
//
//   raw:QUEUE      the ESC/P stream to a raw CUPS queue: lp -d QUEUE -o raw
//   device:PATH    the ESC/P stream written to a device file (/dev/usb/lp0)
//   qt:            graphic mode through Qt's printing, default printer
//   qt:NAME        graphic mode through Qt's printing, the printer NAME
//   pdf:PATH       graphic mode into a PDF file (a stand-in printer)
//
// The printer's character table is a setting of its own, read the same way:
// QUINTARA_MATRIX_CHARSET or the key "charset" of the settings file:
//   ascii          the default: accented letters printed as plain letters
//   pc850, pc860   the printer prints PC 850 (multilingual) or PC 860
//                  (Portuguese): the ESC/P stream selects the table and keeps
//                  the accents it has
//
// The ESC/P stream is spooled to a temporary file page by page and handed
// over at the end (copies: lp -n, or the file written that many times), so a
// long job holds one page in memory.

#include "matrix/PageSink.h"

#include <QString>

#include <memory>

namespace matrix {

struct PrinterTarget
{
    enum class Kind { RawQueue, Device, Graphic, Pdf };
    Kind kind = Kind::Graphic;
    QString name;           // queue, device path, Qt printer name (empty: default) or PDF path
    bool configured = true; // false: no setting was made, the system's default printer stands in
};

// Raises PrintError for a text that is not one of the forms above.
PrinterTarget parsePrinterTarget(const QString& setting);

PrinterTarget configuredPrinter();

// Raises PrintError for a text that is not ascii, pc850 or pc860.
CharacterTable parseCharacterTable(const QString& setting);
CharacterTable configuredCharacterTable();

std::unique_ptr<PageSink> makePrinterSink(const PrinterTarget& target);

// The language of the messages a user reads about the printer setting, as the
// session's LANGUAGE: 1 Portuguese (the default), 2 Spanish, 3 English.
void setMessageLanguage(int language);
int messageLanguage();

// What to set when no printer is configured and the system's default printer
// cannot print, in the message language.
QString noPrinterConfiguredMessage();

} // namespace matrix
