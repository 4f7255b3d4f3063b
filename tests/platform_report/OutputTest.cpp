/*
 * Checks what happens to a report after layout: writing PDF, JSON and PNG, painting with QPainter,
 * and sending it to the file, printer and screen devices. Most tests build a report, call
 * generate() and pass the page model to the output under test, then read the result back by
 * another route: text and fonts from the PDF, pixels from the image, a second model from the JSON.
 * Positions are in page millimetres and are converted to pixels by a factor k. The screen handler
 * and the interface language are shared by the whole process, so the tests that change them put
 * them back.
 */
#include "ReportFixtures.h"

#include "report/Render.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "rtl/Exception.h"
#include "rtl/Language.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

std::vector<OrderRow> sampleRows()
{
    std::vector<OrderRow> rows = plainRows(2, 30);
    // The empty line inside the note makes the text span separate paragraphs, and the PDF test
    // looks for the one on each side of it.
    rows[0].notes = "Observação longa\n\nsegunda linha";
    return rows;
}

// Returns what the program wrote to standard output, waiting at most 30 seconds. A program that
// cannot start gives an empty string, which the caller's check for a non-empty font list then
// catches.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(Output, PdfShowsTheTextsWithFontsEmbeddedOnce)
{
    QTemporaryDir dir;
    OrdersReport r(sampleRows());
    const PageModel& m = r.report.generate();
    ASSERT_GE(m.pageCount(), 2);
    const QString pdf = dir.filePath("orders.pdf");
    writePdf(m, pdf);

    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Relatório de Pedidos", "Cliente 01", "Cliente 02", "Item 2-30", "Observação longa",
          "segunda linha", "Resumo", "Peças", "130,500", "Fim do resumo", "Emissão:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The title belongs to every page, so it has to appear exactly once on each.
    EXPECT_EQ(text.count(QStringLiteral("Relatório de Pedidos")), m.pageCount());

    // One embedded font per face used (regular and bold), not one per page.
    const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    // pdffonts prints two heading lines, which are skipped above; without this check an empty list
    // would pass the loop below.
    ASSERT_FALSE(fonts.isEmpty());
    QStringList names;
    for (const QString& line : fonts) {
        names << line.section(' ', 0, 0);
        EXPECT_TRUE(line.contains(" yes ")) << line.toStdString(); // embedded
        EXPECT_TRUE(line.contains("Liberation")) << line.toStdString();
    }
    // The first column is the font's name. If a face were embedded twice, removing duplicates
    // would shorten the list.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), fonts.size());
    EXPECT_LE(fonts.size(), 3);

    // A page range.
    const QString part = dir.filePath("part.pdf");
    // Page numbers here start at 1 and both ends are included, so 2 to 2 is a single page.
    writePdf(m, part, 2, 2);
    const QString partText = pdfText(part);
    // The space at the end keeps Item 1-10 and its like from matching.
    EXPECT_FALSE(partText.contains("Item 1-1 "));
    EXPECT_EQ(partText.count(QStringLiteral("Relatório de Pedidos")), 1);
    EXPECT_THROW(writePdf(m, part, 5, 9), ReportError);
    EXPECT_THROW(writePdf(m, dir.filePath("missing/dir/x.pdf")), ReportError);
}

