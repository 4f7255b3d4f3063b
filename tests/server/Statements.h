#pragma once

#include <db/Connection.h>

#include <QDate>
#include <QDateTime>

#include <vector>

namespace statements {

struct Case
{
    const char* name;
    const char* sql;
    db::BoundParams params;
};

// Midnight of today plus a number of days.
inline QDateTime day(int offset) { return QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0)); }

std::vector<Case> all();

} // namespace statements
