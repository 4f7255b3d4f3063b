#pragma once

#include <QByteArray>

namespace server::schema {

// A small company logo as a Windows BMP file; each variant has its own
// colours and emblem.
QByteArray demoLogo(int variant);

} // namespace server::schema
