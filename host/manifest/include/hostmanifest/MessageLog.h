#pragma once
// How the batch commands write a message the module showed: its kind as a
// word and its text on one line (line breaks as "\n"); see hostcli/MessageLog.h.

#include "hostcli/MessageLog.h"

namespace hostmanifest {

using hostcli::kindName;
using hostcli::logLine;
using hostcli::oneLine;

} // namespace hostmanifest
