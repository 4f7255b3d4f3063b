#include "report/QueryPipeline.h"
#include "report/ReportError.h"

#include "db/Field.h"
#include "db/Query.h"

namespace report {

bool QueryPipeline::isOpen() const
{
    return query_.Active();
}

int QueryPipeline::recordCount() const
{
    return query_.Active() ? query_.RecordCount() : 0;
}

int QueryPipeline::position() const
{
    if (!query_.Active() || query_.IsEmpty())
        return 0;
    // Someone else (a handler) may have moved the query since: trust its cursor
    // unless it still sits where this pipeline left it past the end.
    if (pastEnd_ && query_.Eof())
        return query_.RecordCount();
    return query_.RecNo() - 1;
}

void QueryPipeline::moveTo(int row)
{
    if (!query_.Active() || query_.IsEmpty()) {
        pastEnd_ = false;
        return;
    }
    const int count = query_.RecordCount();
    if (row >= count) {
        query_.setRecNo(count);
        query_.Next(); // sets Eof, stays on the last row
        pastEnd_ = true;
        return;
    }
    query_.setRecNo(std::max(row, 0) + 1);
    pastEnd_ = false;
}

QVariant QueryPipeline::value(const QString& field) const
{
    db::Field* f = query_.Active() ? query_.FindField(field) : nullptr;
    if (!f) {
        if (!query_.Active())
            return {};
        throw ReportError(QStringLiteral("Field \"%1\" not found in %2").arg(field, query_.objectName()));
    }
    if (pastEnd_ && query_.Eof())
        return {};
    return f->Value().toQVariant();
}

QStringList QueryPipeline::fieldNames() const
{
    return query_.Active() ? query_.FieldNames() : QStringList();
}

} // namespace report
