// Streaming a long matrix job to a file: 10,000 pages of 66 x 80 cells, every
// row full (half pica, half condensed), to ESC/P and to plain text.
// Reports pages and bytes per second, the process's peak resident memory and
// how much the resident memory grew between page 1,000 and page 10,000: with
// pages flushed as they are finished that growth stays near zero.
// The floor writes the same bytes to a file a page at a time, with nothing
// laid out: what any way of streaming the job has to pay.

#include "matrix/FileOutput.h"
#include "matrix/Routing.h"
#include "matrix/TRDprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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

// The bytes the job writes, made once outside the timing, written a page at a time.
void writeFloor(benchmark::State& state, matrix::Format format, const char* suffix)
{
    const QString path = QDir::temp().filePath(QStringLiteral("bench_matrix_floor.") + QLatin1String(suffix));
    QByteArray bytes;
    {
        matrix::ScopedSinkFactory toFile(
            [&](const matrix::JobSettings&) { return matrix::fileSink(format, path); });
        matrix::TRDprint rd;
        rd.setTamanhoQteLinhas(Rows);
        rd.setTamanhoQteColunas(80);
        rd.Abrir();
        const QString left = QStringLiteral("PICANHA BOVINA RESFRIADA - AÇOUGUE %1");
        const QString right = QStringLiteral("1.234,50 KG CX  MERCADO BOM PREÇO LTDA");
        for (int page = 1; page <= Pages; ++page) {
            for (int row = 1; row <= Rows; ++row) {
                rd.ImpF(row, 1, left.arg(row, 4), matrix::normal);
                rd.ImpF(row, 41, right, matrix::comp17);
            }
            if (page < Pages)
                rd.Novapagina();
        }
        rd.Fechar();
        QFile produced(path);
        produced.open(QIODevice::ReadOnly);
        bytes = produced.readAll();
    }
    const qsizetype perPage = bytes.size() / Pages + 1;
    for (auto _ : state) {
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qsizetype at = 0; at < bytes.size(); at += perPage)
            out.write(bytes.constData() + at, std::min(perPage, bytes.size() - at));
    }
    QFile::remove(path);
}

void BM_TenThousandPagesToEscpFloor(benchmark::State& state)
{
    writeFloor(state, matrix::Format::Escp, "escp");
}
void BM_TenThousandPagesToTextFloor(benchmark::State& state)
{
    writeFloor(state, matrix::Format::Text, "txt");
}

} // namespace

BENCHMARK(BM_TenThousandPagesToEscp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TenThousandPagesToText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TenThousandPagesToEscpFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TenThousandPagesToTextFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    bench::runWithRatios(argc, argv,
                         {{"BM_TenThousandPagesToEscp", "BM_TenThousandPagesToEscpFloor"},
                          {"BM_TenThousandPagesToText", "BM_TenThousandPagesToTextFloor"}});
    return 0;
}
