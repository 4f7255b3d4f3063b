#pragma once
// A report pipeline over a data-layer query (target quintara_report_db). The
// report moves the query's own cursor, so event handlers that read the query
// see the row the report is printing.

#include "report/Pipeline.h"

namespace db {
class Query;
}

namespace report {

class QueryPipeline : public Pipeline
{
  public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}

    db::Query& query() const { return query_; }

    bool isOpen() const override;
    int recordCount() const override;
    int position() const override;
    void moveTo(int row) override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override;

  private:
    db::Query& query_;
    // The query stays on its last row at its end; this tells "past the end" apart.
    bool pastEnd_ = false;
};

} // namespace report
