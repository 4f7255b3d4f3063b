#pragma once
// The schema's definitions, written for the embedded file, in PostgreSQL's
// words: one set of definitions for both back ends.

#include <QString>

namespace server {

// Rewrites table, index and view definitions and INSERTs of reference rows:
// Oracle's column types become PostgreSQL's (INTEGER, NUMBER and NUMERIC
// numeric; VARCHAR2(n) varchar(n); DATE timestamp(0); BLOB bytea), every name
// that is not an SQL word is quoted in upper case as the front end quotes it,
// "temp." before an index name goes (PostgreSQL puts a temp table's index
// beside it), and comments go. Texts in quotes stay as written.
// A column's REFERENCES clause moves to foreignKeys as an ALTER TABLE when that
// is given (SQLite lets a table name one defined later; PostgreSQL does not).
QString postgresDefinitions(const QString& definitions, QString* foreignKeys = nullptr);

} // namespace server