TEST(Output, JsonRoundTripIsStable)
{
    OrdersReport r(sampleRows());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    auto* img = r.report.pageHeader()->add<Image>("Logo");
    img->setGeometry(150, 1, 38, 12);
    img->setPicture(logo);
    auto* box = r.report.pageHeader()->add<Shape>("GreyBox");
    box->setGeometry(120, 1, 20, 10);
    box->setFillColor(QColor(215, 215, 215));
    // An invalid QColor stands for no colour, and this state has to survive the round trip too.
    box->setBorderColor(QColor());
    auto* check = r.report.pageHeader()->add<CheckBox>("Check");
    check->setGeometry(100, 1, 4, 4);
    check->setChecked(true);

    const PageModel& m = r.report.generate();
    const QByteArray once = m.toJsonBytes();
    const PageModel back = PageModel::fromJsonBytes(once);
    // Equal bytes alone would not reveal something that is never written to the JSON, so the
    // items, fonts and margins are also compared in memory below.
    EXPECT_EQ(back.toJsonBytes(), once);
    ASSERT_EQ(back.pageCount(), m.pageCount());
    EXPECT_EQ(back.pages[1].items, m.pages[1].items);
    EXPECT_EQ(back.fonts, m.fonts);
    EXPECT_EQ(back.marginsMm, QMarginsF(10, 10, 10, 10));
    EXPECT_EQ(back.images.size(), 1u); // the logo is stored once for every page
    EXPECT_TRUE(back.find("Check").at(0).item->checked);

    EXPECT_THROW(PageModel::fromJsonBytes("{\"pages\": 3}"), ReportError);
    EXPECT_THROW(PageModel::fromJsonBytes("not json"), ReportError);
    // Valid JSON, but the item refers to font 4 and there is no font list, so reading has to
    // refuse it instead of leaving a bad index for the painter.
    EXPECT_THROW(
        PageModel::fromJsonBytes(
            R"({"paper":[1,1],"pages":[{"items":[{"kind":"text","font":4,"box":[0,0,1,1],"bandBox":[0,0,1,1]}]}]})"),
        ReportError);
}

TEST(Output, PngShowsPixelsWhereTheModelPutThem)
{
    OrdersReport r(sampleRows());
    auto* box = r.report.pageHeader()->add<Shape>("Black");
    box->setGeometry(100, 0, 20, 10); // page mm 110..130 x 10..20
    box->setFillColor(Qt::black);
    const PageModel& m = r.report.generate();
    const QImage img = renderPage(m, 0, 96);
    EXPECT_NEAR(img.width(), 210 * 96 / 25.4, 1.0);
    // Pixels per millimetre, about 3.78. The point at 120, 15 mm is pixel 453, 56, well inside the
    // black box; 140 mm is 10 mm to the right of its edge.
    const double k = 96 / 25.4;
    EXPECT_EQ(QColor(img.pixel(int(120 * k), int(15 * k))), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(int(140 * k), int(15 * k))), QColor(Qt::white));
    // Text ink inside the title's box.
    const QRectF t = m.find("Title").at(0).item->box;
    int dark = 0;
    for (int y = int(t.top() * k); y < int(t.bottom() * k); ++y)
        for (int x = int(t.left() * k); x < int(t.right() * k); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
    // renderPage counts pages from 0, so pageCount() is the first index out of range.
    EXPECT_THROW(renderPage(m, m.pageCount()), ReportError);
}

