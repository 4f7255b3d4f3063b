#pragma once
// Qt's notices that say nothing to a user of the command line: the off-screen
// platform's "does not support propagateSizeHints()" for every window shown,
// and the XDG_RUNTIME_DIR default on a machine without a login session. They are
// dropped; every other message goes where it went before.

namespace host {

void installQuietQtMessages();

} // namespace host
