#pragma once
// Progress of a long batch run on standard error: one line, rewritten in
// place ("\r") as the run goes on, and ended with a line feed when the run is
// over. Shown only when standard error is a terminal, so pipes, files and
// tests see nothing; the first line waits a moment, so a short run shows none.

#include "matrix/Routing.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <functional>

namespace hostcli {

// Whether the process's standard error is a terminal.
bool standardErrorIsTerminal();

class ProgressLine
{
  public:
    struct Pace
    {
        int firstAfterMs = 500; // nothing before: a short run shows no line
        int everyMs = 100;      // at most one rewrite per interval
    };

    // enabled false: the line prints nothing at all (err is not a terminal).
    ProgressLine(QTextStream& err, bool enabled, Pace pace);
    ProgressLine(QTextStream& err, bool enabled) : ProgressLine(err, enabled, Pace{}) {}
    // Ends the line when one was shown.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The run's state now, such as "report-01.pdf: page 12 of 300". Written
    // when the pace allows; the last state is written by finish().
    void show(const QString& text);
    // Writes the last state shown and a line feed, when a line was started.
    void finish();

    // "what: page N of TOTAL", or "what: page N" when TOTAL is not known (0).
    void page(const QString& what, int done, int total);
    // page() for each page a writer reports.
    std::function<void(int done, int total)> pages(const QString& what);

  private:
    void write(const QString& text);

    QTextStream& err_;
    bool enabled_;
    Pace pace_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceWrite_;
    QString pending_;
    qsizetype written_ = 0; // width of the line on the terminal
    bool started_ = false;
};

// The sinks of factory, each telling progress of every page it receives
// ("matrix-01: page 12"); the jobs are named by prefix and their number.
matrix::SinkFactory withPageProgress(matrix::SinkFactory factory, const QString& prefix,
                                     ProgressLine& progress);

} // namespace hostcli
