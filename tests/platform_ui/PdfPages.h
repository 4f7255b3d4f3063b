#pragma once
// Reading back what the seam wrote into a PDF file.

#include <QSizeF>
#include <QString>

#include <vector>

// Page sizes, in points, of the pages of a PDF file written by Qt, in order.
std::vector<QSizeF> pdfPageSizes(const QString& path);
