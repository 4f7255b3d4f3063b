// The batch driver of `quintara-host manifest` on the fixture: the real
// window opened as the export opens it, driven by its controls' names.

#include "ManifestFixture.h"

#include "loading_manifest/MatrixManifest.h"
#include "loading_manifest/TF_Rel_Expedicao.h"
#include "manifest/ManifestOptions.h"
#include "manifest/RunManifest.h"

#include "cli/Progress.h"

#include "frame/Lifecycle.h"
#include "report/PageModel.h"
#include "ui/Interaction.h"

#include <server/Schema.h>

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

// GoogleTest builds a new object for each test, so the temporary directory starts empty every
// time. Several run() calls inside one test share that directory, and a later run's files are read
// under the same names as the earlier ones.
class RunManifest : public ManifestFixture
{
  protected:
    // Returns the driver's exit code. Without a progress line the raw arguments go through
    // runManifest, which also covers the parsing; with one they are parsed here and handed to
    // runManifestOptions, which takes the progress pointer.
    int run(QStringList args, hostcli::ProgressLine* progress = nullptr)
    {
        // MANIFEST_TEST_OUT keeps the outputs for a look at them.
        const QString keep = qEnvironmentVariable("MANIFEST_TEST_OUT");
        // The output directory is added here, so a test lists just the options it is about, and a
        // usage error it provokes cannot come from a lacking --out.
        args << QStringLiteral("--out") << (keep.isEmpty() ? dir.path() : keep);
        // Cleared before the stream is attached, so that after a second run in the same test the
        // string holds that run's text alone.
        errors.clear();
        QTextStream err(&errors);
        // As the module's export: the window runs modally through the seam.
        const hostmanifest::ExRelExpedicao exRelExpedicao = [](bool) {
            // The window lives on the callback's stack. runModal has to return before it is
            // destroyed, so nothing may keep a pointer to it after the call.
            manifest::TF_Rel_Expedicao window;
            ui::Interaction::current().runModal(window);
        };
        if (!progress)
            return hostmanifest::runManifest(args, err, exRelExpedicao);
        return hostmanifest::runManifestOptions(hostmanifest::parseManifestOptions(args), err, exRelExpedicao,
                                                progress);
    }
    QString file(const char* name) const { return readText(dir.filePath(QString::fromLatin1(name))); }

    QTemporaryDir dir;
    QString errors;
};

