/*
 * Rewrites one status line on a stream while work goes on, and wraps matrix sinks so that the
 * pages passing through them drive that line. Reports arrive at show(), which keeps the newest
 * text and decides by two timers whether write() puts it out; finish() writes what was held back.
 * The callbacks and wrapped sinks refer to the ProgressLine without owning it, so it must outlive
 * them.
 */
#include "cli/Progress.h"

#include <unistd.h>

namespace hostcli {

bool standardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

ProgressLine::ProgressLine(QTextStream& err, bool enabled, Pace pace)
    : err_(err), enabled_(enabled), pace_(pace)
{
    sinceStart_.start();
}

ProgressLine::~ProgressLine()
{
    finish();
}

void ProgressLine::show(const QString& text)
{
    if (!enabled_)
        return;
    // Stored before the pace is checked, so finish() can still write a skipped state. With the
    // default pace, states at 300, 520, 560 and 640 ms are held, written, held and written.
    pending_ = text;
    if (sinceStart_.elapsed() < pace_.firstAfterMs)
        return;
    if (started_ && sinceWrite_.elapsed() < pace_.everyMs)
        return;
    write(text);
}

void ProgressLine::finish()
{
    // Makes a second call do nothing, as when the destructor follows an explicit finish().
    if (!started_)
        return;
    write(pending_);
    err_ << '\n';
    err_.flush();
    started_ = false;
    written_ = 0;
}

void ProgressLine::write(const QString& text)
{
    // A shorter text blanks out the rest of the previous one.
    err_ << '\r' << text;
    if (text.size() < written_)
        err_ << QString(written_ - text.size(), QLatin1Char(' '));
    err_.flush();
    // Keeps the widest text so far: after widths 20 and 15 it is still 20, so a text of 12 gets 8
    // blanks.
    written_ = std::max(written_, text.size());
    started_ = true;
    sinceWrite_.start();
}

void ProgressLine::page(const QString& what, int done, int total)
{
    if (total > 0)
        show(QStringLiteral("%1: page %2 of %3").arg(what).arg(done).arg(total));
    else
        show(QStringLiteral("%1: page %2").arg(what).arg(done));
}

std::function<void(int done, int total)> ProgressLine::pages(const QString& what)
{
    return [this, what](int done, int total) { page(what, done, total); };
}

namespace {

// Passes the pages on and counts them.
class CountingSink : public matrix::PageSink
{
  public:
    CountingSink(std::unique_ptr<matrix::PageSink> inner, std::function<void(int, int)> onPage)
        : inner_(std::move(inner)), onPage_(std::move(onPage))
    {
    }
    void begin(const matrix::JobSettings& settings) override { inner_->begin(settings); }
    void page(const matrix::Page& page) override
    {
        inner_->page(page);
        // Counted once the inner sink has taken the page, so one that throws is not reported. The
        // total is 0 because a sink learns of its pages one by one.
        onPage_(++pages_, 0);
    }
    void end() override { inner_->end(); }

  private:
    std::unique_ptr<matrix::PageSink> inner_;
    std::function<void(int, int)> onPage_;
    int pages_ = 0;
};

} // namespace

matrix::SinkFactory withPageProgress(matrix::SinkFactory factory, const QString& prefix,
                                     ProgressLine& progress)
{
    // Shared, because copies of a std::function would otherwise each number their jobs from 1.
    auto jobs = std::make_shared<int>(0);
    return [factory = std::move(factory), prefix, &progress,
            jobs](const matrix::JobSettings& settings) -> std::unique_ptr<matrix::PageSink> {
        std::unique_ptr<matrix::PageSink> sink = factory(settings);
        // A null sink is handed back unwrapped and uses up no job number.
        if (!sink)
            return sink;
        const QString name = QStringLiteral("%1-%2").arg(prefix).arg(++*jobs, 2, 10, QLatin1Char('0'));
        return std::make_unique<CountingSink>(std::move(sink), progress.pages(name));
    };
}

} // namespace hostcli
