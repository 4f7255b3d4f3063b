#pragma once

#include <db/Connection.h>

#include <QDate>
#include <QDateTime>

#include <vector>

namespace statements {

QString text(const char* name);

struct Case
{
    const char* name;
    db::BoundParams params;
    QString sql() const { return text(name); }
};

// Midnight of today plus a number of days.
inline QDateTime day(int offset) { return QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0)); }

std::vector<Case> all();

} // namespace statements
