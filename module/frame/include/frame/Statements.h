#pragma once
// The module's SQL statements. Each is kept once, as <part>/<name>.sql among the
// module's resources (the files live in module/<part>/sql), exactly as the system
// sends it: markers, hints, comments, blanks at line ends. A statement the module
// builds at run time keeps its fixed text there and its assembly in the code that
// sends it. Texts are read from the resources once and kept.

#include <QString>
#include <QStringList>

namespace frame {

// The statement as sent: the file without its final line break. Raises
// rtl::Exception when the module has no such statement.
QString statement(const QString& part, const QString& name);
// The same, line by line, as a query holds it.
QStringList statementLines(const QString& part, const QString& name);

// The parts that keep statements, and the names of a part's statements, sorted.
QStringList statementParts();
QStringList statementNames(const QString& part);

// The frame's own statements.
inline QStringList sqlLines(const QString& name)
{
    return statementLines(QStringLiteral("frame"), name);
}

} // namespace frame
