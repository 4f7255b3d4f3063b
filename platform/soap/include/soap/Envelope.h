#pragma once
// SOAP 1.1 request envelopes for an operation call and the reader of the
// matching response.

#include "soap/Error.h"
#include "soap/InvokableRegistry.h"
#include "soap/Remotable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

namespace soap {

// A SOAP fault answered by the service.
class Fault : public Error
{
  public:
    Fault(const QString& code, const QString& text, const QString& detail);
    QString faultCode, faultString, detail;
};

struct Request
{
    QString soapAction;
    QByteArray envelope; // UTF-8
};

// Arguments in the operation's parameter order. A std::monostate argument of a
// nillable parameter travels as xsi:nil. Throws Error.
Request writeRequest(const OperationBinding& op, const QList<Value>& args);
Request writeRequest(const QString& contract, const QString& operation, const QList<Value>& args);

// The return value of a response envelope; data objects come back owned.
// Throws Fault for a SOAP fault and Error for anything unreadable.
OwnedValue readResponse(const OperationBinding& op, const QByteArray& envelope);
OwnedValue readResponse(const QString& contract, const QString& operation, const QByteArray& envelope);

// An argument with an example value for a parameter: empty text, zero, false,
// the first enumeration value, a fresh data object, an empty array. Objects
// created for it are kept in keep.
Value sampleValue(const TypeRef& type, std::vector<std::unique_ptr<TRemotable>>& keep,
                  std::vector<std::unique_ptr<TXSDecimal>>& decimals,
                  std::vector<std::unique_ptr<TXSDateTime>>& dates);

} // namespace soap
