#include "matrix/EscpWriter.h"
#include "rtl/Language.h"

#include "matrix/Transliteration.h"

#include <QIODevice>

namespace matrix {

namespace {
constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;
constexpr char DC2 = 0x12;
constexpr int MaxFormLines = 127; // ESC C n takes 1 to 127
} // namespace

EscpWriter::EscpWriter(QIODevice* out) : out_(out) {}

void EscpWriter::begin(const JobSettings& settings)
{
    if (settings.rows > MaxFormLines)
        throw PrintError(QStringLiteral("ESC/P: a form of %1 lines is longer than the printer's %2")
                             .arg(settings.rows)
                             .arg(MaxFormLines));
    settings_ = settings;
    state_ = State{};
    buffer_.clear();
    buffer_.append(ESC).append('@');
    buffer_.append(ESC).append(settings.lpp == LinhasPorPolegada::Oito ? '0' : '2');
    buffer_.append(ESC).append('C').append(static_cast<char>(settings.rows));
    if (settings.characterTable != CharacterTable::Ascii) {
        // ESC ( t assigns the registered table (PC 850: 3 0, PC 860: 7 0) to
        // table 1, ESC t 1 selects it, ESC 6 makes 128 to 159 printable (Ç, é, ã...).
        const char registered = settings.characterTable == CharacterTable::Pc850 ? 3 : 7;
        buffer_.append(ESC)
            .append("(t")
            .append('\x03')
            .append('\x00')
            .append('\x01')
            .append(registered)
            .append('\x00');
        buffer_.append(ESC).append('t').append('\x01');
        buffer_.append(ESC).append('6');
    }
    flush();
}

void EscpWriter::page(const Page& page)
{
    const int last = page.lastUsedRow();
    for (int row = 1; row <= last; ++row) {
        if (row > 1)
            buffer_.append("\r\n");
        writeRow(page, row);
    }
    buffer_.append("\r\f");
    flush();
}

void EscpWriter::end()
{
    flush();
}

void EscpWriter::writeRow(const Page& page, int row)
{
    int head = -1; // where the previous run left the print head, in 1/120"
    for (const TextRun& run : page.runs(row)) {
        // A run that goes on exactly where the previous one ended needs no move.
        // Otherwise the absolute position in 1/60", the printer's unit for ESC $
        // (fixed on ESC/P printers, the default on ESC/P 2 ones after ESC @), to
        // the nearest: only condensed pica can start between two.
        if (run.x != head) {
            const int position = (run.x * 60 + UnitsPerInch / 2) / UnitsPerInch;
            buffer_.append(ESC).append('$');
            buffer_.append(static_cast<char>(position % 256)).append(static_cast<char>(position / 256));
        }
        switchTo(run.fonte);
        for (char32_t ch : page.chars(run))
            buffer_.append(printerByte(ch, settings_.characterTable));
        head = run.end();
    }
}

void EscpWriter::switchTo(int set)
{
    const int pitch = pitchBit(set);
    const char base = (pitch == comp12 || pitch == comp20) ? 'M' : pitch == comp15 ? 'g' : 'P';
    const bool condensed = pitch == comp17 || pitch == comp20;
    if (base != state_.base) {
        buffer_.append(ESC).append(base);
        state_.base = base;
    }
    if (condensed != state_.condensed) {
        buffer_.append(condensed ? SI : DC2);
        state_.condensed = condensed;
    }
    const bool expanded = set & expandido;
    if (expanded != state_.expanded) {
        buffer_.append(ESC).append('W').append(static_cast<char>(expanded ? 1 : 0));
        state_.expanded = expanded;
    }
    const bool bold = set & negrito;
    if (bold != state_.bold) {
        buffer_.append(ESC).append(bold ? 'E' : 'F');
        state_.bold = bold;
    }
    const bool italic = set & italico;
    if (italic != state_.italic) {
        buffer_.append(ESC).append(italic ? '4' : '5');
        state_.italic = italic;
    }
    const bool underline = set & sublinhado;
    if (underline != state_.underline) {
        buffer_.append(ESC).append('-').append(static_cast<char>(underline ? 1 : 0));
        state_.underline = underline;
    }
}

void EscpWriter::flush()
{
    if (buffer_.isEmpty())
        return;
    if (out_->write(buffer_) != buffer_.size())
        throw PrintError(rtl::traduz(QStringLiteral("ESC/P: não foi possível gravar a impressão: %1"),
                                     QStringLiteral("ESC/P: no se pudo grabar la impresión: %1"),
                                     QStringLiteral("ESC/P: cannot write the print stream: %1"))
                             .arg(out_->errorString()));
    buffer_.clear();
}

} // namespace matrix