TEST(Output, TextIsClippedToItsBoxAndNothingLeavesTheMargins)
{
    // One row of a manifest: a long campaign text in a narrow box before the
    // quantity, a right-aligned caption wider than its box at the left margin,
    // and a rule drawn past both margins.
    Report report;
    report.setMarginsMm(10, 10, 10, 10);
    // There is no pipeline, so the title band has to print without any data row.
    report.setNoDataBehavior(NoDataBehavior::PrintBands);
    Band* band = report.title();
    band->setHeight(20);
    const auto label = [&](const char* name, const QString& text, QRectF box, Alignment alignment) {
        auto* l = band->add<Label>(name);
        l->setGeometry(box.left(), box.top(), box.width(), box.height());
        l->setText(text);
        l->setFont({"Arial", 10, true});
        l->setAlignment(alignment);
    };
    label("Campanha", QStringLiteral("Campanha FIFO: 1 (Dt.Prod: 01/12/2026 a 31/12/2026)"), {20, 2, 25, 5},
          Alignment::Left);
    label("Quantidade", QStringLiteral("20"), {50, 2, 10, 5}, Alignment::Right);
    label("Ordem", QStringLiteral("Ordem Carregamento:"), {0, 10, 10, 5}, Alignment::Right);
    label("Centro", QStringLiteral("Centralizado além da caixa"), {80, 10, 10, 5}, Alignment::Center);
    // Drawn from -5 to 195 in the band, which is 5 to 205 on the page, so it passes the margins at
    // 10 and 200 by 5 mm on both sides.
    band->add<Line>("Regua")->setGeometry(-5, 18, 200, 0);
    const PageModel& m = report.generate();
    ASSERT_EQ(m.pageCount(), 1);

    const double k = 96 / 25.4;
    const QImage img = renderPage(m, 0, 96);
    // Counts the darkened pixels in a rectangle given in page millimetres, cut to the image so
    // that no pixel outside it is read. The limit of 200 also catches the grey of faint
    // anti-aliased edges.
    const auto inkIn = [&](const QRectF& mm) {
        int dark = 0;
        for (int y = std::max(0, int(mm.top() * k)); y < std::min(img.height(), int(mm.bottom() * k)); ++y)
            for (int x = std::max(0, int(mm.left() * k)); x < std::min(img.width(), int(mm.right() * k)); ++x)
                dark += qGray(img.pixel(x, y)) < 200;
        return dark;
    };
    const double px = 1 / k; // one pixel, for anti-aliased edges
    // Page millimetres: the band starts at the top margin, 10 mm.
    EXPECT_EQ(inkIn({0, 0, 10 - px, 297}), 0) << "left margin";
    EXPECT_EQ(inkIn({200 + px, 0, 10 - px, 297}), 0) << "right margin";
    // The campaign box ends at 10 + 20 + 25 = 55 mm and the quantity starts at 60, so the 5 mm
    // between them have to stay white, less one pixel at each side.
    EXPECT_EQ(inkIn({55 + px, 12, 5 - 2 * px, 5}), 0) << "between the campaign and the quantity";
    EXPECT_EQ(inkIn({60 + px, 20, 30 - 2 * px, 5}), 0) << "around the centred text";
    EXPECT_EQ(inkIn({100 + px, 20, 30, 5}), 0) << "around the centred text";
    // White gaps alone would also result if the texts were dropped, so each box must still hold
    // some ink.
    for (const char* element : {"Campanha", "Quantidade", "Ordem", "Centro"})
        EXPECT_GT(inkIn(m.find(element).at(0).item->box), 20) << element << " still prints inside its box";
    EXPECT_GT(inkIn({10, 28 - px, 190, 2 * px}), 100) << "the rule inside the margins";
}

TEST(Output, DevicesFileAndPrinterWithCopies)
{
    QTemporaryDir dir;
    OrdersReport r(sampleRows());
    EXPECT_THROW(r.report.setDevice(QStringLiteral("Plotter")), ReportError);

    // With the file device, the extension of the output name selects the format.
    r.report.setDevice(QStringLiteral("File"));
    r.report.setOutputFile(dir.filePath("out.json"));
    r.report.print();
    EXPECT_EQ(PageModel::fromJsonBytes([&] {
                  QFile f(dir.filePath("out.json"));
                  f.open(QIODevice::ReadOnly);
                  return f.readAll();
              }())
                  .pageCount(),
              r.report.pages().pageCount());
    r.report.setOutputFile(dir.filePath("out.png"));
    r.report.print();
    EXPECT_TRUE(QFile::exists(dir.filePath("out.png")));
    // An image holds one page, so the second page goes to a file of its own with -2 added to the
    // name.
    EXPECT_TRUE(QFile::exists(dir.filePath("out-2.png")));
    r.report.setOutputFile(dir.filePath("out.doc"));
    // The name was accepted when it was set; the unknown extension is reported when printing.
    EXPECT_THROW(r.report.print(), ReportError);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    r.report.setDevice(QStringLiteral("Printer"));
    r.report.setPrinter(&printer);
    r.report.setCopies(2);
    r.report.print();
    const QString text = pdfText(dir.filePath("printed.pdf"));
    // With two copies the title appears twice for each page of the report.
    EXPECT_EQ(text.count(QStringLiteral("Relatório de Pedidos")), 2 * r.report.pages().pageCount());

    // Nothing to print: no file at all.
    OrdersReport empty({});
    empty.report.setDevice(QStringLiteral("File"));
    empty.report.setOutputFile(dir.filePath("empty.pdf"));
    empty.report.print();
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf")));

    // The screen goes to whoever shows previews.
    int shown = 0;
    // The handler is static and serves every Report. It captures a local counter by reference, so
    // it has to be removed before the test ends.
    Report::setScreenHandler([&](Report& rep) {
        ++shown;
        EXPECT_GT(rep.generate().pageCount(), 0);
    });
    r.report.setDevice(Device::Screen);
    r.report.print();
    EXPECT_EQ(shown, 1);
    Report::setScreenHandler({});
    // Without a handler the screen device has nowhere to go, which is an error and not a silent
    // no-op.
    EXPECT_THROW(r.report.print(), ReportError);
}

