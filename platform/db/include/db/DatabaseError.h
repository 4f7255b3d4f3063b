#pragma once
// A statement the engine refused. The message is the engine's own text,
// unchanged ("ORA-20001: Empresa nao permitida"), so the error window can hand
// it to the server's message lookup.

#include "rtl/Exception.h"

#include <QString>

namespace db {

class DatabaseError : public rtl::Exception
{
  public:
    DatabaseError(QString engineText, QString statement);
    // The statement that failed, as sent.
    const QString& statement() const { return statement_; }

  private:
    QString statement_;
};

} // namespace db
