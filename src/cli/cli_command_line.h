#pragma once
// ostilctl's command line as the one reader takes it (platform/command_line.h):
// its options, every command with its arguments, options and help. The help
// texts, the manual page and the bash completion are made from it.
#include "platform/command_line.h"

namespace ostil::cli {

const cmdline::CommandLine& ostilctlCommandLine();

}  // namespace ostil::cli
