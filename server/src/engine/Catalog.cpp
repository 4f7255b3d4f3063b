/*
 * Keeps the routines one connection can call and answers the translator's questions about which
 * names exist. Added routines go into a deque, found through a hash on their upper-case name;
 * functions are also registered with SQLite, which calls them back through callFunction(). Names
 * as written, with or without a schema, are turned into full names, and an ambiguous one gives
 * nothing. The table maps are read from SQLite's schema on first use and again when a name is not
 * found.
 */
#include "Catalog.h"

#include <server/SqliteStatement.h>

#include "../functions/OracleFunctions.h"

#include <sqlite3.h>

namespace server {
namespace {

// The user data is the address of the deque entry, so one C function serves all registered
// routines. Engine and standard exceptions become SQL errors here, because they must not unwind
// through SQLite's C code.
void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* entry = static_cast<RoutineTable::Entry*>(sqlite3_user_data(ctx));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << variantFromValue(argv[i]);
    try {
        RoutineCall call{entry->db, *entry->session, args, entry->statements};
        resultFromVariant(ctx, entry->fn(call));
    } catch (const db::EngineError& e) {
        const QByteArray text = e.text().toUtf8();
        sqlite3_result_error(ctx, text.constData(), int(text.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

RoutineTable::Entry& RoutineTable::add(const QString& name, RoutineInfo::Kind kind)
{
    const QString key = name.toUpper();
    if (Entry* existing = byName.value(key)) {
        // Adding a name again reuses its entry, so the pointer SQLite already holds stays valid;
        // the caller then sets the new function in it.
        existing->kind = kind;
        return *existing;
    }
    entries.push_back(Entry{key, kind, {}, {}, db, session, statements});
    byName.insert(key, &entries.back());
    return entries.back();
}

void RoutineTable::addFunction(const QString& qualifiedName, RoutineFn fn)
{
    Entry& e = add(qualifiedName, RoutineInfo::Kind::Function);
    e.fn = std::move(fn);
    const QByteArray sqliteName = sqliteFunctionName(e.name).toUtf8();
    // The -1 accepts a call with any number of arguments; the routine itself has to check how many
    // came.
    sqlite3_create_function_v2(db, sqliteName.constData(), -1, SQLITE_UTF8, &e, callFunction, nullptr,
                               nullptr, nullptr);
}

void RoutineTable::addProcedure(const QString& qualifiedName, RoutineFn fn)
{
    add(qualifiedName, RoutineInfo::Kind::Procedure).fn = std::move(fn);
}

void RoutineTable::addTableFunction(const QString& qualifiedName, TableFn fn)
{
    add(qualifiedName, RoutineInfo::Kind::TableFunction).tableFn = std::move(fn);
}

const RoutineTable::Entry* RoutineTable::find(const QString& qualifiedName) const
{
    return byName.value(qualifiedName.toUpper());
}

std::optional<RoutineInfo> RoutineTable::resolve(const QStringList& parts) const
{
    const QString written = parts.join(u'.').toUpper();
    if (const Entry* e = byName.value(written))
        return RoutineInfo{e->name, e->kind};
    // Written without its schema: the one routine whose name ends with these parts.
    const QString suffix = u'.' + written;
    const Entry* match = nullptr;
    for (const Entry& e : entries) {
        // The leading dot makes whole name parts match: PKG.RUN finds APP.PKG.RUN but not
        // APP.MYPKG.RUN. A second match makes the name ambiguous and gives nothing.
        if (e.name.endsWith(suffix)) {
            if (match)
                return std::nullopt;
            match = &e;
        }
    }
    if (!match)
        return std::nullopt;
    return RoutineInfo{match->name, match->kind};
}

void Catalog::reload() const
{
    physical.clear();
    byLeaf.clear();
    columnCache.clear();
    // The session's TEMP tables first: they shadow tables of the file with the
    // same name (SQLite resolves an unqualified name in temp before main).
    SqliteStatement names(db, "SELECT name FROM sqlite_temp_schema WHERE type IN ('table','view') "
                              "UNION ALL SELECT name FROM sqlite_schema WHERE type IN ('table','view')");
    while (names.next()) {
        const QString name = names.text(0);
        const QString upper = name.toUpper();
        // Skipping a repeated name also keeps it out of byLeaf, where two candidates would look
        // ambiguous to lookup().
        if (physical.contains(upper))
            continue;
        physical.insert(upper, name);
        const qsizetype dot = upper.lastIndexOf(u'.');
        // ORVIK_VEN.PEDIDO is filed under PEDIDO, a name without a dot under itself.
        byLeaf[dot < 0 ? upper : upper.mid(dot + 1)] << name;
    }
    loaded = true;
}

QString Catalog::lookup(const QStringList& parts) const
{
    if (parts.size() == 2)
        return physical.value((parts[0] + u'.' + parts[1]).toUpper());
    if (parts.size() == 1) {
        // Unqualified: the one table of that name in any schema.
        const QStringList candidates = byLeaf.value(parts[0].toUpper());
        if (candidates.size() == 1)
            return candidates.first();
        // With several candidates, only a table stored under exactly this name, without a schema,
        // still counts; otherwise the result is empty.
        return physical.value(parts[0].toUpper());
    }
    return {};
}

QString Catalog::table(const QStringList& parts) const
{
    if (!loaded)
        reload();
    QString found = lookup(parts);
    // A miss reads the schema again, so a table created since the last read is found. A name
    // already in the maps is answered without that read.
    if (found.isEmpty()) {
        reload();
        found = lookup(parts);
    }
    return found;
}

std::vector<std::pair<QString, QString>> Catalog::columns(const QString& physicalTable) const
{
    if (physicalTable.isEmpty())
        return {};
    const auto it = columnCache.constFind(physicalTable);
    if (it != columnCache.constEnd())
        return *it;
    std::vector<std::pair<QString, QString>> list;
    QString quoted = physicalTable;
    // Quoting makes a stored name with a dot a single identifier, so quotes inside it must be
    // doubled.
    quoted.replace(u'"', QStringLiteral("\"\""));
    SqliteStatement info(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted).toUtf8());
    // In table_info, column 1 is the column's name and column 2 its declared type.
    while (info.next())
        list.emplace_back(info.text(1), info.text(2));
    columnCache.insert(physicalTable, list);
    return list;
}

} // namespace server
