#pragma once
// A banded page report: paper, margins, design unit, page header and footer
// around the bands of its main pipeline; generate() lays it out into pages,
// print() sends those pages to the chosen device.

#include "report/Band.h"
#include "report/PageModel.h"

#include <QDateTime>
#include <QMarginsF>
#include <QSizeF>

#include <functional>
#include <memory>

class QPrinter;

namespace report {

enum class Device { Screen, Printer, File };

class Report : public BandSet
{
    Q_OBJECT
  public:
    explicit Report(QObject* parent = nullptr);

    Unit unit() const { return unit_; }
    void setUnit(Unit u) { unit_ = u; }
    double toMm(double designValue) const { return report::toMm(designValue, unit_); }

    QSizeF paperMm() const { return paper_; }
    void setPaperMm(double width, double height) { paper_ = QSizeF(width, height); }
    QMarginsF marginsMm() const { return margins_; }
    void setMarginsMm(double left, double top, double right, double bottom)
    {
        margins_ = QMarginsF(left, top, right, bottom);
    }

    Band* pageHeader();
    Band* pageFooter();
    Band* pageHeaderBand() const { return pageHeader_; }
    Band* pageFooterBand() const { return pageFooter_; }
    bool printHeaderOnFirstPage() const { return headerOnFirst_; }
    void setPrintHeaderOnFirstPage(bool v) { headerOnFirst_ = v; }
    bool printFooterOnLastPage() const { return footerOnLast_; }
    void setPrintFooterOnLastPage(bool v) { footerOnLast_ = v; }

    void setBeforePrint(std::function<void()> h) { beforePrint_ = std::move(h); }
    const std::function<void()>& beforePrint() const { return beforePrint_; }

    // Made at the start of every generate() and let go at its end, however it
    // ends: what must last exactly as long as one layout (one moment of the
    // database that all the report's queries read).
    using GenerationScope = std::function<std::shared_ptr<void>()>;
    void setGenerationScope(GenerationScope make) { generationScope_ = std::move(make); }

    // Fixed for a run; taken from the clock at generate() unless set.
    QDateTime printDateTime() const { return printDateTime_; }
    void setPrintDateTime(const QDateTime& dt)
    {
        printDateTime_ = dt;
        fixedDateTime_ = dt.isValid();
    }

    // What the document is, for the print job's name and the PDF title
    // ("Romaneio 12 - Carregamento"); empty: the report's object name.
    QString documentName() const { return documentName_.isEmpty() ? objectName() : documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }

    int copies() const { return copies_; }
    void setCopies(int n) { copies_ = n < 1 ? 1 : n; }
    Device device() const { return device_; }
    void setDevice(Device d) { device_ = d; }
    // "Screen", "Printer" or "File"; throws ReportError for anything else.
    void setDevice(const QString& name);
    // For the file device: .pdf, .png (one file per page: name-N.png after the
    // first) or .json by the extension.
    QString outputFile() const { return outputFile_; }
    void setOutputFile(const QString& f) { outputFile_ = f; }
    // For the printer device; without one, the default printer.
    void setPrinter(QPrinter* p) { printer_ = p; }

    // Any element of any band, sub-reports included, by name.
    Element* findElement(const QString& name) const;

    // Lays the report out: fires the report's before-print, then the bands' and
    // elements' events as it goes. The last generated pages stay available.
    // Throws ReportError when called again while it runs (from a page-made
    // handler or an event it lets through).
    const PageModel& generate();
    const PageModel& pages() const { return model_; }

    // Told by generate() of every page it finishes, in order, with the pages
    // finished so far (done false), and once at the end with the final page
    // count (done true; 0 for a report without pages). A finished page does
    // not change any more, except that its page-count texts are filled in at
    // the end. Returning false stops the generation: the report then keeps
    // the pages finished so far, counted as the whole report in their
    // page-count texts, complete() is false, and nothing more is told.
    using PageMade = std::function<bool(int pages, bool done)>;
    void setOnPageMade(PageMade handler) { onPageMade_ = std::move(handler); }
    const PageMade& onPageMade() const { return onPageMade_; }
    // The last generate() laid the whole report out (it was not stopped).
    bool complete() const { return complete_; }
    // generate() is running.
    bool generating() const { return generating_; }

    // Generates and sends the pages to the device. Screen hands the report to
    // the installed screen handler (the preview window); Printer prints on the
    // printer set here, else through the installed printer handler, else on the
    // default printer.
    void print();

    using ScreenHandler = std::function<void(Report&)>;
    static void setScreenHandler(ScreenHandler h);
    // Receives the generated pages and the number of copies.
    using PrinterHandler = std::function<void(Report&, const PageModel&, int copies)>;
    static void setPrinterHandler(PrinterHandler h);

  private:
    Unit unit_ = Unit::Millimetre;
    QSizeF paper_{210.0, 297.0};
    QMarginsF margins_{10, 10, 10, 10};
    Band* pageHeader_ = nullptr;
    Band* pageFooter_ = nullptr;
    bool headerOnFirst_ = true;
    bool footerOnLast_ = true;
    std::function<void()> beforePrint_;
    GenerationScope generationScope_;
    QDateTime printDateTime_;
    bool fixedDateTime_ = false;
    QString documentName_;
    int copies_ = 1;
    Device device_ = Device::Screen;
    QString outputFile_;
    QPrinter* printer_ = nullptr;
    PageModel model_;
    PageMade onPageMade_;
    bool complete_ = false;
    bool generating_ = false;
};

} // namespace report
