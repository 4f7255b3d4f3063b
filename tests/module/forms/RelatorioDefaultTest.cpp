// The base page report's header and footer where the layout puts them, on
// every page, and its logo loaded once and never worth a message.

#include "ReportFixture.h"

#include "forms/Preview.h"
#include "forms/ReportViewer.h"

#include "rtl/FormatSettings.h"
#include "ui/ScriptedInteraction.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using formstest::LinhasReport;

// Page box of an element's item on a page.
QRectF boxOn(const report::PageModel& model, const QString& element, int page)
{
    // Pages are 0-based here, and the first item of that element on the page is returned.
    for (const auto& found : model.find(element)) {
        if (found.page == page)
            return found.item->box;
    }
    // The failure is recorded but the test goes on, with an empty box that then fails the position
    // checks too.
    ADD_FAILURE() << "no " << element.toStdString() << " on page " << page;
    return {};
}

QString textOn(const report::PageModel& model, const QString& element, int page)
{
    for (const auto& found : model.find(element)) {
        if (found.page == page)
            return found.item->text;
    }
    // A missing item gives a marker text, not a failure, so the caller's comparison reports it.
    return QStringLiteral("<none>");
}

class RelatorioDefault : public ::testing::Test
{
  protected:
    void SetUp() override { rtl::FormatSettings::setCurrent(rtl::FormatSettings::brazilian()); }
};

