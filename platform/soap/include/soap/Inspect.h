#pragma once
// Inspection of the registered contracts from the command line:
//   contracts
//   operations CONTRACT
//   describe CONTRACT OPERATION
//   types [--namespace NS]
//   envelope CONTRACT OPERATION

#include <QStringList>
#include <QTextStream>

namespace soap {

// Runs one inspection command; returns the process exit code (0 done,
// 2 bad usage or unknown name, with the reason on err).
int runInspectCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace soap
