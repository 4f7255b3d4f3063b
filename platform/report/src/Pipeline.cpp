/*
 * Serves rows held in memory as a report data source with a cursor, pos_. Every row has as many
 * values as there are fields, which lets value() index a row by field position unchecked.
 */
#include "report/Pipeline.h"
#include "report/ReportError.h"

namespace report {

MemoryPipeline::MemoryPipeline(QStringList fields, std::vector<std::vector<QVariant>> rows)
{
    setData(std::move(fields), std::move(rows));
}

// All rows are checked before anything is assigned, so a bad row leaves the old data and cursor in
// place.
void MemoryPipeline::setData(QStringList fields, std::vector<std::vector<QVariant>> rows)
{
    for (const auto& row : rows)
        if (row.size() != static_cast<size_t>(fields.size()))
            throw ReportError(
                QStringLiteral("Row with %1 values for %2 fields").arg(row.size()).arg(fields.size()));
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    pos_ = 0;
}

void MemoryPipeline::appendRow(std::vector<QVariant> row)
{
    if (row.size() != static_cast<size_t>(fields_.size()))
        throw ReportError(
            QStringLiteral("Row with %1 values for %2 fields").arg(row.size()).arg(fields_.size()));
    rows_.push_back(std::move(row));
}

void MemoryPipeline::setOpen(bool open)
{
    open_ = open;
    pos_ = 0;
}

void MemoryPipeline::moveTo(int row)
{
    // recordCount() itself is allowed and means past the last row.
    pos_ = std::clamp(row, 0, recordCount());
}

int MemoryPipeline::indexOf(const QString& field) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown field throws even when closed; a closed pipeline or a cursor past the end gives an
// invalid QVariant.
QVariant MemoryPipeline::value(const QString& field) const
{
    const int i = indexOf(field);
    if (i < 0)
        throw ReportError(QStringLiteral("Field \"%1\" not found in the pipeline").arg(field));
    if (!open_ || pos_ >= recordCount())
        return {};
    return rows_[pos_][i];
}

} // namespace report
