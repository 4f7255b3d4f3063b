#include "matrix/TRDprint.h"

#include "matrix/PrinterOutput.h"
#include "matrix/Routing.h"

#include <stdexcept>
#include <string>

namespace matrix {

// Rows are addressed up to 999; wider grids than 1000 columns have no printer.
constexpr int MaxRows = 999;
constexpr int MaxColumns = 1000;

TRDprint::TRDprint(QObject* parent) : QObject(parent) {}

TRDprint::~TRDprint() = default;

void TRDprint::setTamanhoQteLinhas(int rows)
{
    if (rows < 1 || rows > MaxRows)
        throw PrintError("TamanhoQteLinhas must be 1 to 999, not " + std::to_string(rows));
    settings_.rows = rows;
}

void TRDprint::setTamanhoQteColunas(int columns)
{
    if (columns < 1 || columns > MaxColumns)
        throw PrintError("TamanhoQteColunas must be 1 to 1000, not " + std::to_string(columns));
    settings_.columns = columns;
}

void TRDprint::setNumerodeCopias(int copies)
{
    if (copies < 1)
        throw PrintError("NumerodeCopias must be at least 1, not " + std::to_string(copies));
    settings_.copies = copies;
}

void TRDprint::requireOpen(const char* operation) const
{
    if (!sink_)
        throw std::logic_error(std::string(operation) + ": no print job is open");
}

void TRDprint::Abrir()
{
    if (sink_)
        throw std::logic_error("Abrir: a print job is already open");
    JobSettings settings = settings_;
    settings.title = titulo_.isEmpty() ? objectName() : titulo_;
    settings.preview = opcoesPreview_.Preview;
    settings.characterTable = configuredCharacterTable();
    auto sink = routeJob(settings);
    jobSettings_ = settings;
    page_.emplace(settings.rows, settings.columns, settings.defaultPitch);
    sink_ = std::move(sink);
    outputBegun_ = false;
    textPlaced_ = false;
}

// The output starts with the first page that goes out, never earlier: until
// then the job may still end without a trace.
void TRDprint::beginOutput(PageSink& sink)
{
    if (outputBegun_)
        return;
    outputBegun_ = true;
    sink.begin(jobSettings_);
}

void TRDprint::Imp(int linha, int coluna, const QString& texto, unsigned int cor)
{
    requireOpen("Imp");
    ImpF(linha, coluna, texto, fontSetOf(jobSettings_.defaultPitch), cor);
}

void TRDprint::ImpF(int linha, int coluna, const QString& texto, int fonte, unsigned int /*cor*/)
{
    requireOpen("ImpF");
    if (page_->place(linha, coluna, texto, effectiveFontSet(fonte, jobSettings_.defaultPitch))) {
        page_->record(Placement{page_->number(), linha, coluna, fonte, texto});
        textPlaced_ = true;
    }
}

void TRDprint::deliverCurrentPage()
{
    beginOutput(*sink_);
    sink_->page(*page_);
    if (jobSettings_.showProgress)
        reportProgress(Progress{jobSettings_.title, page_->number(), false});
}

void TRDprint::Novapagina()
{
    requireOpen("Novapagina");
    deliverCurrentPage();
    int next = page_->number() + 1;
    page_->clear();
    page_->setNumber(next);
}

void TRDprint::Fechar()
{
    requireOpen("Fechar");
    // Close first: whatever the output raises, the next Abrir starts afresh.
    std::unique_ptr<PageSink> sink = std::move(sink_);
    std::optional<Page> last = std::move(page_);
    page_.reset();
    // Nothing was written and nothing went out: a blank form is not fed.
    if (!outputBegun_ && !textPlaced_)
        return;
    const int pages = last->number();
    // A progress window must hear of the end even when the output fails.
    struct EndOfJob
    {
        const JobSettings& settings;
        int pages;
        ~EndOfJob()
        {
            if (!settings.showProgress)
                return;
            try {
                reportProgress(Progress{settings.title, pages, true});
            } catch (...) {
            }
        }
    } endOfJob{jobSettings_, pages};
    beginOutput(*sink);
    sink->page(*last);
    if (jobSettings_.showProgress)
        reportProgress(Progress{jobSettings_.title, pages, false});
    last.reset();
    sink->end();
}

} // namespace matrix
