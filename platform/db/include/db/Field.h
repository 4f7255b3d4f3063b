#pragma once
// A column of an open query, read on the query's current row.

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QString>

namespace db {

class Query;

enum class FieldType { Unknown, String, Integer, Float, DateTime, Boolean, Blob };

class Field
{
  public:
    Field(Query& query, int index, QString name, FieldType type);

    const QString& FieldName() const { return name_; }
    // Column of the open result; -1 while the query is closed or the column
    // is missing from the current statement (the field then reads null).
    int Index() const { return index_; }
    // Taken from the first non-null value of the column; Unknown when all are null.
    FieldType DataType() const { return type_; }

    // Values of the current row; a query without a current row reads null.
    rtl::Variant Value() const;
    bool IsNull() const;
    QString AsString() const; // the standard text; null is ""
    double AsFloat() const;   // null is 0
    int AsInteger() const;    // null is 0; rounds a fraction
    qint64 AsInt64() const;
    rtl::DateTime AsDateTime() const; // null is day 0
    bool AsBoolean() const;           // null is false
    QByteArray AsBytes() const;

    // Picture mask for numbers or date format for dates; the text shown by
    // controls and reports. Kept by the query across reopening.
    QString DisplayFormat() const;
    void setDisplayFormat(const QString& format);
    // Null is ""; numbers through FormatFloat and dates through FormatDateTime
    // when a DisplayFormat is set; the standard text otherwise.
    QString DisplayText() const;

  private:
    friend class Query;
    Query& query_;
    int index_;
    QString name_;
    FieldType type_;
};

} // namespace db
