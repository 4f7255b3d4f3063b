#pragma once

#include <db/Connection.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <ostream>
#include <utility>

#include <vector>

namespace statements {

QString text(const char* name);

// A statement of statements/<file>.sql, with the window's marker replacements applied.
struct Case
{
    const char* name;
    db::BoundParams params;
    const char* file = nullptr; // the name when null
    std::vector<std::pair<QString, QString>> replacements = {};

    QString sql() const
    {
        QString s = text(file ? file : name);
        for (const auto& [marker, replacement] : replacements)
            s.replace(marker, replacement);
        return s;
    }
};

// Midnight of today plus a number of days.
inline QDateTime day(int offset)
{
    return QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0));
}

std::vector<Case> all();

// For test names and messages: the statement's name, not its bytes.
inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace statements