TEST_F(RelatorioDefault, HeaderAndFooterSitWhereTheLayoutPutsThemOnEveryPage)
{
    // Sixty rows at 25 a page make 3 pages, so the last page checked below is not the first.
    LinhasReport report(60);
    // An empty logo frame prints nothing, so without a picture there would be no QRImage1 box to
    // measure.
    QImage logo(40, 12, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    report.QRImage1->setPicture(logo);
    const report::PageModel& model = report.generate();
    ASSERT_GE(model.pageCount(), 3);
    EXPECT_EQ(model.paperMm, QSizeF(210.0, 297.0));

    // Header band at the top margin (10 mm), footer band on the bottom margin:
    // 297 - 10 - 9.0 = 278.
    struct Expected
    {
        const char* element;
        double left, top, width;
    };
    // Positions are on the page, in millimetres: the top of the band plus the offset in it. In the
    // footer QRLabel2 sits 1.1 below 278, at 279.1, and QRShape2 starts 0.3 above it, at 277.7.
    const Expected expected[] = {
        {"QRImage1", 10.5, 10.5, 38.6},     {"QRLabel1", 159.5, 15.3, 40.5},
        {"QRShape1", 9.2, 23.0, 197.4},     {"QRShape2", 8.7, 277.7, 197.4},
        {"QRLabel2", 10.5, 279.1, 55.0},    {"QRLabel3", 122.4, 279.1, 14.8},
        {"QRSysData1", 138.1, 279.1, 33.0}, {"QRLabel4", 177.2, 279.1, 12.5},
        {"QRSysData2", 192.0, 279.1, 7.9},
    };
    for (int page : {0, model.pageCount() - 1}) {
        for (const Expected& e : expected) {
            SCOPED_TRACE(std::string(e.element) + " page " + std::to_string(page + 1));
            const QRectF box = boxOn(model, QString::fromLatin1(e.element), page);
            EXPECT_NEAR(box.left(), e.left, 1e-6);
            EXPECT_NEAR(box.top(), e.top, 1e-6);
            EXPECT_NEAR(box.width(), e.width, 1e-6);
        }
        // The model counts pages from 0 and the printed number from 1.
        EXPECT_EQ(textOn(model, QStringLiteral("QRSysData2"), page), QString::number(page + 1));
        // The fixture fixes the print time at 7 March 2026, and the Brazilian settings put the day
        // first, so the text is the same on every run.
        EXPECT_EQ(textOn(model, QStringLiteral("QRSysData1"), page), QStringLiteral("07/03/2026 14:05:09"));
    }
    EXPECT_NEAR(boxOn(model, QStringLiteral("QRImage1"), 0).height(), 12.4, 1e-6);
    EXPECT_EQ(textOn(model, QStringLiteral("QRLabel1"), 0), QStringLiteral("Relatório de Linhas"));
    EXPECT_EQ(textOn(model, QStringLiteral("QRLabel2"), 0), QStringLiteral("ORVIK - Sistemas Corporativos"));
    EXPECT_EQ(textOn(model, QStringLiteral("QRLabel3"), 0), QStringLiteral("Emissão:"));
    EXPECT_EQ(textOn(model, QStringLiteral("QRLabel4"), 0), QStringLiteral("Página:"));
    EXPECT_EQ(model.find(QStringLiteral("QRSysData2")).front().item->alignment, report::Alignment::Right);
    EXPECT_EQ(model.find(QStringLiteral("QRLabel1")).front().item->alignment, report::Alignment::Right);

    // The detail starts under the header band and stops above the footer band.
    for (const auto& found : model.find(QStringLiteral("QRDBText1"))) {
        // The header band is 14.8 mm high below the 10 mm margin, so no row may start above 24.8.
        EXPECT_GE(found.item->box.top(), 10.0 + 14.8);
        EXPECT_LE(found.item->box.bottom(), 278.0);
    }
}

TEST_F(RelatorioDefault, TitleIsTheDefaultUntilTheDerivedReportSetsIt)
{
    // The base report is used directly here, because LinhasReport sets a title of its own in its
    // constructor.
    forms::TF_Relatorio_Default base;
    EXPECT_EQ(base.QRLabel1->text(), QStringLiteral("Título do Relatório"));
    EXPECT_EQ(base.QRLabel1->font().family, QStringLiteral("Tahoma"));
    EXPECT_EQ(base.QRLabel1->font().pointSize, 14.0);
}

TEST_F(RelatorioDefault, WithoutDataNothingPrints)
{
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope(scripted);
    LinhasReport report(0);
    EXPECT_EQ(report.generate().pageCount(), 0);
    // The result tells whether the report was printed from the preview, so an empty report gives
    // false. Neither call may record a job or show a message.
    EXPECT_FALSE(report.Preview());
    report.Print(ui::PrintChoice::allPages());
    EXPECT_TRUE(scripted.jobs().empty());
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(RelatorioDefault, WithoutALogoTheFrameStaysEmptyAndNothingIsShown)
{
    // No database here: reading the logo fails, and that is never worth a message.
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope(scripted);
    LinhasReport report(3);
    EXPECT_FALSE(report.Preview()) << "not printed from the preview";
    // The preview still runs and is the one job; the missing logo does not stop it.
    ASSERT_EQ(scripted.jobs().size(), 1u);
    EXPECT_EQ(scripted.jobs()[0].title, QStringLiteral("Relatório de Linhas"));
    EXPECT_TRUE(scripted.messages().empty());
    EXPECT_TRUE(report.QRImage1->picture().isNull());
    EXPECT_EQ(report.pages().find(QStringLiteral("QRImage1")).size(), 0u) << "an empty frame prints nothing";
}

TEST_F(RelatorioDefault, PreviewOpensInThePreviewWindowMaximisedAtPageWidth)
{
    // The same window as the manifest report's, with its Portuguese tool bar,
    // never a generic print preview.
    ui::ScriptedInteraction scripted;
    ui::ScopedInteraction scope(scripted);
    LinhasReport report(60);
    bool shown = false;
    // This handler is set without a window name, so the kind of window is checked with a cast that
    // gives null for another class.
    scripted.onModal([&](QWidget& window) {
        auto* preview = qobject_cast<forms::TF_Preview*>(&window);
        ASSERT_NE(preview, nullptr) << window.metaObject()->className();
        shown = true;
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview->ppViewer1->ZoomSetting(), forms::TppZoomSetting::PageWidth);
        // The viewer must show the report's own page model, not a copy, hence the comparison of
        // addresses.
        EXPECT_EQ(preview->ppViewer1->pages(), &report.pages());
        EXPECT_EQ(preview->ppViewer1->PageCount(), report.pages().pageCount());
        EXPECT_EQ(preview->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
        // This call makes Preview() return true below and adds the second job.
        preview->B_ImprimeClick(); // prints from the preview
    });
    EXPECT_TRUE(report.Preview()) << "printed from the preview";
    // Proves that the handler ran to its checks; a failed ASSERT inside it only leaves the
    // handler.
    EXPECT_TRUE(shown);
    ASSERT_EQ(scripted.jobs().size(), 2u);
    EXPECT_EQ(scripted.jobs()[0].kind, ui::JobKind::Preview);
    EXPECT_EQ(scripted.jobs()[1].kind, ui::JobKind::Print);
    EXPECT_EQ(scripted.jobs()[1].title, QStringLiteral("Relatório de Linhas"));
}

TEST_F(RelatorioDefault, LogoIsLoadedOnceAndNotWhenDisabled)
{
    LinhasReport report(3);
    report.generate();
    // The tag marks that loading was tried, not that it worked: it is 1 although there is no
    // database to read a logo from.
    EXPECT_EQ(report.QRImage1->tag(), 1);
    // What the first run put in the frame stays for the later runs.
    QImage kept(20, 10, QImage::Format_RGB32);
    kept.fill(Qt::red);
    // A picture put in by hand shows whether the second run loads again, since a new load would
    // replace or clear it.
    report.QRImage1->setPicture(kept);
    const report::PageModel& again = report.generate();
    EXPECT_EQ(report.QRImage1->picture(), kept);
    // The logo belongs to the page header, so it appears once on each page.
    EXPECT_EQ(again.find(QStringLiteral("QRImage1")).size(), size_t(again.pageCount()));

    LinhasReport disabled(3);
    disabled.QRImage1->setVisible(false);
    disabled.generate();
    // A hidden frame is not even tried, so the tag stays 0.
    EXPECT_EQ(disabled.QRImage1->tag(), 0);
}

} // namespace