TEST_F(RunManifest, MarkedManifestsArePreviewedIntoPdfAndPageModel)
{
    ASSERT_EQ(run({QStringLiteral("--mark"), QStringLiteral("7,9,12")}), 0) << errors.toStdString();
    EXPECT_EQ(file("messages.log"), QString());
    // Skipping empty parts drops the piece after a final line break, so the size counts the
    // heading plus the listed manifests: 6 means 1 + 5.
    const QStringList grid = file("grid.tsv").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(grid.size(), 6);
    EXPECT_EQ(grid[0],
              QStringLiteral("Data\tRomaneio\tRegião Venda\tObservação\tPedidos\tAgente\tCor\tMarcado"));
    EXPECT_TRUE(grid[1].startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                   QStringLiteral("\t17\t")));
    EXPECT_TRUE(grid[1].endsWith(QStringLiteral("\tblack\tnão")));
    EXPECT_TRUE(grid[3].endsWith(QStringLiteral("\twhite\tsim"))) << grid[3].toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("report-01.pdf"))));
    // The PDF is titled after what it prints (UTF-16 with its byte-order mark).
    QByteArray title("\xFE\xFF");
    // Each character becomes a zero high byte followed by its low byte, so 'R' is 00 52. This
    // holds only for characters up to U+00FF; a title with others would need their real high byte.
    // The search below runs over the raw file, so the title must stand there uncompressed.
    for (QChar c : QStringLiteral("Romaneios 12, 9, 7 - Carregamento"))
        title.append('\0').append(char(c.unicode()));
    QFile pdf(dir.filePath(QStringLiteral("report-01.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("/Title (" + title + ")"));
    const report::PageModel model = report::PageModel::fromJsonBytes(file("report-01.json").toUtf8());
    // The report runs upwards from 7 to 12 while the title runs downwards. Manifest 7 appears
    // twice because every printed instance of the control is collected, without removing
    // duplicates.
    EXPECT_EQ(
        textsOf(model, QStringLiteral("ppDBTextRomaneio")),
        (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("12")}));
    // Several manifests: the shipping summary follows.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("report-02.pdf"))));
}

// A printout's name lists the first ten manifests and counts the rest.
TEST(DocumentTitle, NamesTheManifestsAndCountsThosePastTen)
{
    // Builds the numbers downwards from count to 1, so for 3 the list is 3, 2, 1, and the title
    // must keep that order instead of sorting it.
    const auto title = [](int count) {
        QStringList numbers;
        for (int i = count; i >= 1; --i)
            numbers << QString::number(i);
        return manifest::tituloDocumento(numbers, QStringLiteral("Carregamento")).toStdString();
    };
    // One manifest takes the singular word, two or more the plural. Ten is the last count listed
    // in full; for 280 the names stop at 271 and the rest is 280 - 10 = 270.
    EXPECT_EQ(title(1), "Romaneio 1 - Carregamento");
    EXPECT_EQ(title(3), "Romaneios 3, 2, 1 - Carregamento");
    EXPECT_EQ(title(10), "Romaneios 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 - Carregamento");
    EXPECT_EQ(title(280),
              "Romaneios 280, 279, 278, 277, 276, 275, 274, 273, 272, 271 e mais 270 - Carregamento");
}

TEST_F(RunManifest, OnATerminalEachReportShowsItsLayoutThenItsPdfPages)
{
    QString shown;
    QTextStream line(&shown);
    {
        // The inner block ends the progress line's life before the stream is flushed and read, so
        // anything it writes when it is destroyed is part of the text checked below.
        hostcli::ProgressLine progress(line, true, {0, 0});
        ASSERT_EQ(run({QStringLiteral("--mark"), QStringLiteral("7,9,12")}, &progress), 0)
            << errors.toStdString();
    }
    line.flush();
    // The page count is read back from the run's own JSON, so the expected texts follow the
    // fixture when its reports grow or shrink.
    const auto pagesOf = [&](const char* json) {
        return report::PageModel::fromJsonBytes(file(json).toUtf8()).pageCount();
    };
    // Search position in the terminal text. Each state is looked for from where the previous one
    // was found, which turns a set of substrings into a check of their order.
    qsizetype at = 0;
    // In this order: the page report laid out and written, then the shipping summary.
    for (const auto& [name, json] :
         {std::pair{"report-01", "report-01.json"}, {"report-02", "report-02.json"}}) {
        const int pages = pagesOf(json);
        ASSERT_GT(pages, 0) << name;
        // Both %2 markers are replaced by one arg call, so a report of 3 pages expects "page 3 of
        // 3". The leading carriage return ties each state to the start of a redrawn line.
        for (const QString& state :
             {QStringLiteral("\r%1 layout: page 1").arg(QLatin1String(name)),
              QStringLiteral("\r%1 layout: page %2 of %2").arg(QLatin1String(name)).arg(pages),
              QStringLiteral("\r%1.pdf: page %2 of %2").arg(QLatin1String(name)).arg(pages)}) {
            const qsizetype found = shown.indexOf(state, at);
            ASSERT_GE(found, 0) << state.toStdString() << " in " << shown.toStdString();
            // The position stays on the match and does not move past it. With a one-page report,
            // "layout: page 1" is the beginning of "layout: page 1 of 1", and both may be found at
            // the same place.
            at = found;
        }
    }
    EXPECT_TRUE(shown.endsWith(u'\n'));
}

TEST_F(RunManifest, AnActionThatStoppedAtItsMessageFailsWithTheMessage)
{
    // With nothing marked the window only shows its message. The driver turns that into exit code
    // 1, logs the kind and the text separated by a tab, and repeats them on err.
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(file("messages.log"),
              QStringLiteral("information\tATENÇÃO: É necessário selecionar o(s) romaneio(s) !\n"));
    EXPECT_TRUE(errors.contains(
        QStringLiteral("manifest: information: ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")))
        << errors.toStdString();

    // The second run uses the same directory. Its message must stand at the very start of
    // messages.log, so a run replaces the log and does not append to it.
    EXPECT_EQ(run({QStringLiteral("--mark"), QStringLiteral("16")}), 1);
    EXPECT_TRUE(file("messages.log")
                    .startsWith(QStringLiteral("information\tO Peso Líquido do Produto \"Acém sem peso\"")));
    EXPECT_TRUE(errors.contains(QStringLiteral("O Peso Líquido do Produto \"Acém sem peso\"")))
        << errors.toStdString();
    // Covers both runs above, since they share the directory: a stop at a message leaves no PDF
    // behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("report-01.pdf"))));
}

TEST_F(RunManifest, CancelledPrintDialogPrintsNothingAndSaysNothing)
{
    // Cancelling the dialog is a choice and not a failure, so the code is 0, unlike the run that
    // stopped at a message. The empty log and the absent PDF show that the action really ended
    // there.
    EXPECT_EQ(run({QStringLiteral("--mark-all"), QStringLiteral("--action"), QStringLiteral("imprime"),
                   QStringLiteral("--cancel-print-dialog")}),
              0);
    EXPECT_EQ(file("messages.log"), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("report-01.pdf"))));
}

