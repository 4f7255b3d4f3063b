/*
 * Pairs the engine's error text with the statement that caused it.
 */
#include "db/DatabaseError.h"

namespace db {

DatabaseError::DatabaseError(QString engineText, QString statement)
    : rtl::Exception(std::move(engineText)), statement_(std::move(statement))
{
}

} // namespace db
