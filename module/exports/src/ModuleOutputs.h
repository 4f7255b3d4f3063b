#pragma once
// Where the module's printouts go: page reports to the preview window and the
// printer, matrix jobs to their preview, all through the interaction seam so
// the host's scripted runs see them like a person would.

namespace exports {

// Installs the module's output handlers in the (process-wide) print libraries.
void installOutputHandlers();
// Puts back handlers that don't live in this library, before it is unloaded.
void removeOutputHandlers();

} // namespace exports
