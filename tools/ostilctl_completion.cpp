// Build tool: writes ostilctl's bash completion, made from its command line
// (cli/cli_command_line.cpp), so that the two never differ.
#include "cli/cli_command_line.h"

#include <iostream>

int main() {
    std::cout << ostil::cmdline::bashCompletion(ostil::cli::ostilctlCommandLine());
    return std::cout ? 0 : 1;
}
