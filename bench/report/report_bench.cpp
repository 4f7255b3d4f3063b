// Paginates a report of text rows and writes it as PDF, and draws the same
// items straight to QPdfWriter, each in a process of its own so peak memory is
// measured per run. Without arguments it runs 1,000 and 2,000 pages of both and
// prints time, peak memory and the ratios the engine is held to:
//   engine(2000) / engine(1000) within 10 % of 2,
//   peak memory growth below 100 KB per page,
//   engine time at most 1.5 x direct time.
//   a 10,000-page report to PDF below 200 MB of peak memory (its pages go
//   to a temporary file as they are made; shown beside the same run with
//   every page kept in memory and beside the direct drawing).
// With --pages N --mode engine|memory|direct it runs one case and prints
// "<processor seconds> <peak KB>".

#include "report/Pipeline.h"
#include "report/Render.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kRowsPerPage = 50; // 252 mm of body in 5 mm rows

QString rowText(int row, int column)
{
    switch (column) {
    case 0:
        return QString::number(100000 + row);
    case 1:
        return QStringLiteral("Produto de teste número %1").arg(row % 997);
    case 2:
        return QString::number((row % 89) * 12.5, 'f', 3).replace(u'.', u',');
    case 3:
        return QStringLiteral("KG");
    default:
        return QStringLiteral("Lote %1").arg(row % 31);
    }
}

// Rows made on demand so the data itself costs no memory.
class GeneratedRows : public report::Pipeline
{
  public:
    explicit GeneratedRows(int rows) : rows_(rows) {}
    bool isOpen() const override { return true; }
    int recordCount() const override { return rows_; }
    int position() const override { return pos_; }
    void moveTo(int row) override { pos_ = std::clamp(row, 0, rows_); }
    QVariant value(const QString& field) const override { return rowText(pos_, field.right(1).toInt()); }
    QStringList fieldNames() const override { return {"C0", "C1", "C2", "C3", "C4"}; }

  private:
    int rows_;
    int pos_ = 0;
};

struct Column
{
    double left, width;
    report::Alignment align;
};
const Column kColumns[] = {{0, 20, report::Alignment::Right},
                           {24, 80, report::Alignment::Left},
                           {106, 30, report::Alignment::Right},
                           {140, 10, report::Alignment::Left},
                           {154, 30, report::Alignment::Left}};

double runEngine(int pages, const QString& file)
{
    using namespace report;
    QElapsedTimer t;
    t.start();
    GeneratedRows rows(pages * kRowsPerPage);
    Report r;
    r.setPaperMm(210, 297);
    r.setMarginsMm(10, 10, 10, 10);
    r.setPipeline(&rows);
    r.pageHeader()->setHeight(15);
    auto* title = r.pageHeader()->add<Label>("Title");
    title->setGeometry(0, 2, 150, 7);
    title->setText(QStringLiteral("Relatório de desempenho"));
    title->setFont({"Arial", 14, true});
    r.pageHeader()->add<Line>("Rule")->setGeometry(0, 13, 190, 0);
    r.pageFooter()->setHeight(10);
    auto* page = r.pageFooter()->add<SystemValue>("Page");
    page->setGeometry(170, 2, 20, 5);
    page->setAlignment(Alignment::Right);
    r.detail()->setHeight(5);
    for (int c = 0; c < 5; ++c) {
        auto* t = r.detail()->add<DBText>(QStringLiteral("C%1").arg(c));
        t->setGeometry(kColumns[c].left, 0, kColumns[c].width, 5);
        t->setField(QStringLiteral("C%1").arg(c));
        t->setAlignment(kColumns[c].align);
        t->setFont({"Arial", 9});
    }
    const PageModel& m = r.generate();
    if (qEnvironmentVariableIsSet("REPORT_BENCH_SPLIT"))
        std::fprintf(stderr, "generate %.3f s\n", t.elapsed() / 1000.0);
    if (m.pageCount() != pages)
        std::fprintf(stderr, "expected %d pages, got %d\n", pages, m.pageCount());
    writePdf(m, file);
    return t.elapsed() / 1000.0;
}

// The same items, placed by hand and drawn straight to the PDF writer.
double runDirect(int pages, const QString& file)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    const double k = 1200 / 25.4;
    QFont titleFont("Arial");
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    QFont rowFont("Arial");
    rowFont.setPointSizeF(9);
    QFont footFont("Arial");
    footFont.setPointSizeF(10);
    const QFontMetricsF rowMetrics(rowFont, &writer), footMetrics(footFont, &writer),
        titleMetrics(titleFont, &writer);
    int row = 0;
    for (int pg = 0; pg < pages; ++pg) {
        if (pg)
            writer.newPage();
        p.setFont(titleFont);
        p.drawText(QPointF(10 * k, 12 * k + titleMetrics.ascent()),
                   QStringLiteral("Relatório de desempenho"));
        p.setPen(QPen(Qt::black, 0.75 / 72 * 25.4 * k));
        p.drawLine(QPointF(10 * k, 23 * k), QPointF(200 * k, 23 * k));
        p.setPen(Qt::black);
        p.setFont(rowFont);
        for (int i = 0; i < kRowsPerPage; ++i, ++row) {
            const double y = (25 + 5 * i) * k + rowMetrics.ascent();
            for (int c = 0; c < 5; ++c) {
                const QString s = rowText(row, c);
                double x = (10 + kColumns[c].left) * k;
                if (kColumns[c].align == report::Alignment::Right)
                    x += kColumns[c].width * k - rowMetrics.horizontalAdvance(s);
                p.drawText(QPointF(x, y), s);
            }
        }
        p.setFont(footFont);
        const QString num = QString::number(pg + 1);
        p.drawText(QPointF(200 * k - footMetrics.horizontalAdvance(num), 279 * k + footMetrics.ascent()),
                   num);
    }
    p.end();
    return t.elapsed() / 1000.0;
}

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Processor time of this process: the machine is shared, so wall time would
// measure the neighbours as much as the code.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Result
{
    double seconds;
    long kb;
};

