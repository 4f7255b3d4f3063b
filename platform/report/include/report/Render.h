#pragma once
// Output of a page model: onto any QPainter (preview, printer), into PDF, PNG
// or JSON files. Page numbers are 1-based; a range runs from..to inclusive.

#include "report/PageModel.h"

#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;
class QPrinter;

namespace report {

// Draws one page with its top-left paper corner at origin (device pixels),
// at pxPerMm device pixels per millimetre. Fonts scale with the painter
// device's resolution, so the same call serves screens, images and printers.
void paintPage(QPainter& painter, const PageModel& model, int pageIndex, double pxPerMm, QPointF origin = {});

// A page as an image at the given resolution (96 dpi: 100 % on screen).
QImage renderPage(const PageModel& model, int pageIndex, double dpi = 96.0);

// Throw ReportError when the file cannot be written or the range is empty.
void writePdf(const PageModel& model, const QString& fileName, int fromPage = 1, int toPage = -1);
void writePng(const PageModel& model, int pageIndex, const QString& fileName, double dpi = 96.0);
void writeJson(const PageModel& model, const QString& fileName);

// By the file name's extension: .pdf, .json, or .png (page 1 under the name,
// page N as name-N.png). An empty model writes no PDF or PNG file.
void writeFile(const PageModel& model, const QString& fileName);
// Throws ReportError unless writeFile knows the extension.
void checkOutputFileType(const QString& fileName);

// Prints pages from..to, copies times (the driver's own copies when it has them).
void printPages(const PageModel& model, QPrinter& printer, int fromPage = 1, int toPage = -1, int copies = 1);

} // namespace report
