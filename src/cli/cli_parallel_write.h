#pragma once
// write to several door phones at once: one ostilctl child per cable, each a whole
// `write` of its own with --device naming its cable, run side by side (each cable
// has its own wire and lock; the core serves one door phone per process).
#include "cli/cli_commands.h"

#include <string>
#include <vector>

namespace ostil::cli {

// Whether the invocation writes to more than one cable (several --device, or --all-devices).
bool writesToSeveral(const Invocation& inv);

// The argument vector of the child that writes to `device`: the executable, the
// program options of this invocation (with --log, the child's own log file),
// --device, then write with its file and options.
std::vector<std::string> writeChildArguments(const Invocation& inv, const std::string& executable,
                                             const std::string& device, const std::string& logFile = {});

// Runs the children, shows one progress line per cable on a terminal, then a table
// (device, result, time); exit status 0 only when every cable was written.
int commandWriteToSeveral(const Invocation& inv, Streams& io);

}  // namespace ostil::cli
