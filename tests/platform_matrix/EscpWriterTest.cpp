#include "JobCapture.h"

#include "matrix/EscpWriter.h"
#include "matrix/TextWriter.h"
#include "matrix/Transliteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace matrix;
using matrix::test::captureJob;
using matrix::test::written;

namespace {
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}
} // namespace

// Expected bytes written out from the Epson ESC/P command reference.
TEST(EscpWriter, SmallPageByteByByte)
{
    Job job = captureJob(6, 20, [](TRDprint& p) {
        p.Imp(1, 3, QStringLiteral("AB"));
        p.ImpF(2, 1, QStringLiteral("X"), expandido | negrito);
        p.ImpF(2, 5, QStringLiteral("yz"), comp17);
        p.ImpF(4, 2, QStringLiteral("Ção"), comp12 | sublinhado | italico);
        p.Novapagina();
        p.ImpF(1, 11, QStringLiteral("w"), comp20);
        p.ImpF(1, 13, QStringLiteral("v"), comp15);
        p.Novapagina();
    });
    QByteArray expected;
    expected += bytes({0x1B, 0x40});    // ESC @ initialise
    expected += bytes({0x1B, 0x32});    // ESC 2: 1/6" line spacing
    expected += bytes({0x1B, 0x43, 6}); // ESC C 6: form of 6 lines
    // page 1, row 1: column 3 at 10 cpi is 2/10" = 12/60"
    expected += bytes({0x1B, 0x24, 12, 0}) + "AB";
    expected += "\r\n";
    // row 2: expanded bold X at the left edge, then condensed pica yz at 24/60"
    expected += bytes({0x1B, 0x24, 0, 0, 0x1B, 0x57, 1, 0x1B, 0x45}) + "X";
    expected += bytes({0x1B, 0x24, 24, 0, 0x0F, 0x1B, 0x57, 0, 0x1B, 0x46}) + "yz";
    expected += "\r\n\r\n"; // row 3 is empty
    // row 4: elite, condensed off, italic, underline; text transliterated
    expected += bytes({0x1B, 0x24, 6, 0, 0x1B, 0x4D, 0x12, 0x1B, 0x34, 0x1B, 0x2D, 1}) + "Cao";
    expected += "\r\f";
    // page 2: condensed elite (20 cpi) at 60/60", then 15 cpi at 72/60"
    expected += bytes({0x1B, 0x24, 60, 0, 0x0F, 0x1B, 0x35, 0x1B, 0x2D, 0}) + "w";
    expected += bytes({0x1B, 0x24, 72, 0, 0x1B, 0x67, 0x12}) + "v";
    expected += "\r\f";
    expected += "\r\f"; // page 3 is empty and still ejects
    EXPECT_EQ(written<EscpWriter>(job).toHex(' '), expected.toHex(' '));
}

// A printer set to PC 860 or PC 850: the stream selects the table after the
// form length and sends the accents in it; the default sends plain letters.
TEST(EscpWriter, ThePrintersCharacterTableIsSelectedAndItsAccentsSent)
{
    const struct
    {
        CharacterTable table;
        QByteArray selection; // after ESC C n
        QByteArray text;
    } cases[] = {
        {CharacterTable::Ascii, {}, "Sao Paulo"},
        // ESC ( t 3 0 1 7 0: table 1 is PC 860; ESC t 1 selects it; ESC 6: 128-159 printable
        {CharacterTable::Pc860, bytes({0x1B, 0x28, 0x74, 3, 0, 1, 7, 0, 0x1B, 0x74, 1, 0x1B, 0x36}),
         "S\x84o Paulo"},
        {CharacterTable::Pc850, bytes({0x1B, 0x28, 0x74, 3, 0, 1, 3, 0, 0x1B, 0x74, 1, 0x1B, 0x36}),
         "S\xC6o Paulo"},
    };
    for (const auto& c : cases) {
        Job job = captureJob(2, 20, [](TRDprint& p) { p.Imp(1, 1, QStringLiteral("São Paulo")); });
        job.settings.characterTable = c.table;
        QByteArray expected = bytes({0x1B, 0x40, 0x1B, 0x32, 0x1B, 0x43, 2});
        expected += c.selection;
        expected += bytes({0x1B, 0x24, 0, 0}) + c.text + "\r\f";
        EXPECT_EQ(written<EscpWriter>(job).toHex(' '), expected.toHex(' ')) << int(c.table);
    }
}

