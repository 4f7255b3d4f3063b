/*
 * Rewrites SQLite's error messages as Oracle ones by comparing the start of the message with a
 * fixed table. The overload that takes a connection reads its latest message and passes it to the
 * text overload.
 */
#include "SqliteErrors.h"

#include <sqlite3.h>

namespace server {

QString oracleErrorText(const QString& m)
{
    // Keeps a message that already has an Oracle code from being wrapped in ORA-00603.
    if (m.startsWith(QStringLiteral("ORA-")))
        return m;
    struct Mapping
    {
        const char* prefix;
        const char* oracle;
    };
    // The first matching prefix wins, so a longer prefix must stand before a shorter one that
    // begins it.
    static const Mapping mappings[] = {
        {"no such table: ", "ORA-00942: table or view does not exist"},
        {"no such column: ", "ORA-00904: invalid identifier"},
        {"ambiguous column name: ", "ORA-00918: column ambiguously defined"},
        {"UNIQUE constraint failed: ", "ORA-00001: unique constraint violated"},
        {"NOT NULL constraint failed: ", "ORA-01400: cannot insert NULL"},
        {"FOREIGN KEY constraint failed", "ORA-02291: integrity constraint violated - parent key not found"},
        {"CHECK constraint failed: ", "ORA-02290: check constraint violated"},
        {"sub-select returns", "ORA-00913: too many values"},
        {"database is locked", "ORA-00054: resource busy"},
        {"attempt to write a readonly database", "ORA-16000: database open for read-only access"},
    };
    for (const Mapping& map : mappings) {
        const QString prefix = QString::fromLatin1(map.prefix);
        if (m.startsWith(prefix)) {
            // What follows the prefix is kept as detail: "no such table: X" ends in "does not
            // exist (X)".
            const QString detail = m.mid(prefix.size()).trimmed();
            return QString::fromLatin1(map.oracle) +
                   (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
        }
    }
    return QStringLiteral("ORA-00603: server error: ") + m;
}

QString oracleErrorText(sqlite3* db)
{
    return oracleErrorText(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace server
