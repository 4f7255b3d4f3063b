#pragma once
// XML Schema documents generated from the registries: one per namespace of the
// registered types, the operation wrappers of a contract, and a minimal SOAP 1.1
// envelope schema that imports them all, so that a written envelope can be
// validated (for example with xmllint --schema).

#include <QList>
#include <QString>

namespace soap {

struct SchemaDocument
{
    QString ns;
    QString fileName; // other documents import it under this name
    QByteArray text;
};

// The documents for one contract; the first is the envelope schema to validate
// against. Throws Error for an unknown contract, and when
// two declarations of one global element disagree.
QList<SchemaDocument> contractSchemas(const QString& contract);

} // namespace soap
