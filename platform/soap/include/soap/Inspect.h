#pragma once
// What the registries hold, as text for a person or a tool: the contracts,
// a contract's operations, one operation's settings, the data types, and an
// example request envelope. The command line that asks for them is the
// caller's (quintara-host ws).

#include <QString>
#include <QTextStream>

namespace soap {

// Every contract: name, unit, operation count and target namespace, one a line.
void printContracts(QTextStream& out);

// The contract's operations in slot order: "Name(param: Type, ...) -> Result".
// Throws soap::Error for a contract that is not registered.
void printOperations(const QString& contract, QTextStream& out);

// The contract's and the operation's registered settings and what the binding
// resolves them to. Throws soap::Error for an unknown contract or operation.
void printOperation(const QString& contract, const QString& operation, QTextStream& out);

// The registered data types: complex types, enumerations and arrays, one a
// line. A namespace (the full one, its path, or its short form) keeps those of
// that namespace; one without types throws soap::Error.
void printTypes(const QString& ns, QTextStream& out);

// A request envelope of the operation with an example value for every
// parameter: only the XML document, so it can be piped to an XML tool.
// Throws soap::Error for an unknown contract or operation or an envelope that
// cannot be written.
void printExampleEnvelope(const QString& contract, const QString& operation, QTextStream& out);

} // namespace soap
