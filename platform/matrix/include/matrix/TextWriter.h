#pragma once
// The job as plain text, UTF-8: every page is exactly its rows, one line per
// row (blank rows included), each text at its column, trailing blanks trimmed;
// a line holding only a form feed separates two pages. Lines end with LF.

#include "matrix/PageSink.h"

#include <QByteArray>

class QIODevice;

namespace matrix {

class TextWriter : public PageSink
{
  public:
    // The device must be open for writing and outlive the writer.
    explicit TextWriter(QIODevice* out);
    void begin(const JobSettings& settings) override;
    void page(const Page& page) override;
    void end() override;

  private:
    QIODevice* out_;
    int pagesWritten_ = 0;
    QByteArray buffer_;
};

} // namespace matrix
