/*
 * Follows a print job through TRDprint: settings, Abrir, texts and page breaks, Fechar. Outputs
 * are replaced by sinks that record or fail, installed by scoped objects that must live as long as
 * the job runs. The tests fix what a job contains, when pages leave, what happens on misuse or a
 * failing output, and when preview and progress handlers are called. A sink writes into variables
 * of its test, since the job owns the sink and the test cannot ask it afterwards.
 */
#include "JobCapture.h"

#include "matrix/PageSink.h"
#include "matrix/Routing.h"
#include "matrix/TRDprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace matrix;
using matrix::test::captureJob;

TEST(TRDprint, JobHoldsPagesWithTheirTextsInCallOrder)
{
    TRDprint rd;
    rd.setObjectName(QStringLiteral("RDprint"));
    Job job = captureJob(rd, [](TRDprint& p) {
        p.Imp(1, 1, QStringLiteral("one"));
        p.ImpF(2, 3, QStringLiteral("two"), comp17);
        // Rows and columns count from 1. A text at row 0 is dropped without an error and leaves no
        // placement, so page 1 ends up with two.
        p.Imp(0, 1, QStringLiteral("dropped"));
        p.Novapagina();
        p.ImpF(66, 78, QStringLiteral("three"), expandido);
    });
    EXPECT_EQ(job.settings.title, QStringLiteral("RDprint"));
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].number(), 1);
    EXPECT_EQ(job.pages[1].number(), 2);
    EXPECT_EQ(job.pages[0].rowText(1), QStringLiteral("one"));
    EXPECT_EQ(job.pages[0].rowText(2), QStringLiteral("  two"));
    // The "t" takes columns 78 and 79; the "h" would begin at 80 and end at 81.
    EXPECT_EQ(job.pages[0].cell(2, 3).fonte, comp17);
    // Expanded characters are two columns wide: only "t" ends on the line.
    EXPECT_EQ(job.pages[1].rowText(66), QString(77, QLatin1Char(' ')) + QStringLiteral("t"));
    // The cell holds the font with the default pitch added, while the placement checked below
    // keeps it as the caller gave it.
    EXPECT_EQ(job.pages[1].cell(66, 78).fonte, expandido | normal);

    ASSERT_EQ(job.pages[0].placements().size(), 2u);
    const Placement& imp = job.pages[0].placements()[0];
    EXPECT_EQ(imp.fonte, normal); // the default pitch's set
    const Placement& impF = job.pages[1].placements()[0];
    EXPECT_EQ(impF.page, 2);
    EXPECT_EQ(impF.row, 66);
    EXPECT_EQ(impF.column, 78);
    EXPECT_EQ(impF.fonte, expandido);
    EXPECT_EQ(impF.text, QStringLiteral("three"));
}

TEST(TRDprint, SettingsTakeEffectAtAbrir)
{
    TRDprint rd;
    rd.setTamanhoQteLinhas(72);
    rd.setTamanhoQteColunas(170);
    rd.setFonteTamanhoPadrao(FonteTamanho::S20cpp);
    rd.setTamanhoQteLPP(LinhasPorPolegada::Oito);
    rd.setNumerodeCopias(2);
    Job job = captureJob(rd, [](TRDprint& p) {
        // Setters are accepted while a job is open, but the job goes on with the values it took at
        // Abrir.
        p.setTamanhoQteLinhas(10); // too late for this job
        p.setFonteTamanhoPadrao(FonteTamanho::S10cpp);
        p.Imp(72, 170, QStringLiteral("x"));
    });
    EXPECT_EQ(job.settings.rows, 72);
    EXPECT_EQ(job.settings.columns, 170);
    EXPECT_EQ(job.settings.lpp, LinhasPorPolegada::Oito);
    EXPECT_EQ(job.settings.defaultPitch, FonteTamanho::S20cpp);
    EXPECT_EQ(job.settings.copies, 2);
    // The last cell of the grid exists and has the font of the old default pitch, so neither late
    // change reached the page.
    EXPECT_EQ(job.pages[0].cell(72, 170).fonte, comp20);
    EXPECT_EQ(rd.TamanhoQteLinhas(), 10); // and the next one gets it

    // The job's name: the title the caller gave, else the component's name.
    const auto fill = [](TRDprint& p) { p.Imp(1, 1, QStringLiteral("x")); };
    rd.setObjectName(QStringLiteral("RDprint1"));
    EXPECT_EQ(captureJob(rd, fill).settings.title, QStringLiteral("RDprint1"));
    rd.setTitulo(QStringLiteral("Romaneio 12 - Matricial"));
    EXPECT_EQ(captureJob(rd, fill).settings.title, QStringLiteral("Romaneio 12 - Matricial"));
}

