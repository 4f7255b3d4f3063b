/*
 * Feeds finished pages to sinks in the order begin, pages, end, and offers a sink that fans out to
 * several others and one that collects a job in memory.
 */
#include "matrix/PageSink.h"

namespace matrix {

void replay(const JobSettings& settings, const std::vector<Page>& pages, PageSink& sink)
{
    sink.begin(settings);
    for (const Page& page : pages)
        sink.page(page);
    sink.end();
}

void replay(const Job& job, PageSink& sink)
{
    replay(job.settings, job.pages, sink);
}

TeeSink::TeeSink(std::vector<std::unique_ptr<PageSink>> sinks) : sinks_(std::move(sinks)) {}

void TeeSink::begin(const JobSettings& settings)
{
    // An exception from one sink leaves the sinks after it uncalled.
    for (auto& sink : sinks_)
        sink->begin(settings);
}

void TeeSink::page(const Page& page)
{
    for (auto& sink : sinks_)
        sink->page(page);
}

void TeeSink::end()
{
    for (auto& sink : sinks_)
        sink->end();
}

JobRecorder::JobRecorder(Finished onFinished) : onFinished_(std::move(onFinished)) {}

void JobRecorder::begin(const JobSettings& settings)
{
    job_ = Job{settings, {}};
}

void JobRecorder::page(const Page& page)
{
    // Stores a copy, so the caller may clear and refill its page.
    job_.pages.push_back(page);
}

void JobRecorder::end()
{
    if (onFinished_)
        onFinished_(std::move(job_));
    // The job was moved from, so it is reset to a known empty state.
    job_ = Job{};
}

} // namespace matrix
