#pragma once
// `quintara-host gui PATH --screenshot DIR`: opens each window of the module
// and of the host on the session, as a clerk would meet it, and writes a PNG
// of each into DIR instead of waiting for a person. The windows are the real
// ones, driven through the scripted interaction; what they show is the
// database's (the demo's, for the pictures of the user guide).

#include <QStringList>
#include <QTextStream>

namespace host {

class ModuleSession;

// Writes the pictures; returns the files written, in order. Throws
// rtl::Exception when DIR cannot be written or a window does not open.
QStringList takeScreenshots(ModuleSession& session, const QString& directory);

} // namespace host
