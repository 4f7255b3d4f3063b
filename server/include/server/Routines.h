#pragma once
// The server's own routines (packages, procedures, functions, table functions),
// written in C++ and run inside the embedded engine's session.
//
// Names are registered fully qualified and upper-case ("ORVIK.PKG_ORVIK.GET_EMPRESA",
// "ORVIK_VEN.PPL_CAIXA_EXPEDIDA"); the SQL front end resolves calls written with
// or without the schema and in any case. A routine raises errors by throwing
// db::EngineError with an Oracle-style text ("ORA-20001: ..."); the engine rolls
// back whatever the failing routine wrote.

#include <db/Connection.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct sqlite3;

namespace server {

class PreparedStatements;

// What one engine session knows about itself.
struct SessionState
{
    QString user;               // database user, upper-case
    qlonglong company = 1;      // current company (PKG_ORVIK.SET_EMPRESA)
    QStringList enabledRoles;   // roles enabled with SET ROLE
    bool nlsSet = false;        // SET_NLS_PARAMETERS ran
    double clockOffsetDays = 0; // server clock = local clock + offset (a server setting)
};

struct RoutineCall
{
    sqlite3* db; // the session's SQLite handle, inside the statement's transaction
    SessionState& session;
    const QVariantList& args; // arguments in call order, with the value conventions of db/Connection.h
    PreparedStatements* statements = nullptr; // the connection's statement cache, when it has one
};

// A function returns its value; a procedure returns a null QVariant.
using RoutineFn = std::function<QVariant(RoutineCall&)>;
// A table function returns rows with named columns.
using TableFn = std::function<db::ResultSet(RoutineCall&)>;

class RoutineRegistry
{
  public:
    virtual ~RoutineRegistry() = default;
    virtual void addFunction(const QString& qualifiedName, RoutineFn fn) = 0;
    virtual void addProcedure(const QString& qualifiedName, RoutineFn fn) = 0;
    virtual void addTableFunction(const QString& qualifiedName, TableFn fn) = 0;
};

} // namespace server
