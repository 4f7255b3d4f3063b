#pragma once
// Finds the ":name" markers of a statement.

#include <QString>
#include <QStringList>

namespace db::detail {

// Names in the order of first use, each once (compared without regard to
// case; the first spelling is kept). Quotes ('...', "..."), "--" and "/* */"
// comments are skipped; ":=" and "::" are not markers. A name is a run of
// letters, digits, "_", "$" and "#" (":1" is a name).
QStringList scanParamNames(const QString& statement);

} // namespace db::detail
