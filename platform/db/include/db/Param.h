#pragma once
// A named parameter of a query. One name is one value at every place the
// statement uses it. Numbers are bound as floating point unless set as integer.

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QString>
#include <QVariant>

namespace db {

class Param
{
  public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    void setAsFloat(double value);
    void setAsInteger(qint64 value);
    void setAsString(const QString& value);
    void setAsDateTime(rtl::DateTime value);
    void setAsBoolean(bool value);
    // Integer types bind as integers, other numbers as floating point, text as
    // text, dates as dates, null/empty as NULL.
    void setValue(const rtl::Variant& value);
    void setNull(); // bound, as NULL
    void clear();   // back to never bound

    bool isBound() const { return bound_; }
    const rtl::Variant& Value() const { return value_; }
    double AsFloat() const { return value_.toDouble(); }
    qint64 AsInteger() const { return value_.toInt64(); }
    QString AsString() const { return value_.toString(); }
    rtl::DateTime AsDateTime() const { return value_.toDateTime(); }

    // What goes over the engine seam.
    QVariant boundValue() const { return value_.toQVariant(); }

  private:
    QString name_;
    rtl::Variant value_;
    bool bound_ = false;
};

} // namespace db
