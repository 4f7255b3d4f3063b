#pragma once
// Draws a page in graphic mode, as the preview, the PDF and Qt printing show
// it: a monospace font (Liberation Mono, or the system's Courier-like
// fallback), each run of text from its physical start on the line (for a placed
// text, its column less one times the default pitch's width), each character
// as wide as its font set's pitch, rows at the job's line spacing, inside the
// job's margins: where the dot-matrix printer puts them.
//
// Coordinates are points (1/72"), origin at the paper's top-left corner;
// callers scale the painter to their device.

#include "matrix/Job.h"

#include <QSizeF>

class QPainter;

namespace matrix {

// Paper size of a job: the grid plus the margins.
QSizeF pageSizePoints(const JobSettings& settings);

// Fills the paper white and draws the page's runs.
void renderPage(QPainter& painter, const Page& page, const JobSettings& settings);

// Paper size in millimetres, and the page drawn so that it fills the
// painter's device (for print and preview seams that hand out a device
// whose width and height are the paper).
QSizeF pageSizeMm(const JobSettings& settings);
void renderPageFillingDevice(QPainter& painter, const Page& page, const JobSettings& settings);

} // namespace matrix
