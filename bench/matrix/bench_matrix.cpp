// Streaming a long matrix job to a file: 10,000 pages of 66 x 80 cells, every
// row full (half pica, half condensed), to ESC/P and to plain text.
// Reports pages and bytes per second, the process's peak resident memory and
// how much the resident memory grew between page 1,000 and page 10,000: with
// pages flushed as they are finished that growth stays near zero.

#include "matrix/FileOutput.h"
#include "matrix/Routing.h"
#include "matrix/TRDprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr int Pages = 10000;
constexpr int Rows = 66;

// A field of /proc/self/status in kB (VmRSS now, VmHWM the peak).
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

void streamJob(benchmark::State& state, matrix::Format format, const char* suffix)
{
    const QString path = QDir::temp().filePath(QStringLiteral("bench_matrix.") + QLatin1String(suffix));
    const QString left = QStringLiteral("PICANHA BOVINA RESFRIADA - AÇOUGUE %1");
    const QString right = QStringLiteral("1.234,50 KG CX  MERCADO BOM PREÇO LTDA");
    matrix::ScopedSinkFactory toFile(
        [&](const matrix::JobSettings&) { return matrix::fileSink(format, path); });
    long growthKb = 0;
    for (auto _ : state) {
        matrix::TRDprint rd;
        rd.setTamanhoQteLinhas(Rows);
        rd.setTamanhoQteColunas(80);
        rd.Abrir();
        long rssAt1000 = 0;
        for (int page = 1; page <= Pages; ++page) {
            for (int row = 1; row <= Rows; ++row) {
                rd.ImpF(row, 1, left.arg(row, 4), matrix::normal);
                rd.ImpF(row, 41, right, matrix::comp17);
            }
            if (page == 1000)
                rssAt1000 = statusKb("VmRSS");
            if (page < Pages)
                rd.Novapagina();
        }
        rd.Fechar();
        growthKb = statusKb("VmRSS") - rssAt1000;
    }
    const double bytes = double(QFileInfo(path).size());
    state.counters["pages/s"] =
        benchmark::Counter(double(Pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["bytes/s"] = benchmark::Counter(bytes * state.iterations(), benchmark::Counter::kIsRate,
                                                   benchmark::Counter::kIs1024);
    state.counters["file_MB"] = bytes / (1024 * 1024);
    state.counters["peak_rss_MB"] = statusKb("VmHWM") / 1024.0;
    state.counters["rss_growth_1k_to_10k_pages_MB"] = growthKb / 1024.0;
    QFile::remove(path);
}

void BM_TenThousandPagesToEscp(benchmark::State& state)
{
    streamJob(state, matrix::Format::Escp, "escp");
}
void BM_TenThousandPagesToText(benchmark::State& state)
{
    streamJob(state, matrix::Format::Text, "txt");
}

} // namespace

BENCHMARK(BM_TenThousandPagesToEscp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TenThousandPagesToText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
