#pragma once

#include <server/Routines.h>
#include <server/SqlTranslator.h>

#include <QHash>

#include <deque>

struct sqlite3;

namespace server {

class EmbeddedConnection;

// The routines of one connection. Functions are also registered with SQLite
// under sqliteFunctionName(), so translated SQL can call them.
class RoutineTable : public RoutineRegistry
{
  public:
    struct Entry
    {
        QString name;
        RoutineInfo::Kind kind;
        RoutineFn fn;
        TableFn tableFn;
        sqlite3* db = nullptr;
        SessionState* session = nullptr;
        PreparedStatements* statements = nullptr;
    };

    RoutineTable(sqlite3* db, SessionState* session, PreparedStatements* statements = nullptr)
        : db(db), session(session), statements(statements)
    {
    }

    void addFunction(const QString& qualifiedName, RoutineFn fn) override;
    void addProcedure(const QString& qualifiedName, RoutineFn fn) override;
    void addTableFunction(const QString& qualifiedName, TableFn fn) override;

    const Entry* find(const QString& qualifiedName) const;
    std::optional<RoutineInfo> resolve(const QStringList& parts) const;

  private:
    Entry& add(const QString& name, RoutineInfo::Kind kind);

    sqlite3* db;
    SessionState* session;
    PreparedStatements* statements;
    std::deque<Entry> entries; // stable addresses: SQLite holds pointers to them
    QHash<QString, Entry*> byName;
};

// Tables and views of the open database, by physical name ("ORVIK_VEN.PEDIDO")
// and by table name alone.
class Catalog : public TranslationCatalog
{
  public:
    Catalog(sqlite3* db, const RoutineTable& routines) : db(db), routineTable(routines) {}

    std::optional<RoutineInfo> routine(const QStringList& parts) const override
    {
        return routineTable.resolve(parts);
    }
    QString table(const QStringList& parts) const override;
    std::vector<std::pair<QString, QString>> columns(const QString& physicalTable) const override;
    void reload() const;

  private:
    QString lookup(const QStringList& parts) const;

    sqlite3* db;
    const RoutineTable& routineTable;
    mutable bool loaded = false;
    mutable QHash<QString, QString> physical;   // upper physical name -> as stored
    mutable QHash<QString, QStringList> byLeaf; // upper table name -> physical names
    mutable QHash<QString, std::vector<std::pair<QString, QString>>> columnCache;
};

} // namespace server
