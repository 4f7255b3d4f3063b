#pragma once
// The job as a PDF in graphic mode (see PageRenderer.h), one PDF page per
// page, the paper exactly the grid plus the margins.

#include "matrix/PageSink.h"

#include <QString>

#include <memory>

class QPainter;
class QPdfWriter;

namespace matrix {

class PdfWriter : public PageSink
{
  public:
    explicit PdfWriter(QString path);
    ~PdfWriter() override;
    void begin(const JobSettings& settings) override;
    void page(const Page& page) override;
    void end() override;

  private:
    QString path_;
    JobSettings settings_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool firstPage_ = true;
};

} // namespace matrix
