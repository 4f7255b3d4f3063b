#pragma once
// What the module does when it is loaded, synchronised with the host's
// connection, and released. The C exports call these; errors are exceptions
// here and are turned into the exports' error channel there.

#include "db/Connection.h"

#include <functional>

class QWidget;
class QObject;

namespace ui {
class Application;
}

namespace frame {

// Creates the module-wide objects (needs the host's Qt application): first what
// createWindows makes (the look-up dialogs), then the error window and the
// data module. Does nothing when they exist already.
void LibraryStartup(const std::function<void(ui::Application&)>& createWindows = {});
bool LibraryStarted();

// Adopts the host's connection handle and session hand-over.
void DBSync(db::ConnectionHandles::Handle hostHandle);

// Releases the module-wide objects; the host's connection stays open.
void LibExit();

} // namespace frame
