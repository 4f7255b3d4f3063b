#pragma once
// TRDprint: the character-grid print component.
//
// Callers set the page geometry, then Abrir; place texts with Imp / ImpF at
// 1-based (row, column) cells; Novapagina between pages; Fechar once. The
// settings are read at Abrir; changing them during a job affects the next one.
// A text starting outside the page (row below 1 or past TamanhoQteLinhas,
// column below 1 or past TamanhoQteColunas) places nothing and raises nothing;
// the part of a text that runs past the last column is dropped.
//
// Where the job goes (preview, printer, a captured sink) is decided at Abrir
// by routeJob(): see Routing.h. Pages are handed to that sink as soon as they
// are finished, so only the current page is held here. The output begins with
// the first page that goes out: a job closed on its first page with no text
// placed sends nothing at all (no printer job, no form fed, no file, no
// preview).

#include "matrix/FontSet.h"
#include "matrix/Job.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace matrix {

class PageSink;

struct TOpcoesPreview
{
    bool Preview = false; // true: Fechar shows the preview; false: the printer
};

// The kit's "no colour" value: print in the text colour.
constexpr unsigned int clNone = 0x1FFFFFFF;

class TRDprint : public QObject
{
    Q_OBJECT
  public:
    explicit TRDprint(QObject* parent = nullptr);
    ~TRDprint() override;

    int TamanhoQteLinhas() const { return settings_.rows; }
    void setTamanhoQteLinhas(int rows);
    int TamanhoQteColunas() const { return settings_.columns; }
    void setTamanhoQteColunas(int columns);
    LinhasPorPolegada TamanhoQteLPP() const { return settings_.lpp; }
    void setTamanhoQteLPP(LinhasPorPolegada lpp) { settings_.lpp = lpp; }
    FonteTamanho FonteTamanhoPadrao() const { return settings_.defaultPitch; }
    void setFonteTamanhoPadrao(FonteTamanho pitch) { settings_.defaultPitch = pitch; }
    TOpcoesPreview& OpcoesPreview() { return opcoesPreview_; }
    const TOpcoesPreview& OpcoesPreview() const { return opcoesPreview_; }
    int NumerodeCopias() const { return settings_.copies; }
    void setNumerodeCopias(int copies);
    bool MostrarProgresso() const { return settings_.showProgress; }
    void setMostrarProgresso(bool on) { settings_.showProgress = on; }
    // What the job is called in the print queue, the preview and the JSON
    // ("Romaneio 12 - Matricial"); empty: the component's objectName.
    QString Titulo() const { return titulo_; }
    void setTitulo(const QString& titulo) { titulo_ = titulo; }
    TMargens& Margens() { return settings_.margins; }
    const TMargens& Margens() const { return settings_.margins; }

    // Starts a job with an empty first page. Raises std::logic_error when a
    // job is already open. An output that cannot be opened raises PrintError
    // when the first page goes out (Novapagina or Fechar).
    void Abrir();
    // Places text from (linha, coluna) in the default pitch. The colour is
    // accepted for callers that pass clNone; every text prints in the text colour.
    void Imp(int linha, int coluna, const QString& texto, unsigned int cor = clNone);
    // As Imp, in the font set fonte (bits of Fonte).
    void ImpF(int linha, int coluna, const QString& texto, int fonte, unsigned int cor = clNone);
    // Closes the current page and starts an empty next one.
    void Novapagina();
    // Ends the job: the last page goes out and the output finishes (the
    // preview runs modally, the printer gets the job); a job without any text
    // ends without output. The job is closed even when the output raises.
    void Fechar();

    bool isOpen() const { return sink_ != nullptr; }
    // Page being filled, 1-based; 0 when no job is open.
    int currentPage() const { return page_ ? page_->number() : 0; }

  private:
    void requireOpen(const char* operation) const;
    void deliverCurrentPage();
    void beginOutput(PageSink& sink);

    JobSettings settings_;
    TOpcoesPreview opcoesPreview_;
    QString titulo_;
    JobSettings jobSettings_; // as frozen by Abrir
    std::unique_ptr<PageSink> sink_;
    std::optional<Page> page_;
    bool outputBegun_ = false; // a page of this job has gone out
    bool textPlaced_ = false;  // a text of this job landed on a page
};

} // namespace matrix