TEST(EscpWriter, EightLinesPerInchAndPositionsInTheDefaultPitch)
{
    struct Case
    {
        FonteTamanho pitch;
        int column;
        int position; // in 1/60"
    };
    const Case cases[] = {
        {FonteTamanho::S20cpp, 170, 507}, {FonteTamanho::S12cpp, 2, 5},  {FonteTamanho::S17cpp, 2, 4},
        {FonteTamanho::S17cpp, 3, 7},     {FonteTamanho::S05cpp, 2, 12}, {FonteTamanho::S15cpp, 81, 320},
    };
    for (const Case& c : cases) {
        Job job = captureJob(
            96, 175, [&](TRDprint& p) { p.ImpF(1, c.column, QStringLiteral("a"), normal); }, c.pitch,
            LinhasPorPolegada::Oito);
        const QByteArray stream = written<EscpWriter>(job);
        EXPECT_EQ(stream.left(7), bytes({0x1B, 0x40, 0x1B, 0x30, 0x1B, 0x43, 96}));
        EXPECT_EQ(stream.mid(7, 4), bytes({0x1B, 0x24, c.position % 256, c.position / 256})) << c.column;
    }
}

TEST(EscpWriter, FormsLongerThanThePrinterCanSetAreRefused)
{
    Job job = matrix::test::blankJob(128, 10);
    EXPECT_THROW(written<EscpWriter>(job), PrintError);
}

// A reader for the commands above, independent of the writer: it replays the
// stream on a grid of columns of the default pitch and gives the rows as text.
std::vector<QString> interpret(const QByteArray& s, double column60)
{
    std::vector<QString> rows(1);
    std::map<int, char> line;
    auto flushLine = [&] {
        QString text;
        for (auto [col, ch] : line) {
            while (text.size() <= col)
                text.append(QLatin1Char(' '));
            text[col] = QLatin1Char(ch);
        }
        rows.back() = text;
        line.clear();
    };
    double x = 0;
    int pitchCpi = 10;
    bool condensed = false, expanded = false;
    auto advance = [&] {
        double cpi = condensed ? (pitchCpi == 10 ? 120.0 / 7 : 20.0) : pitchCpi;
        return (expanded ? 2 : 1) * 60.0 / cpi;
    };
    double runStart = 0;
    int runIndex = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == 0x1B) {
            const char cmd = s[++i];
            switch (cmd) {
            case '@':
            case '0':
            case '2':
            case 'E':
            case 'F':
            case '4':
            case '5':
                break;
            case 'C':
            case '-':
                ++i;
                break;
            case 'W':
                expanded = s[++i] == 1;
                break;
            case 'P':
                pitchCpi = 10;
                break;
            case 'M':
                pitchCpi = 12;
                break;
            case 'g':
                pitchCpi = 15;
                break;
            case '$':
                x = uchar(s[i + 1]) + 256 * uchar(s[i + 2]);
                i += 2;
                runStart = x;
                runIndex = 0;
                break;
            default:
                ADD_FAILURE() << "unknown command ESC " << cmd;
                return rows;
            }
        } else if (c == 0x0F) {
            condensed = true;
        } else if (c == 0x12) {
            condensed = false;
        } else if (c == '\r') {
            x = 0;
        } else if (c == '\n') {
            flushLine();
            rows.emplace_back();
        } else if (c == '\f') {
            flushLine();
            rows.emplace_back(QStringLiteral("\f"));
            rows.emplace_back();
        } else {
            // One grid cell per character, from the run's start column.
            line[int(std::lround(runStart / column60)) + runIndex++] = c;
            x += advance();
        }
    }
    return rows;
}

