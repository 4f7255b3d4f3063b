// The progress line of long runs: written only to a terminal, paced, and
// rewritten in place.

#include "cli/Progress.h"

#include "matrix/Page.h"

#include <gtest/gtest.h>

namespace {

// The stream writes into the text beside it, so text is declared first and outlives it. Flush the
// stream before reading the text.
struct Line
{
    QString text;
    QTextStream stream{&text};
};

TEST(ProgressLine, RewritesOneLineInPlaceAndEndsIt)
{
    Line err;
    {
        // With both pace values at 0 nothing is held back, so each show writes.
        hostcli::ProgressLine progress(err.stream, true, {0, 0});
        progress.show(QStringLiteral("stock, 1200 rows"));
        progress.show(QStringLiteral("invoices"));
    } // ending the run ends the line
    err.stream.flush();
    // "invoices" has 8 characters and the line before it 16, so 8 blanks cover the rest of the old
    // text. The end writes the last state once more and then the line break.
    EXPECT_EQ(err.text, "\rstock, 1200 rows\rinvoices        \rinvoices        \n");
}

TEST(ProgressLine, ShowsNothingUnlessAskedAndLongEnough)
{
    // The first pace value delays the first line, the second spaces the later ones. The large
    // values don't run out during the test.
    const struct
    {
        const char* name;
        bool terminal;
        hostcli::ProgressLine::Pace pace;
        const char* expected;
    } cases[] = {
        {"not a terminal", false, {0, 0}, ""},
        {"a run shorter than the first delay", true, {3600000, 0}, ""},
        // One line at first, then nothing until the interval is over; the end writes the last state.
        {"paced", true, {0, 3600000}, "\rpage 1\rpage 50\n"},
    };
    for (const auto& c : cases) {
        // Declared before the progress line, which writes to this stream and must be destroyed
        // first.
        Line err;
        hostcli::ProgressLine progress(err.stream, c.terminal, c.pace);
        for (int page = 1; page <= 50; ++page)
            progress.show(QStringLiteral("page %1").arg(page));
        progress.finish();
        progress.finish(); // once only
        err.stream.flush();
        EXPECT_EQ(err.text, QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(ProgressLine, CountsThePagesOfEachMatrixJob)
{
    Line err;
    hostcli::ProgressLine progress(err.stream, true, {0, 0});
    int made = 0;
    // The wrapped factory still calls the inner one once for each job, which made counts. The
    // recorder's callback drops the finished job, as only the progress text matters here.
    matrix::SinkFactory counted = hostcli::withPageProgress(
        [&made](const matrix::JobSettings&) -> std::unique_ptr<matrix::PageSink> {
            ++made;
            return std::make_unique<matrix::JobRecorder>([](matrix::Job&&) {});
        },
        QStringLiteral("matrix"), progress);
    matrix::JobSettings settings;
    // The job number in the text goes up with each sink made, and the page count starts again at
    // 1.
    for (int job = 0; job < 2; ++job) {
        std::unique_ptr<matrix::PageSink> sink = counted(settings);
        sink->begin(settings);
        for (int page = 0; page < 3; ++page)
            sink->page(matrix::Page(settings.rows, settings.columns));
        sink->end();
    }
    progress.finish();
    err.stream.flush();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(err.text.startsWith("\rmatrix-01: page 1\rmatrix-01: page 2\rmatrix-01: page 3"))
        << err.text.toStdString();
    EXPECT_TRUE(err.text.endsWith("\rmatrix-02: page 3\n")) << err.text.toStdString();
}

} // namespace
