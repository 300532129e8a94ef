#pragma once
// ostilctl: the door phone from the command line. It drives the same core as the
// window (start-up order, codecs, settings files, protocol), so a file or a
// transfer made here is the same as one made by OstilSet.
#include "cli/cli_environment.h"

#include <string>
#include <vector>

namespace ostil::cli {

// Runs one command line (without the program name); returns the exit status.
// Without an environment the real one is used.
int run(const std::vector<std::string>& args, Streams io, const Environment* env = nullptr);

}  // namespace ostil::cli