TEST(Output, PaintPageScalesWithZoom)
{
    OrdersReport r(sampleRows());
    const PageModel& m = r.report.generate();
    QImage a(800, 1200, QImage::Format_RGB32), b(1600, 2400, QImage::Format_RGB32);
    for (QImage* img : {&a, &b}) {
        img->fill(Qt::white);
        // 3780 dots per metre is 96 dpi. Both images get the same value, so the factor passed to
        // paintPage is the one thing that sets the zoom.
        img->setDotsPerMeterX(3780);
        img->setDotsPerMeterY(3780);
    }
    {
        QPainter p(&a);
        paintPage(p, m, 0, 96 / 25.4);
    }
    {
        QPainter p(&b);
        paintPage(p, m, 0, 2 * 96 / 25.4);
    }
    // The header rule at 23 mm lands on the same relative row at both zooms.
    const int y1 = int(23 * 96 / 25.4), y2 = int(2 * 23 * 96 / 25.4);
    // Looks for a dark pixel up to 3 rows above or below the expected one, since rounding and line
    // width can shift the rule. The rows tried are around 86 in the first image and 173 in the
    // second.
    auto darkRow = [](const QImage& img, int around) {
        for (int y = around - 3; y <= around + 3; ++y)
            if (qGray(img.pixel(img.width() / 4, y)) < 128)
                return true;
        return false;
    };
    EXPECT_TRUE(darkRow(a, y1));
    EXPECT_TRUE(darkRow(b, y2));
}

// The errors a clerk can see are the runtime's exceptions, in the interface
// language the application property holds.
TEST(Output, ErrorsAreRuntimeExceptionsInTheInterfaceLanguage)
{
    struct Case
    {
        int language;
        const char* device;
        const char* file;
    } const cases[] = {
        {1, "Dispositivo de saída desconhecido \"Plotter\" (Screen, Printer ou File)",
         "Tipo de arquivo de saída desconhecido \"x.doc\" (pdf, png ou json)"},
        {2, "Dispositivo de salida desconocido \"Plotter\" (Screen, Printer o File)",
         "Tipo de archivo de salida desconocido \"x.doc\" (pdf, png o json)"},
        {3, "Unknown output device \"Plotter\" (Screen, Printer or File)",
         "Unknown output file type \"x.doc\" (pdf, png or json)"},
    };
    Report report;
    // The texts for 1, 2 and 3 are Portuguese, Spanish and English. The same report is used
    // throughout, so a message has to be built in the language set when the error occurs.
    for (const Case& c : cases) {
        rtl::setInterfaceLanguage(c.language);
        try {
            report.setDevice(QStringLiteral("Plotter"));
            // Reached only if setDevice returns normally. An exception of another type would pass
            // the catch below and fail the test as well.
            ADD_FAILURE() << "no error for an unknown device";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.device));
        }
        try {
            checkOutputFileType(QStringLiteral("x.doc"));
            ADD_FAILURE() << "no error for an unknown file type";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.file));
        }
    }
    // The language is process-wide, so later tests would see English messages without this.
    rtl::setInterfaceLanguage(1);
}
