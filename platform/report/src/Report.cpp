/*
 * Runs a report from its settings to its output. generate() prepares the data and lets Generator
 * fill model_, and print() sends the result to the screen, a printer or a file according to
 * device_. For the screen, print() only hands over the report, and generating is left to the
 * handler. The screen and printer handlers are shared by all reports in the process, while the
 * printer, copies and output file belong to each report.
 */
#include "report/Report.h"
#include "report/Pipeline.h"
#include "report/Render.h"
#include "report/ReportError.h"
#include "rtl/Language.h"

#include "Generator.h"

#include <QPrinter>
#include <QScopeGuard>

namespace report {

namespace {
Report::ScreenHandler& screenHandler()
{
    static Report::ScreenHandler h;
    return h;
}

Report::PrinterHandler& printerHandler()
{
    static Report::PrinterHandler h;
    return h;
}
} // namespace

Report::Report(QObject* parent) : BandSet(parent) {}

// Created on first use, so merely asking for the header gives the report one; pageFooter() works
// the same way.
Band* Report::pageHeader()
{
    if (!pageHeader_) {
        pageHeader_ = new Band(BandKind::PageHeader, this);
        pageHeader_->setObjectName(QStringLiteral("PageHeader"));
    }
    return pageHeader_;
}

Band* Report::pageFooter()
{
    if (!pageFooter_) {
        pageFooter_ = new Band(BandKind::PageFooter, this);
        pageFooter_->setObjectName(QStringLiteral("PageFooter"));
    }
    return pageFooter_;
}

// Names match in any case; an unknown one throws and leaves the current device as it was.
void Report::setDevice(const QString& name)
{
    if (name.compare(u"Screen", Qt::CaseInsensitive) == 0)
        device_ = Device::Screen;
    else if (name.compare(u"Printer", Qt::CaseInsensitive) == 0)
        device_ = Device::Printer;
    else if (name.compare(u"File", Qt::CaseInsensitive) == 0)
        device_ = Device::File;
    else
        throw ReportError(
            rtl::traduz(QStringLiteral("Dispositivo de saída desconhecido \"%1\" (Screen, Printer ou File)"),
                        QStringLiteral("Dispositivo de salida desconocido \"%1\" (Screen, Printer o File)"),
                        QStringLiteral("Unknown output device \"%1\" (Screen, Printer or File)"))
                .arg(name));
}

// Searches nested children too and returns null when none has the name.
Element* Report::findElement(const QString& name) const
{
    return findChild<Element*>(name);
}

const PageModel& Report::generate()
{
    // Code run during generation, such as beforePrint_, could call back in here and overwrite
    // model_ while it is being filled.
    if (generating_)
        throw ReportError(rtl::traduz(QStringLiteral("O relatório \"%1\" já está sendo gerado"),
                                      QStringLiteral("El informe \"%1\" ya se está generando"),
                                      QStringLiteral("The report \"%1\" is already being generated"))
                              .arg(documentName()));
    generating_ = true;
    // Also clears the flag when generation throws. It is set up after the check, so a refused
    // nested call does not clear the outer call's flag.
    const auto running = qScopeGuard([this] { generating_ = false; });
    // Stays false if anything below throws, so a partly filled model does not count as complete.
    complete_ = false;
    // Held until the function returns, so it covers beforePrint_ as well as the generator.
    const std::shared_ptr<void> scope = generationScope_ ? generationScope_() : nullptr;
    installFontSubstitutions();
    if (!fixedDateTime_)
        printDateTime_ = QDateTime::currentDateTime();
    // Rewinds before beforePrint_ runs, so the callback starts from the first row and may still
    // move the cursor.
    if (Pipeline* p = pipeline(); p && p->isOpen())
        p->first();
    if (beforePrint_)
        beforePrint_();
    complete_ = Generator(*this, model_).run();
    return model_;
}

void Report::setScreenHandler(ScreenHandler h)
{
    screenHandler() = std::move(h);
}

void Report::setPrinterHandler(PrinterHandler h)
{
    printerHandler() = std::move(h);
}

void Report::print()
{
    switch (device_) {
    case Device::Screen:
        // The preview generates the pages itself when it shows them.
        if (!screenHandler())
            throw ReportError(
                rtl::traduz(QStringLiteral("Não há visualização de relatório disponível para a tela"),
                            QStringLiteral("No hay vista previa de informe disponible para la pantalla"),
                            QStringLiteral("No report preview is available for the screen device")));
        screenHandler()(*this);
        return;
    case Device::Printer: {
        generate();
        // printPages() would throw on an empty range; a report without pages simply prints
        // nothing.
        if (model_.pages.empty())
            return;
        // The report's own printer comes first, then the shared handler, then a default QPrinter.
        // The range 1 to -1 means all pages.
        if (printer_) {
            printPages(model_, *printer_, 1, -1, copies_);
        } else if (printerHandler()) {
            printerHandler()(*this, model_, copies_);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printPages(model_, printer, 1, -1, copies_);
        }
        return;
    }
    case Device::File: {
        if (outputFile_.isEmpty())
            throw ReportError(
                rtl::traduz(QStringLiteral("Nenhum arquivo de saída definido para o dispositivo File"),
                            QStringLiteral("Ningún archivo de salida definido para el dispositivo File"),
                            QStringLiteral("No output file set for the file device")));
        // Rejects an unsupported file type before the possibly long generation.
        checkOutputFileType(outputFile_);
        generate();
        writeFile(model_, outputFile_);
        return;
    }
    }
}

} // namespace report
