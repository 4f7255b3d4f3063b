#pragma once
// The statements the module sends, each built by the module's own code from its
// resources (module/<part>/sql), with parameters to run them on the demo data.

#include <db/Connection.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace statements {

struct Case
{
    std::string name; // <part>_<statement>, with a suffix for a variant
    QString part;     // the resource folder the statement comes from
    QString file;     // its file there, without ".sql"; empty for a caller's statement
    db::BoundParams params;
    std::function<QString()> build; // the text as the module sends it

    QString sql() const { return build(); }
};

// Midnight of today plus a number of days.
inline QDateTime day(int offset)
{
    return QDateTime(QDate::currentDate().addDays(offset), QTime(0, 0));
}

std::vector<Case> all();
// The case of that name; raises std::out_of_range when there is none.
Case named(const std::string& name);

// For test names and messages: the statement's name, not its bytes.
inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace statements
