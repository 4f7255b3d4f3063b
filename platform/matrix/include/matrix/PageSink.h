#pragma once
// Where the pages of a job go. Every output (ESC/P, text, JSON, PDF, printer,
// preview) is a PageSink, so a job can stream page by page into any of them
// and a finished Job can be replayed into any of them.

#include "matrix/Job.h"
#include "rtl/Exception.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace matrix {

// Raised by outputs that fail: a file that cannot be written, a printer
// command that fails, a setting that cannot be honoured.
class PrintError : public rtl::Exception
{
  public:
    using rtl::Exception::Exception;
};

class PageSink
{
  public:
    virtual ~PageSink() = default;
    // Once, before the first page.
    virtual void begin(const JobSettings& settings) = 0;
    // Each finished page, in order. The page is only valid during the call.
    virtual void page(const Page& page) = 0;
    // Once, after the last page: flush, print, show.
    virtual void end() = 0;
};

// Runs a finished job through a sink: begin, every page, end.
void replay(const Job& job, PageSink& sink);
void replay(const JobSettings& settings, const std::vector<Page>& pages, PageSink& sink);

// Passes every call on to several sinks, in order (e.g. .txt, .escp and .json
// of one job in a single pass).
class TeeSink : public PageSink
{
  public:
    explicit TeeSink(std::vector<std::unique_ptr<PageSink>> sinks);
    void begin(const JobSettings& settings) override;
    void page(const Page& page) override;
    void end() override;

  private:
    std::vector<std::unique_ptr<PageSink>> sinks_;
};

// Keeps the whole job and hands it over at end(). This is how a job is
// captured: a test or a batch command installs a sink factory that returns a
// JobRecorder and receives the finished Job here.
class JobRecorder : public PageSink
{
  public:
    using Finished = std::function<void(Job&& job)>;
    explicit JobRecorder(Finished onFinished);
    void begin(const JobSettings& settings) override;
    void page(const Page& page) override;
    void end() override;

  private:
    Finished onFinished_;
    Job job_;
};

} // namespace matrix
