#pragma once
// The job as JSON: its settings, every placed text in call order with its
// page, row, column and font set (as the caller passed it; Imp gives the
// default pitch's set), and the page count:
//
// {"settings":{"columns":80,"copies":1,"defaultPitch":"S10cpp","linesPerInch":6,
//              "rows":66,"title":"RDprint1"},
//  "texts":[
//   {"column":25,"font":8,"page":1,"row":3,"text":"Expedição - Romaneio: 17"},
//   ...],
//  "pageCount":1}
//
// Texts that start outside the page were not placed and are not listed.

#include "matrix/PageSink.h"

class QIODevice;

namespace matrix {

class JsonWriter : public PageSink
{
  public:
    // The device must be open for writing and outlive the writer.
    explicit JsonWriter(QIODevice* out);
    void begin(const JobSettings& settings) override;
    void page(const Page& page) override;
    void end() override;

  private:
    void write(const QByteArray& bytes);

    QIODevice* out_;
    int pages_ = 0;
    bool firstText_ = true;
};

} // namespace matrix
