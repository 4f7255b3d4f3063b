#pragma once
// How the batch commands write a message the module showed: its kind as a
// word and its text on one line (line breaks as "\n"); see cli/MessageLog.h.

#include "cli/MessageLog.h"

namespace hostmanifest {

using hostcli::kindName;
using hostcli::logLine;
using hostcli::oneLine;

} // namespace hostmanifest