Result runChild(const QString& self, int pages, const QString& mode)
{
    QProcess p;
    p.start(self, {"--pages", QString::number(pages), "--mode", mode});
    p.waitForFinished(-1);
    const QStringList parts = QString::fromLatin1(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (p.exitCode() != 0 || parts.size() < 2) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode), p.readAllStandardError().constData());
        return {0, 0};
    }
    return {parts[0].toDouble(), parts[1].toLong()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pagesAt = args.indexOf("--pages");
    const int modeAt = args.indexOf("--mode");
    if (pagesAt > 0 && modeAt > 0 && modeAt + 1 < args.size() && pagesAt + 1 < args.size()) {
        QTemporaryDir dir;
        const int pages = args[pagesAt + 1].toInt();
        const bool engine = args[modeAt + 1] != "direct";
        if (args[modeAt + 1] == "memory")
            report::PageStore::setMemoryPages(size_t(pages) + 1);
        const double cpuBefore = cpuSeconds();
        engine ? runEngine(pages, dir.filePath("out.pdf")) : runDirect(pages, dir.filePath("out.pdf"));
        std::printf("%.3f %ld\n", cpuSeconds() - cpuBefore, peakKb());
        return 0;
    }

    const QString self = app.applicationFilePath();
    // Side by side: each size runs engine and direct back to back, twice; the
    // best of the two runs counts.
    auto best = [&](int pages, const char* mode) {
        Result a = runChild(self, pages, mode), b = runChild(self, pages, mode);
        return Result{std::min(a.seconds, b.seconds), std::max(a.kb, b.kb)};
    };
    const Result e1 = best(1000, "engine"), d1 = best(1000, "direct");
    const Result e2 = best(2000, "engine"), d2 = best(2000, "direct");
    std::printf("pages  engine cpu s  engine peak MB  direct cpu s  direct peak MB\n");
    std::printf("1000   %12.2f  %14.1f  %12.2f  %14.1f\n", e1.seconds, e1.kb / 1024.0, d1.seconds,
                d1.kb / 1024.0);
    std::printf("2000   %12.2f  %14.1f  %12.2f  %14.1f\n", e2.seconds, e2.kb / 1024.0, d2.seconds,
                d2.kb / 1024.0);
    const Result e10 = runChild(self, 10000, "engine"), m10 = runChild(self, 10000, "memory"),
                 d10 = runChild(self, 10000, "direct");
    std::printf("10000  %12.2f  %14.1f  %12.2f  %14.1f\n", e10.seconds, e10.kb / 1024.0, d10.seconds,
                d10.kb / 1024.0);
    std::printf("10000 pages kept in memory: %.2f cpu s, %.1f MB peak\n", m10.seconds, m10.kb / 1024.0);
    const double growth = e1.seconds > 0 ? e2.seconds / e1.seconds : 0;
    const double kbPerPage = (e2.kb - e1.kb) / 1000.0;
    const double vsDirect = d2.seconds > 0 ? e2.seconds / d2.seconds : 0;
    std::printf("time 2000/1000 pages: %.2f (goal 1.8..2.2)\n", growth);
    std::printf("peak memory growth: %.1f KB per page (goal < 100)\n", kbPerPage);
    std::printf("engine / direct at 2000 pages: %.2f (goal <= 1.5)\n", vsDirect);
    const double peak10 = e10.kb / 1024.0;
    std::printf("peak memory at 10000 pages: %.1f MB, direct %.1f MB, ratio %.2f (goal < 200 MB)\n", peak10,
                d10.kb / 1024.0, d10.kb > 0 ? double(e10.kb) / d10.kb : 0);
    const bool ok =
        growth >= 1.8 && growth <= 2.2 && kbPerPage < 100 && vsDirect <= 1.5 && peak10 > 0 && peak10 < 200;
    // The figures against their floor (direct drawing of the same pages), for tools/bench.sh.
    const auto ratio = [](const char* figure, const Result& engine, const Result& direct, double goal) {
        const double r = direct.seconds > 0 ? engine.seconds / direct.seconds : 0;
        std::printf("RATIO %s %.0f ms cpu | floor direct drawing %.0f ms | ratio %.2f", figure,
                    engine.seconds * 1000, direct.seconds * 1000, r);
        if (goal > 0)
            std::printf(" | goal <= %.2g%s", goal, r <= goal ? "" : "  GOAL NOT MET");
        std::printf("\n");
    };
    ratio("report_1000_pages", e1, d1, 0);
    ratio("report_2000_pages", e2, d2, 1.5);
    ratio("report_10000_pages", e10, d10, 0);
    std::printf("%s\n", ok ? "all goals met" : "GOALS NOT MET");
    return ok ? 0 : 1;
}
