/*
 * Turns loosely typed routine arguments into integers and ISO dates, and groups a routine's writes
 * under one savepoint. The argument helpers index the call's list directly, so the count must be
 * checked first. Bad input is raised as an engine error with Oracle-style text, while NULL and
 * blank text come back as nullopt.
 */
#include "RoutineSupport.h"

#include <server/IsoDates.h>
#include <server/SqliteStatement.h>

#include <sqlite3.h>

#include <cmath>

namespace server::schema {

void requireArgumentCount(const RoutineCall& call, int count, const char* routine)
{
    if (call.args.size() != count)
        throw db::EngineError(
            QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'")
                .arg(QLatin1String(routine)));
}

std::optional<qlonglong> integerArgument(const RoutineCall& call, int index, const char* routine)
{
    const QVariant& value = call.args.at(index);
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return std::nullopt;
    // A decimal comma is accepted, so "12,5" becomes 12.5 and then 13, as llround rounds halves
    // away from zero. "1.234,5" turns into "1.234.5" and raises the error.
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString
            ? value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
            : value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw db::EngineError(QStringLiteral("ORA-06502: PL/SQL: numeric or value error in '%1': %2")
                                  .arg(QLatin1String(routine), value.toString()));
    return qlonglong(std::llround(number));
}

std::optional<QString> dateArgument(const RoutineCall& call, int index, const char* routine)
{
    const QVariant& value = call.args.at(index);
    if (value.isNull())
        return std::nullopt;
    QDate date;
    if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // ISO is tried first, then day/month/year on the first ten characters, so a time after the
        // date is ignored.
        if (const auto iso = parseLooseIsoText(text))
            date = iso->date();
        else
            date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
    }
    if (!date.isValid())
        throw db::EngineError(
            QStringLiteral(
                "ORA-01858: a non-numeric character was found where a numeric was expected in '%1': %2")
                .arg(QLatin1String(routine), value.toString()));
    return date.toString(Qt::ISODate);
}

QVariant dateValue(const QString& isoText)
{
    // 19 characters cover YYYY-MM-DDTHH:mm:ss; fractions or a zone after them are cut off.
    const auto value = parseLooseIsoText(QStringView(isoText).left(19));
    return value ? QVariant(localDateTime(*value)) : QVariant();
}

RoutineSavepoint::RoutineSavepoint(sqlite3* db) : db_(db)
{
    execute(db_, "SAVEPOINT DATA_ROUTINE");
}

RoutineSavepoint::~RoutineSavepoint()
{
    // ROLLBACK TO undoes the writes but leaves the savepoint open, hence the RELEASE. execute() is
    // avoided because it throws, and this may run while another exception unwinds.
    if (open_)
        sqlite3_exec(db_, "ROLLBACK TO DATA_ROUTINE; RELEASE DATA_ROUTINE", nullptr, nullptr, nullptr);
}

void RoutineSavepoint::commit()
{
    execute(db_, "RELEASE DATA_ROUTINE");
    // Cleared only after the release succeeded; if that throws, the destructor still rolls back.
    open_ = false;
}

} // namespace server::schema
