/*
 * Writes a job as a PDF file with one unit per point, the scale renderPage expects. Between begin
 * and end a painter stays open on the PDF writer, and each page is drawn straight onto it. Any
 * step that fails throws a PrintError naming the path.
 */
#include "matrix/PdfWriter.h"
#include "rtl/Language.h"

#include "matrix/PageRenderer.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace matrix {

PdfWriter::PdfWriter(QString path) : path_(std::move(path)) {}

PdfWriter::~PdfWriter()
{
    // Covers a job dropped before its end, for example by an exception: the painter is closed
    // while the writer it draws on still exists.
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PdfWriter::begin(const JobSettings& settings)
{
    if (!QGuiApplication::instance())
        throw PrintError(QStringLiteral("PDF output needs a QGuiApplication (fonts)"));
    settings_ = settings;
    firstPage_ = true;
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(72); // one device unit per point
    // ExactMatch keeps the computed form size instead of snapping it to a standard paper.
    writer_->setPageSize(
        QPageSize(pageSizePoints(settings), QPageSize::Point, QString(), QPageSize::ExactMatch));
    // The margins are already part of the page size and renderPage applies them, so Qt must add
    // none.
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_->setTitle(settings.title);
    writer_->setCreator(QStringLiteral("Quintara"));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get()))
        throw PrintError(rtl::traduz(QStringLiteral("PDF: não foi possível gravar %1"),
                                     QStringLiteral("PDF: no se pudo grabar %1"),
                                     QStringLiteral("PDF output: cannot write %1"))
                             .arg(path_));
}

void PdfWriter::page(const Page& page)
{
    // Starting the painter already opened the first page, so a new one is requested only from the
    // second on; otherwise the file would begin with a blank page.
    if (!firstPage_ && !writer_->newPage())
        throw PrintError(rtl::traduz(QStringLiteral("PDF: não foi possível acrescentar uma página a %1"),
                                     QStringLiteral("PDF: no se pudo agregar una página a %1"),
                                     QStringLiteral("PDF output: cannot add a page to %1"))
                             .arg(path_));
    firstPage_ = false;
    renderPage(*painter_, page, settings_);
}

void PdfWriter::end()
{
    if (!painter_->end())
        throw PrintError(rtl::traduz(QStringLiteral("PDF: não foi possível concluir %1"),
                                     QStringLiteral("PDF: no se pudo terminar %1"),
                                     QStringLiteral("PDF output: cannot finish %1"))
                             .arg(path_));
    // The painter goes before the device it paints on.
    painter_.reset();
    writer_.reset();
}

} // namespace matrix
