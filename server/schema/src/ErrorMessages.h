#pragma once

#include <QString>

struct sqlite3;

namespace server::schema {

// The user's message for a technical error text (ORVIK.PKG_ERRO.MENSAGEM_ERRO):
// a constraint name or an Oracle error code found in the text and present in
// ORVIK.MENSAGEM_ERRO gives that message; an application error (ORA-20000 to
// ORA-20999) gives its own text; anything else comes back whole, Oracle codes
// included, without the error-stack lines.
QString userMessageFor(sqlite3* db, const QString& technicalText);

} // namespace server::schema
