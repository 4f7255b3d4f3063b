#pragma once
// Helpers shared by the data routines: argument checks and atomic writes.

#include <server/Routines.h>

#include <QDateTime>
#include <QString>

#include <optional>

struct sqlite3;

namespace server::schema {

// Raises the server's error for a call with the wrong number of arguments.
void requireArgumentCount(const RoutineCall& call, int count, const char* routine);

// A numeric argument as an integer; nullopt for NULL. Text that is not a
// number raises ORA-06502.
std::optional<qlonglong> integerArgument(const RoutineCall& call, int index, const char* routine);

// A date argument as ISO date text (YYYY-MM-DD); nullopt for NULL.
std::optional<QString> dateArgument(const RoutineCall& call, int index, const char* routine);

// An ISO text date or date-time as a QDateTime value (null variant for empty text).
QVariant dateValue(const QString& isoText);

// Writes of one routine either all happen or none: a savepoint released by
// commit() and rolled back when the scope is left by an exception.
class RoutineSavepoint
{
  public:
    explicit RoutineSavepoint(sqlite3* db);
    ~RoutineSavepoint();
    RoutineSavepoint(const RoutineSavepoint&) = delete;
    RoutineSavepoint& operator=(const RoutineSavepoint&) = delete;
    void commit();

  private:
    sqlite3* db_;
    bool open_ = true;
};

} // namespace server::schema
