#pragma once
// What the sources of the SOAP runtime share: the namespace texts the envelope
// writer and reader compare with, and the one way they fail.

#include "soap/Envelope.h"

namespace soap::detail {

inline const QString kXsi = QString::fromLatin1(xmlns::xsi);
inline const QString kXsd = QString::fromLatin1(xmlns::xsd);
inline const QString kEnv = QString::fromLatin1(xmlns::soapEnvelope);

[[noreturn]] inline void fail(const QString& why)
{
    throw Error(why.toStdString());
}

} // namespace soap::detail