TEST(TRDprint, MisuseRaisesAndBadSettingsAreRefused)
{
    // Calls in the wrong order raise std::logic_error, bad values raise PrintError. No job is open
    // yet, so placing text, turning the page and closing are all refused.
    TRDprint rd;
    EXPECT_THROW(rd.Imp(1, 1, QStringLiteral("x")), std::logic_error);
    EXPECT_THROW(rd.Novapagina(), std::logic_error);
    EXPECT_THROW(rd.Fechar(), std::logic_error);
    EXPECT_THROW(rd.setTamanhoQteLinhas(0), matrix::PrintError);
    EXPECT_THROW(rd.setTamanhoQteColunas(-1), matrix::PrintError);
    EXPECT_THROW(rd.setNumerodeCopias(0), matrix::PrintError);
    // A refused value leaves the setting as it was, here the default of 66 rows.
    EXPECT_EQ(rd.TamanhoQteLinhas(), 66);

    // Discards the job, so that opening and closing below reach no printer.
    ScopedSinkFactory capture([](const JobSettings&) { return std::make_unique<JobRecorder>([](Job&&) {}); });
    rd.Abrir();
    EXPECT_THROW(rd.Abrir(), std::logic_error);
    EXPECT_TRUE(rd.isOpen());
    rd.Fechar();
    EXPECT_FALSE(rd.isOpen());
}

// A sink that fails where asked and records what reached it.
class FailingSink : public PageSink
{
  public:
    // The list is held by reference and must outlive the sink.
    FailingSink(std::vector<int>& pages, bool failAtEnd) : pages_(pages), failAtEnd_(failAtEnd) {}
    void begin(const JobSettings&) override {}
    void page(const Page& page) override { pages_.push_back(page.number()); }
    void end() override
    {
        // Fails only at the end, after the last page has been recorded, so a test can tell a
        // delivered page from a finished job.
        if (failAtEnd_)
            throw PrintError("printer on fire");
    }

  private:
    std::vector<int>& pages_;
    bool failAtEnd_;
};

TEST(TRDprint, PagesStreamOutAsTheyAreFinishedAndAFailingOutputStillClosesTheJob)
{
    std::vector<int> delivered;
    ScopedSinkFactory failing(
        [&](const JobSettings&) { return std::make_unique<FailingSink>(delivered, true); });
    TRDprint rd;
    rd.Abrir();
    rd.Novapagina();
    rd.Novapagina();
    // Novapagina hands over the page it completes. After two calls pages 1 and 2 are out, and page
    // 3 is still being filled.
    EXPECT_EQ(delivered, (std::vector<int>{1, 2})); // not held back until Fechar
    EXPECT_EQ(rd.currentPage(), 3);
    // Fechar first delivers page 3, then the sink throws from end(). The error reaches the caller,
    // yet the job counts as closed.
    EXPECT_THROW(rd.Fechar(), PrintError);
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(rd.isOpen());
    rd.Abrir(); // a new job can start
    // Page numbers start again at 1 with the new job. That job is still open when the test ends;
    // delivered is declared before rd and so outlives it.
    EXPECT_EQ(rd.currentPage(), 1);
}

// Records which calls reached the output.
class CallLog : public PageSink
{
  public:
    explicit CallLog(std::vector<std::string>& calls) : calls_(calls) {}
    void begin(const JobSettings&) override { calls_.push_back("begin"); }
    void page(const Page& page) override { calls_.push_back("page " + std::to_string(page.number())); }
    void end() override { calls_.push_back("end"); }