TEST(EscpWriter, AnIndependentReaderSeesTheSameGridAsTheTextOutput)
{
    Job job = captureJob(66, 80, [](TRDprint& p) {
        for (int page = 0; page < 2; ++page) {
            p.ImpF(3, 25, QStringLiteral("Expedição - Romaneio: 17"), expandido);
            p.ImpF(4, 2, QStringLiteral("Empresa: AÇOUGUE SÃO JOÃO"), normal);
            p.ImpF(12, 2, QStringLiteral("Carrg."), comp12);
            p.ImpF(12, 10, QStringLiteral("Cliente Nome Fantasia"), comp12);
            p.ImpF(13, 64, QStringLiteral("1.234,50"), comp17);
            p.ImpF(13, 72, QStringLiteral("KG"), comp17 | negrito);
            p.ImpF(63, 74, QStringLiteral("Pag: 1"), comp12);
            if (page == 0)
                p.Novapagina();
        }
    });
    std::vector<QString> fromEscp = interpret(written<EscpWriter>(job), 6.0);
    // The reader ends each page at its last printed row; the text output has
    // every row. Compare page by page on the rows the printer got.
    QStringList text = QString::fromUtf8(written<TextWriter>(job)).split(QLatin1Char('\n'));
    ASSERT_GE(fromEscp.size(), 63u);
    for (int row = 0; row < 63; ++row)
        EXPECT_EQ(fromEscp[row], QString::fromLatin1(transliterate(text[row]))) << "row " << row + 1;
    EXPECT_EQ(fromEscp[63], QStringLiteral("\f"));
    for (int row = 0; row < 63; ++row)
        EXPECT_EQ(fromEscp[64 + row], QString::fromLatin1(transliterate(text[67 + row])))
            << "page 2 row " << row + 1;
}

// A second reader that follows the print head as the Epson reference
// describes it, in 1/120": ESC $ n moves to n/60" from the left margin, CR to
// the margin, and each character advances by its pitch (SI is ignored at
// 15 cpi). It gives every character struck, where and how wide.
struct Struck
{
    int page, row, x, width;
    char ch;
};

std::vector<Struck> struckOnPaper(const QByteArray& s)
{
    std::vector<Struck> out;
    int page = 1, row = 1, x = 0, cpi = 10;
    bool condensed = false, expanded = false;
    const auto width = [&] {
        int w = cpi == 12 ? 10 : cpi == 15 ? 8 : 12;
        if (condensed && cpi != 15)
            w = cpi == 10 ? 7 : 6;
        return expanded ? 2 * w : w;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == 0x1B) {
            switch (s[++i]) {
            case 'C':
            case '-':
                ++i;
                break;
            case 'W':
                expanded = s[++i] == 1;
                break;
            case 'P':
                cpi = 10;
                break;
            case 'M':
                cpi = 12;
                break;
            case 'g':
                cpi = 15;
                break;
            case '$':
                x = 2 * (uchar(s[i + 1]) + 256 * uchar(s[i + 2]));
                i += 2;
                break;
            default:
                break;
            }
        } else if (c == 0x0F || c == 0x12) {
            condensed = c == 0x0F;
        } else if (c == '\r') {
            x = 0;
        } else if (c == '\n') {
            ++row;
        } else if (c == '\f') {
            ++page;
            row = 1;
        } else {
            out.push_back({page, row, x, width(), c});
            x += width();
        }
    }
    return out;
}

// Characters struck side by side, gathered into the texts they form.
std::vector<std::pair<int, QString>> printedTexts(const std::vector<Struck>& struck, int page, int row)
{
    std::vector<std::pair<int, QString>> texts;
    int end = -1;
    for (const Struck& s : struck) {
        if (s.page != page || s.row != row)
            continue;
        if (s.x != end)
            texts.emplace_back(s.x, QString());
        texts.back().second += QLatin1Char(s.ch);
        end = s.x + s.width;
    }
    return texts;
}

