/*
 * Drives the preview dialog without showing it, through its buttons, page box and setters, and
 * judges it by page number, pixmap and window texts. It also draws a page straight onto an image
 * that stands for a printer's paper. The jobs come from threePages, whose middle page is blank.
 * Child widgets are found by object name, so those names are part of what the dialog must keep. A
 * QApplication has to exist before these tests run.
 */
#include "JobCapture.h"

#include "matrix/PageRenderer.h"
#include "matrix/PreviewDialog.h"
#include "matrix/Routing.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace matrix;
using matrix::test::captureJob;

namespace {
// Page 1 has text in its first row, page 2 none, page 3 text in its last row. The two calls of
// Novapagina in a row leave the blank page that the pixel counts rely on.
Job threePages()
{
    return captureJob(66, 80, [](TRDprint& p) {
        p.ImpF(1, 1, QStringLiteral("primeira"), expandido);
        p.Novapagina();
        p.Novapagina();
        p.Imp(66, 1, QStringLiteral("terceira"));
    });
}
} // namespace

TEST(PreviewDialog, PagesAreBrowsedAndZoomed)
{
    Job job = threePages();
    PreviewDialog dialog(job);
    EXPECT_EQ(dialog.pageCount(), 3);
    EXPECT_EQ(dialog.currentPage(), 1);
    const QSize normalSize = dialog.currentPixmap().size();
    EXPECT_EQ(normalSize, QSize(806, 1094)); // 604.35 x 820.35 points at 96 dpi

    // click() runs the connected slots before it returns, so the new page can be checked at once.
    dialog.findChild<QPushButton*>(QStringLiteral("nextPage"))->click();
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("page"))->value(), 2);
    dialog.findChild<QPushButton*>(QStringLiteral("lastPage"))->click();
    EXPECT_EQ(dialog.currentPage(), 3);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("nextPage"))->isEnabled());
    // A page number past the end leaves the dialog on the last page.
    dialog.setCurrentPage(99);
    EXPECT_EQ(dialog.currentPage(), 3);
    dialog.findChild<QSpinBox*>(QStringLiteral("page"))->setValue(1);
    EXPECT_EQ(dialog.currentPage(), 1);

    dialog.setZoom(2.0);
    // Both sides double: 806 to 1612 and 1094 to 2188.
    EXPECT_EQ(dialog.currentPixmap().size(), QSize(1612, 2188));
    // Something dark is drawn where the text is, nothing on an empty page.
    dialog.setZoom(1.0);
    const QImage first = dialog.currentPixmap().toImage();
    dialog.setCurrentPage(2);
    const QImage blank = dialog.currentPixmap().toImage();
    // Counts pixels darker than mid grey; the faint edges of smoothed glyphs are left out, and
    // each comparison adds 0 or 1.
    auto darkPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(darkPixels(first), 100);
    EXPECT_EQ(darkPixels(blank), 0);
}

TEST(PreviewDialog, PrintSendsTheJobAsAPrintJob)
{
    Job job = threePages();
    std::vector<JobSettings> printed;
    std::size_t pages = 0;
    // The factory takes the place of the real output for as long as capture lives, so the click
    // prints nothing. It notes the settings each job starts with, and the recorder hands over the
    // pages.
    ScopedSinkFactory capture([&](const JobSettings& settings) {
        printed.push_back(settings);
        return std::make_unique<JobRecorder>([&](Job&& j) { pages = j.pages.size(); });
    });
    PreviewDialog dialog(job);
    dialog.findChild<QPushButton*>(QStringLiteral("print"))->click();
    ASSERT_EQ(printed.size(), 1u);
    // The job sent from the preview must go to the output and not ask for a preview again.
    EXPECT_FALSE(printed[0].preview);
    EXPECT_EQ(pages, 3u);
}

TEST(PageRenderer, PageFillsAForeignDeviceOfItsPaperSize)
{
    Job job = threePages();
    const QSizeF mm = pageSizeMm(job.settings);
    // The paper is the character grid plus 5 mm on each side: 80 columns give 203.2 + 10 = 213.2
    // mm, 66 rows give 279.4 + 10 = 289.4 mm.
    EXPECT_NEAR(mm.width(), 80 * 2.54 + 10, 1e-9);
    EXPECT_NEAR(mm.height(), 66 * 25.4 / 6 + 10, 1e-9);
    // A device of that paper at 50 dpi: the text of row 1 lands near the top.
    QImage image(int(mm.width() / 25.4 * 50), int(mm.height() / 25.4 * 50), QImage::Format_RGB32);
    // Grey to begin with, so that white in the far corner shows that the renderer painted the
    // paper up to the edge.
    image.fill(Qt::gray);
    QPainter painter(&image);
    renderPageFillingDevice(painter, job.pages[0], job.settings);
    // Ends the painting before the pixels are read.
    painter.end();
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1),
              QColor(Qt::white).rgb()); // paper everywhere
    int darkTop = 0;
    // The image is 569 pixels high, so this scans the top 56. Row 1 falls well inside: it starts
    // after the margin of about 10 pixels and is about 8 high.
    for (int y = 0; y < image.height() / 10; ++y)
        for (int x = 0; x < image.width(); ++x)
            darkTop += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(darkTop, 20);
}

// The caption and buttons in the interface language (the application's
// "interfaceLanguage" property, as ui::setIdioma sets it); a job named after
// its component shows no name, a document's title does.
TEST(PreviewDialog, CaptionAndButtonsInTheInterfaceLanguageWithoutComponentNames)
{
    struct Case
    {
        int language;
        QString title;
        QString caption;
        QString print;
        QString close;
    };
    const Case cases[] = {
        {1, QStringLiteral("RDprint"), QStringLiteral("Visualização de impressão"),
         QStringLiteral("Imprimir"), QStringLiteral("Fechar")},
        {2, QStringLiteral("RDprint1"), QStringLiteral("Vista previa de impresión"),
         QStringLiteral("Imprimir"), QStringLiteral("Cerrar")},
        {3, QStringLiteral("RDprint"), QStringLiteral("Print preview"), QStringLiteral("Print"),
         QStringLiteral("Close")},
        {1, QStringLiteral("Romaneio 12 - Carregamento"),
         QStringLiteral("Visualização de impressão - Romaneio 12 - Carregamento"), QStringLiteral("Imprimir"),
         QStringLiteral("Fechar")},
    };
    for (const Case& c : cases) {
        // Set before the dialog is built, as its texts are read right after construction.
        qApp->setProperty("interfaceLanguage", c.language);
        Job job = threePages();
        job.settings.title = c.title;
        PreviewDialog dialog(job);
        EXPECT_EQ(dialog.windowTitle(), c.caption) << c.language;
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("print"))->text(), c.print) << c.language;
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("close"))->text(), c.close) << c.language;
    }
    // An invalid QVariant removes the property, so later tests do not inherit the language. The
    // loop uses EXPECT rather than ASSERT, which would return before this line.
    qApp->setProperty("interfaceLanguage", QVariant());
}
