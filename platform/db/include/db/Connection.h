#pragma once
// The seam between the client data layer and a database engine session.
//
// A Connection is one engine session: what one statement writes, the next one
// sees. The client layer (Database, Query) sends statement texts exactly as the
// module holds them (Oracle dialect, markers, comments) and binds parameters by
// name; translating and running them is the engine's job.
//
// Values crossing this seam are QVariants:
//   null QVariant           SQL NULL
//   qlonglong               integer
//   double                  real number
//   QString                 text
//   QByteArray              binary (pictures)
//   QDateTime               date-time (no time zone; local wall-clock values)
//   bool                    only as a bound parameter; engines store 1/0

#include "rtl/Exception.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace db {

// One bound parameter. The name is given without the leading colon and matches
// the statement's markers without regard to case (":empresa" and ":EMPRESA" are one).
struct BoundParam
{
    QString name;
    QVariant value;
};
using BoundParams = std::vector<BoundParam>;

// Result of one statement. A statement that yields no rows (DML, blocks) has no
// columns; rowsAffected counts what DML changed.
struct ResultSet
{
    QStringList columns;                     // names as the engine reports them
    std::vector<std::vector<QVariant>> rows; // row-major, one entry per column
    qint64 rowsAffected = 0;
};

// Raised by an engine for anything that fails: translation, execution, a routine
// that raises an application error. what() carries the engine's own text, e.g.
// "ORA-20001: Empresa nao permitida".
class EngineError : public rtl::Exception
{
  public:
    using rtl::Exception::Exception;
    const QString& text() const { return message(); }
};

class Connection
{
  public:
    virtual ~Connection() = default;

    // Runs one statement (a query, DML, or an anonymous block) with its parameters.
    virtual ResultSet execute(const QString& sql, const BoundParams& params) = 0;

    // Human-readable name of the engine, for messages ("embedded Oracle-compatible").
    virtual QString engineName() const = 0;

    // The statements from here to the matching endReadSnapshot() only read (a
    // report laying itself out): the engine may answer them all from one
    // moment of the database, and work out a question asked again in it once.
    // Calls nest; ending never throws. An engine that reads every statement
    // afresh, as the embedded file does (its own caches follow each write),
    // need not do anything.
    virtual void beginReadSnapshot() {}
    virtual void endReadSnapshot() {}
    // A query the caller will run later in this read snapshot, with these
    // values: the engine may start on it now and answer that execute() with
    // what it found then. Only a hint: it never throws, and execute() gives
    // the same answer (and the same errors) either way.
    virtual void readAhead(const QString& /*sql*/, const BoundParams& /*params*/) {}
};

// A connection's read snapshot for as long as this lives. The connection must
// outlive it.
class ReadSnapshot
{
  public:
    explicit ReadSnapshot(Connection& connection) : connection_(connection)
    {
        connection_.beginReadSnapshot();
    }
    ~ReadSnapshot() { connection_.endReadSnapshot(); }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

  private:
    Connection& connection_;
};

// Connection handles as a host passes them through a C interface.
//
// A host registers its open connection and hands the returned integer to the
// module; the module's Database looks it up again. An integer that was never
// registered (or was released) is refused, so a stray pointer from a caller is
// never dereferenced. The registry lives in this shared library, so host and
// module see the same one.
class ConnectionHandles
{
  public:
    using Handle = std::uintptr_t;
    static Handle registerConnection(Connection* connection);
    static void release(Handle handle);
    // Null when the handle is not a registered connection.
    static Connection* lookup(Handle handle);
};

} // namespace db
