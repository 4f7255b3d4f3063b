#pragma once
// The job as an ESC/P byte stream for Epson-compatible 9- and 24-pin printers.
//
// Job start:  ESC @ (initialise), ESC 2 or ESC 0 (line spacing 1/6" or 1/8"),
//             ESC C n (form length of n lines; set after the spacing, as the
//             printer measures it in the current spacing).
// Each row:   for each run of text on paper, left to right, ESC $ nL nH
//             (absolute position in 1/60" from the left margin: the run's
//             physical start, which for a placed text is its column less one
//             times the default pitch's width), the font changes since the
//             previous run, then its characters transliterated to ASCII; the
//             printer advances each by its own pitch. A run that begins
//             exactly where the previous one ended gets no ESC $: the head is
//             already there, and a rounded position could step back over the
//             last character. Runs never overlap, so nothing is struck twice.
//             Rows are separated by CR LF; trailing empty rows are not sent.
//             ESC $ is used rather than ESC \ (relative) because its unit is
//             1/60" on 9-pin, 24-pin and ESC/P 2 printers alike, where the
//             relative unit depends on the printer and its print quality.
// Page end:   CR FF (the printer goes to the next top of form).
// Fonts:      ESC P / ESC M / ESC g for 10, 12 and 15 cpi; SI condensed on
//             ESC P (17.14 cpi) or ESC M (20 cpi), DC2 cancels it; ESC W 1/0
//             double width; ESC E / ESC F bold; ESC 4 / ESC 5 italic;
//             ESC - 1/0 underline. Only changes are sent.
// Margins are not applied: the form is aligned on the printer's tractor.
// Copies are the printer output's job (the stream holds one copy).

#include "matrix/PageSink.h"

#include <QByteArray>

class QIODevice;

namespace matrix {

class EscpWriter : public PageSink
{
  public:
    // The device must be open for writing and outlive the writer.
    explicit EscpWriter(QIODevice* out);
    void begin(const JobSettings& settings) override;
    void page(const Page& page) override;
    void end() override;

  private:
    struct State
    {
        char base = 'P'; // ESC P, ESC M or ESC g
        bool condensed = false;
        bool expanded = false;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    void writeRow(const Page& page, int row);
    void switchTo(int fontSet);
    void flush();

    QIODevice* out_;
    JobSettings settings_;
    State state_;
    QByteArray buffer_;
};

} // namespace matrix