  private:
    std::vector<std::string>& calls_;
};

TEST(TRDprint, AJobWithoutTextSendsNothing)
{
    using Calls = std::vector<std::string>;
    // Calling Novapagina counts as giving out a page even without text, so that job is sent with
    // both pages. Texts off the page count as no text: with 80 columns, column 81 is outside and
    // 80 is the last one inside.
    const struct
    {
        const char* name;
        std::function<void(TRDprint&)> fill;
        Calls expected;
    } cases[] = {
        {"nothing placed", [](TRDprint&) {}, {}},
        {"only texts outside the page",
         [](TRDprint& p) {
             p.Imp(0, 1, QStringLiteral("x"));
             p.Imp(1, 81, QStringLiteral("x"));
         },
         {}},
        {"one text", [](TRDprint& p) { p.Imp(66, 80, QStringLiteral("x")); }, {"begin", "page 1", "end"}},
        {"a blank page given out", [](TRDprint& p) { p.Novapagina(); }, {"begin", "page 1", "page 2", "end"}},
    };
    for (const auto& c : cases) {
        Calls calls;
        ScopedSinkFactory log([&](const JobSettings&) { return std::make_unique<CallLog>(calls); });
        TRDprint rd;
        rd.setTamanhoQteColunas(80);
        rd.Abrir();
        c.fill(rd);
        // Checked before Fechar: pages may have left already, but none ahead of "begin".
        EXPECT_TRUE(calls.empty() || calls.front() == "begin") << c.name;
        rd.Fechar();
        // The log only grows, so an empty one here means that even "begin" was held back until
        // there was something to send.
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_FALSE(rd.isOpen()) << c.name;
    }
    // Nor does a preview open for it.
    int shown = 0;
    // Counts how often a preview is asked for.
    ScopedPreviewHandler preview([&](const Job&) { ++shown; });
    TRDprint rd;
    rd.OpcoesPreview().Preview = true;
    rd.Abrir();
    rd.Fechar();
    EXPECT_EQ(shown, 0);
}

TEST(TRDprint, PreviewOnShowsTheWholeJobAtFechar)
{
    int shown = 0;
    // Runs inside Fechar with the complete job. ASSERT_EQ leaves only this lambda on failure, but
    // keeps pages[1] from being read when it is not there.
    ScopedPreviewHandler preview([&](const Job& job) {
        ++shown;
        EXPECT_TRUE(job.settings.preview);
        ASSERT_EQ(job.pages.size(), 2u);
        EXPECT_EQ(job.pages[1].rowText(1), QStringLiteral("b"));
    });
    // A factory may decline a job and leave it to the usual road.
    ScopedSinkFactory declines([](const JobSettings&) { return std::unique_ptr<PageSink>(); });
    TRDprint rd;
    rd.OpcoesPreview().Preview = true;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("a"));
    rd.Novapagina();
    rd.Imp(1, 1, QStringLiteral("b"));
    // Unlike pages sent to an output, a previewed job is held back: nothing is shown while it is
    // being filled, even after a page break.
    EXPECT_EQ(shown, 0);
    rd.Fechar();
    EXPECT_EQ(shown, 1);
}

TEST(TRDprint, ProgressIsReportedPerPageOnlyWhenAsked)
{
    // Pages done so far, and whether the job has finished.
    std::vector<std::pair<int, bool>> heard;
    ScopedProgressHandler progress([&](const Progress& p) { heard.emplace_back(p.pagesDone, p.finished); });
    TRDprint rd;
    captureJob(rd, [](TRDprint& p) { p.Novapagina(); });
    EXPECT_TRUE(heard.empty());
    rd.setMostrarProgresso(true);
    captureJob(rd, [](TRDprint& p) { p.Novapagina(); });
    // Novapagina completes page 1 and Fechar page 2, one report each; a last report repeats the
    // count of 2 with the finished mark.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {2, true}}));
}