TEST_F(RunManifest, SealedFilterListsSealedManifestsInRed)
{
    // The filters have to take effect before the marking: a number that is not in the list ends
    // the run with 1, so exit code 0 shows that 13 was already listed.
    ASSERT_EQ(run({QStringLiteral("--nao-expedidos"), QStringLiteral("off"), QStringLiteral("--expedidos"),
                   QStringLiteral("on"), QStringLiteral("--mark"), QStringLiteral("13")}),
              0)
        << errors.toStdString();
    const QStringList grid = file("grid.tsv").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(grid.size(), 2);
    EXPECT_TRUE(grid[1].contains(QStringLiteral("\t13\t")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("report-01.json"))));
}

TEST_F(RunManifest, ErrorWindowGivesExitOne)
{
    // The printer hook is static and shared by all windows of the process. It must be set again
    // before the test ends, or later tests would run without it; the exit code is checked with
    // EXPECT, not ASSERT, so that the restoring line is reached even when the check fails.
    manifest::TF_Rel_Expedicao::setMatrixPrinter({});
    EXPECT_EQ(run({QStringLiteral("--mark"), QStringLiteral("7"), QStringLiteral("--action"),
                   QStringLiteral("matricial")}),
              1);
    manifest::TF_Rel_Expedicao::setMatrixPrinter(manifest::ImprimeMatricial);
    // A log line is the kind, a tab and the text. The check after this one takes everything behind
    // the first tab, trims the line break and expects the same text on err behind "manifest:
    // error: ".
    EXPECT_TRUE(file("messages.log").startsWith(QStringLiteral("error\t")))
        << file("messages.log").toStdString();
    // The reason is on err too, not only in the log.
    EXPECT_TRUE(errors.contains(QStringLiteral("manifest: error: ") +
                                file("messages.log").section(u'\t', 1).trimmed()))
        << errors.toStdString();
}

TEST_F(RunManifest, UsageErrorsGiveExitTwo)
{
    // Each entry is wrong in one way: an unknown option, a value other than on or off, a day that
    // February lacks, a range starting one day after its end, zero copies, an unknown action, two
    // ways of marking together, and a list with a non-number.
    const QStringList cases[] = {
        {QStringLiteral("--bogus"), QStringLiteral("x")},
        {QStringLiteral("--expedidos"), QStringLiteral("yes")},
        {QStringLiteral("--from"), QStringLiteral("31/02/2026")},
        {QStringLiteral("--from"), QStringLiteral("2026-12-15"), QStringLiteral("--to"),
         QStringLiteral("14/12/2026")},
        {QStringLiteral("--copies"), QStringLiteral("0")},
        {QStringLiteral("--action"), QStringLiteral("fax")},
        {QStringLiteral("--mark"), QStringLiteral("7"), QStringLiteral("--mark-all")},
        {QStringLiteral("--mark"), QStringLiteral("7,x")},
    };
    for (const QStringList& args : cases) {
        // Adds the arguments to any failure message, since all cases fail at the same source line.
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(run(args), 2);
        EXPECT_FALSE(errors.isEmpty());
    }
    // What the window does not list is a failure of the run, as a note that
    // does not exist is for the mirror command: the command line was right.
    const QStringList notListed[] = {
        {QStringLiteral("--mark"), QStringLiteral("999")},
        {QStringLiteral("--company"), QStringLiteral("3")},
    };
    for (const QStringList& args : notListed) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(run(args), 1);
        EXPECT_TRUE(errors.contains(QStringLiteral("is not in the"))) << errors.toStdString();
    }
    QString err;
    QTextStream stream(&err);
    // Calls the driver directly because run() would add --out. The callback is empty: the missing
    // option has to be reported without any window.
    EXPECT_EQ(hostmanifest::runManifest({}, stream, [](bool) {}), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("--out")));
}

