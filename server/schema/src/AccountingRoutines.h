#pragma once

#include <QtGlobal>

struct sqlite3;

namespace server::schema {

// Records the pending accounting problems of a company in
// ORVIK_FIS.INCONSISTENCIA_CONTABILIZACAO, replacing what was recorded for it.
// Returns the number of rows recorded.
int recordAccountingInconsistencies(sqlite3* db, qlonglong company);

// Clears what was recorded for a company.
void clearAccountingInconsistencies(sqlite3* db, qlonglong company);

} // namespace server::schema