TEST(EscpWriter, CondensedTextsSideBySideBothPrintWhole)
{
    Job job = captureJob(66, 80, [](TRDprint& p) {
        p.ImpF(17, 56, QStringLiteral("Total(Unidades)"), comp12);
        p.ImpF(17, 70, QStringLiteral("Total(Quilos)"), comp12);
    });
    const QByteArray stream = written<EscpWriter>(job);
    // Column 56 is 5.5" in: 330/60"; column 70 is 6.9": 414/60". The first
    // text takes 15/12" and ends at 6.75", before the second.
    QByteArray row17 = bytes({0x1B, 0x24, 330 % 256, 330 / 256, 0x1B, 0x4D}) + "Total(Unidades)";
    row17 += bytes({0x1B, 0x24, 414 % 256, 414 / 256}) + "Total(Quilos)";
    EXPECT_TRUE(stream.contains(QByteArray(16 * 2, 0).replace(QByteArray(2, 0), "\r\n") + row17 + "\r\f"))
        << stream.toHex(' ').toStdString();

    const auto texts = printedTexts(struckOnPaper(stream), 1, 17);
    const std::vector<std::pair<int, QString>> expected = {{660, QStringLiteral("Total(Unidades)")},
                                                           {828, QStringLiteral("Total(Quilos)")}};
    EXPECT_EQ(texts, expected);
}

TEST(EscpWriter, PaperShowsEveryRunOfThePageWhereItIsAndNothingTwice)
{
    const auto fill = [](TRDprint& p) {
        p.ImpF(1, 56, QStringLiteral("Total(Unidades)"), comp12);
        p.ImpF(1, 70, QStringLiteral("Total(Quilos)"), comp12);
        p.ImpF(2, 1, QStringLiteral("ABCDEFGHIJKLMNOP"), comp17);
        p.ImpF(2, 3, QStringLiteral("xy"), normal);
        p.ImpF(2, 20, QStringLiteral("wide"), expandido);
        p.ImpF(2, 22, QStringLiteral("n"), comp20 | negrito);
        p.ImpF(3, 2, QStringLiteral("a"), comp17);
        p.ImpF(3, 3, QStringLiteral("b"), comp17);
        p.ImpF(3, 4, QStringLiteral("cdefgh"), comp15 | sublinhado);
        p.ImpF(3, 5, QStringLiteral("Ç"), comp12);
        p.Imp(4, 10, QStringLiteral("12345"));
        p.Imp(4, 11, QStringLiteral("ab"));
    };
    for (FonteTamanho pitch :
         {FonteTamanho::S10cpp, FonteTamanho::S17cpp, FonteTamanho::S20cpp, FonteTamanho::S05cpp}) {
        Job job = captureJob(6, 80, fill, pitch);
        const std::vector<Struck> struck = struckOnPaper(written<EscpWriter>(job));
        const Page& page = job.pages.at(0);
        for (int row = 1; row <= 4; ++row) {
            std::vector<Struck> onRow;
            for (const Struck& s : struck)
                if (s.page == 1 && s.row == row)
                    onRow.push_back(s);
            size_t i = 0;
            for (const TextRun& run : page.runs(row)) {
                for (int k = 0; k < run.length; ++k, ++i) {
                    ASSERT_LT(i, onRow.size()) << "row " << row;
                    EXPECT_EQ(onRow[i].ch, transliterate(page.chars(run)[size_t(k)])) << "row " << row;
                    // Positions are sent in 1/60": within 1/120" of the page's.
                    EXPECT_NEAR(onRow[i].x, run.x + k * run.width, 1) << "row " << row << " char " << i;
                    EXPECT_EQ(onRow[i].width, run.width) << "row " << row << " char " << i;
                }
            }
            EXPECT_EQ(i, onRow.size()) << "row " << row;
            for (size_t j = 1; j < onRow.size(); ++j)
                EXPECT_GE(onRow[j].x, onRow[j - 1].x + onRow[j - 1].width)
                    << "row " << row << ": character " << j << " is struck over the one before";
        }
    }
}