TEST_F(RunManifest, CompanyAndDatesChooseTheList)
{
    // The same day serves as both ends, so the range must include its limits to find manifest 15.
    // It is computed from today because a fixed date would drift away from it.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    ASSERT_EQ(run({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), yesterday,
                   QStringLiteral("--to"), yesterday, QStringLiteral("--mark"), QStringLiteral("15")}),
              0)
        << errors.toStdString();
    const QStringList grid = file("grid.tsv").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(grid.size(), 2);
    EXPECT_TRUE(grid[1].contains(QStringLiteral("\t15\t")));

    // The second run replaces grid.tsv, so the size 2 is again the heading and one manifest, this
    // time of company 2.
    ASSERT_EQ(run({QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--mark-all")}), 0);
    EXPECT_EQ(file("grid.tsv").split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2);
}

// The demo company's manifests of today, all marked: every statement of the
// window and its report runs on the demo data without an error.
class DemoManifests : public ::testing::Test
{
  protected:
    // The order matters: schema and demo data first, then the company of the session, then the
    // handle, because DBSync needs a registered connection and the frame is started before it.
    void SetUp() override
    {
        connection = server::EmbeddedConnection::openInMemory(server::companySchema());
        // The demo is written as a database file is: without enforcing its foreign keys.
        sqlite3_exec(connection->handle(), "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
        server::generateDemo(connection->handle(), 1);
        connection->execute(QStringLiteral("BEGIN ORVIK.PKG_ORVIK.SET_EMPRESA(1); END;"), {});
        // Only a raw pointer is registered; the unique_ptr keeps the ownership. The connection
        // must therefore outlive the handle.
        handle = db::ConnectionHandles::registerConnection(connection.get());
        frame::LibraryStartup();
        frame::DBSync(handle);
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the frame goes before the handle it was given, and the handle
        // before the connection it points to.
        frame::LibExit();
        db::ConnectionHandles::release(handle);
        connection.reset();
    }

    std::unique_ptr<server::EmbeddedConnection> connection;
    db::ConnectionHandles::Handle handle = 0;
};

// The last 30 days as a clerk marks them: among them manifest 6, with the
// product without a net weight, and items sold by weight under restrictions.
TEST_F(DemoManifests, TheLastThirtyDaysPreviewWithTheirShippingSummary)
{
    QTemporaryDir dir;
    QString errors;
    QTextStream err(&errors);
    // Only the start of the range is given; the end is left to the window. The callback is
    // repeated here because this class does not derive from the fixture that has run().
    const int code = hostmanifest::runManifest(
        {QStringLiteral("--from"), QDate::currentDate().addDays(-30).toString(Qt::ISODate),
         QStringLiteral("--mark-all"), QStringLiteral("--out"), dir.path()},
        err, [](bool) {
            manifest::TF_Rel_Expedicao window;
            ui::Interaction::current().runModal(window);
        });
    // A product without a net weight can stop a run with a message, as manifest 16 does in the
    // fixture. Here the exit code 0 and the empty log require the preview to go through.
    ASSERT_EQ(code, 0) << errors.toStdString();
    EXPECT_EQ(readText(dir.filePath(QStringLiteral("messages.log"))), QString());
    const report::PageModel resumo =
        report::PageModel::fromJsonBytes(readText(dir.filePath(QStringLiteral("report-02.json"))).toUtf8());
    const QStringList produtos = textsOf(resumo, QStringLiteral("QRDBDescricaoProdutoCaixa"));
    EXPECT_TRUE(produtos.contains(QStringLiteral("PRODUTO SEM PESO CADASTRADO")));
    // No product has more kilograms restricted than it weighs.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The texts are printed numbers in Brazilian notation, so "1.234,50" has to be read as 1234.5.
    // A text that is not a number converts to 0.
    const QStringList pesos = textsOf(resumo, QStringLiteral("QRDBPesoCaixa"));
    const QStringList restritos = textsOf(resumo, QStringLiteral("QRDBQtdeQuilosRestricaoCaixa"));
    // The three lists are matched by index, one entry per product line. The sizes are asserted,
    // not merely expected, because the loop would otherwise read past the end of the shorter list.
    ASSERT_EQ(pesos.size(), produtos.size());
    ASSERT_EQ(restritos.size(), produtos.size());
    for (int i = 0; i < produtos.size(); ++i)
        EXPECT_LE(brasil.toDouble(restritos[i]), brasil.toDouble(pesos[i])) << produtos[i].toStdString();
}

TEST_F(DemoManifests, TodaysManifestsPreviewWithoutErrors)
{
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("MANIFEST_TEST_OUT");
    // Everything below reads from this path and not from dir, so the checks also hold when the
    // outputs are kept elsewhere.
    const QString out = keep.isEmpty() ? dir.path() : keep;
    QString errors;
    QTextStream err(&errors);
    // Both filters are on, so sealed and unsealed manifests are listed and marked together.
    const int code = hostmanifest::runManifest(
        {QStringLiteral("--mark-all"), QStringLiteral("--nao-expedidos"), QStringLiteral("on"),
         QStringLiteral("--expedidos"), QStringLiteral("on"), QStringLiteral("--out"), out},
        err, [](bool) {
            manifest::TF_Rel_Expedicao window;
            ui::Interaction::current().runModal(window);
        });
    ASSERT_EQ(code, 0) << errors.toStdString()
                       << readText(out + QStringLiteral("/messages.log")).toStdString();
    const report::PageModel model =
        report::PageModel::fromJsonBytes(readText(out + QStringLiteral("/report-01.json")).toUtf8());
    // A lower bound is enough: it proves a report of several pages without tying the test to the
    // exact size of the demo data.
    EXPECT_GT(model.pageCount(), 4);
    EXPECT_FALSE(model.find(QStringLiteral("ppLabelFechaProd")).empty()); // the demo's country is 5860
}
