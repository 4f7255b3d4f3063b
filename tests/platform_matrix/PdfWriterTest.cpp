/*
 * Saves captured jobs as PDF files and reads them back with the command line tools pdfinfo and
 * pdftotext, which must be installed. The first test looks at page count, paper size and text, the
 * next two at where words sit on the paper, and the last at a path that cannot be written.
 * Positions are in points, 72 to the inch, with a tolerance of 1.5.
 */
#include "JobCapture.h"

#include "matrix/FileOutput.h"
#include "matrix/PageRenderer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace matrix;
using matrix::test::captureJob;

namespace {
// Runs a program without a shell and returns its standard output. If it cannot start, takes over
// 30 seconds or exits with an error, the result is a text with its error output instead, so the
// check that uses it fails and shows the cause.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where pdftotext finds each word of a one-page PDF: xMin and xMax in points.
std::map<QString, std::pair<double, double>> wordBoxes(const QString& path)
{
    const QString bbox = run(QStringLiteral("pdftotext"), {"-bbox", path, "-"});
    // Relies on the attribute order xMin, yMin, xMax in the output of -bbox. The page element has
    // no such attributes and is passed over; xMin may be negative.
    static const QRegularExpression word(
        QStringLiteral("xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]+)<"));
    std::map<QString, std::pair<double, double>> boxes;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        auto m = it.next();
        // Keyed by the word itself: a word that occurs twice keeps only its last box, so test
        // texts must differ and hold no blanks.
        boxes[m.captured(3)] = {m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return boxes;
}
} // namespace

TEST(PdfWriter, PdfOpensAndShowsTheTextPageByPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    Job job = captureJob(66, 80, [](TRDprint& p) {
        p.ImpF(3, 25, QStringLiteral("Expedição - Romaneio: 17"), expandido);
        p.ImpF(12, 2, QStringLiteral("Carrg."), comp12);
        p.ImpF(13, 64, QStringLiteral("1.234,50"), comp17 | negrito);
        p.Novapagina();
        p.ImpF(63, 74, QStringLiteral("Pag: 2"), comp12 | sublinhado | italico);
    });
    saveJob(job, Format::Pdf, path);

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    // 80 columns of 1/10" and 66 rows of 1/6" plus 5 mm on each side.
    EXPECT_TRUE(info.contains(QStringLiteral("604 x 820 pts"))) << info.toStdString();

    // Expanded glyphs are drawn wide apart: compare with blanks collapsed.
    const QString page1 =
        run(QStringLiteral("pdftotext"), {"-f", "1", "-l", "1", "-layout", path, "-"}).simplified();
    EXPECT_TRUE(page1.contains(QStringLiteral("Expedição - Romaneio: 17"))) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("Carrg."))) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("1.234,50"))) << page1.toStdString();
    const QString page2 = run(QStringLiteral("pdftotext"), {"-f", "2", "-l", "2", path, "-"});
    EXPECT_TRUE(page2.contains(QStringLiteral("Pag: 2"))) << page2.toStdString();
    // A failed pdftotext would lack this word too, but the check above has then already reported
    // it.
    EXPECT_FALSE(page2.contains(QStringLiteral("Carrg.")));
}

TEST(PdfWriter, TextsSitAtTheirColumnsInTheirPitch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cols.pdf"));
    Job job = captureJob(2, 80, [](TRDprint& p) {
        p.ImpF(1, 11, QStringLiteral("AAAAAAAAAA"), normal); // 1" to 2"
        p.ImpF(2, 11, QStringLiteral("BBBBBBBBBB"), comp20); // 1" to 1.5"
    });
    // Margins are applied when the page is rendered, so they can still be changed on the captured
    // job. Without them column 1 starts at 0 and column 11 at 10/10", which is 72 points.
    job.settings.margins = TMargens{0, 0, 0, 0};
    saveJob(job, Format::Pdf, path);
    auto boxes = wordBoxes(path);
    // Must stop the test here: operator[] below would insert a missing word with a box of zeros.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes["AAAAAAAAAA"].first, 72, 1.5);
    EXPECT_NEAR(boxes["AAAAAAAAAA"].second, 144, 1.5);
    EXPECT_NEAR(boxes["BBBBBBBBBB"].first, 72, 1.5);
    // Ten characters at 20 to the inch take half an inch: 72 + 36 = 108.
    EXPECT_NEAR(boxes["BBBBBBBBBB"].second, 108, 1.5);
}

TEST(PdfWriter, CondensedTextsSideBySideAreDrawnWholeAndCoveredOnesNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sides.pdf"));
    Job job = captureJob(2, 80, [](TRDprint& p) {
        p.ImpF(1, 56, QStringLiteral("Total(Unidades)"), comp12); // 5.5" to 6.75"
        p.ImpF(1, 70, QStringLiteral("Total(Quilos)"), comp12);   // from 6.9"
        p.ImpF(2, 5, QStringLiteral("gone"), normal);
        p.ImpF(2, 3, QStringLiteral("WIDE"), expandido); // 0.2" to 1.0", over "gone"
    });
    job.settings.margins = TMargens{0, 0, 0, 0};
    saveJob(job, Format::Pdf, path);
    auto boxes = wordBoxes(path);
    std::vector<QString> words;
    for (const auto& [word, box] : boxes)
        words.push_back(word);
    // The map hands out its words sorted, hence this order rather than call order. "gone" covers
    // columns 5 to 8, inside columns 3 to 10 taken by "WIDE", and must be missing.
    EXPECT_EQ(words, (std::vector<QString>{"Total(Quilos)", "Total(Unidades)", "WIDE"}));
    EXPECT_NEAR(boxes["Total(Unidades)"].first, 396, 1.5);
    EXPECT_NEAR(boxes["Total(Unidades)"].second, 486, 1.5);
    EXPECT_NEAR(boxes["Total(Quilos)"].first, 496.8, 1.5);
    // The column fixes the start and the font's pitch the width: (70 - 1) / 10 = 6.9" plus 13 /
    // 12" ends at 574.8 points.
    EXPECT_NEAR(boxes["Total(Quilos)"].second, 574.8, 1.5);
    EXPECT_NEAR(boxes["WIDE"].first, 14.4, 1.5);
    EXPECT_NEAR(boxes["WIDE"].second, 72, 1.5);
}

TEST(PdfWriter, UnwritablePathRaises)
{
    Job job = matrix::test::blankJob(2, 2);
    EXPECT_THROW(saveJob(job, Format::Pdf, QStringLiteral("/nonexistent-dir/x.pdf")), PrintError);
}
