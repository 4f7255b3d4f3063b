#pragma once

#include <db/Connection.h>

#include <QString>

namespace server::sql {

// A text the front end cannot read. The message names the line and the token.
class TranslationError : public db::EngineError
{
  public:
    TranslationError(const QString& code, const QString& what, int line, const QString& token)
        : db::EngineError(
              QStringLiteral("%1: %2 (line %3, near \"%4\")").arg(code, what).arg(line).arg(token))
    {
    }
};

} // namespace server::sql
