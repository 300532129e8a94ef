// ostilctl: the door phone from the command line.
#include "cli/cli.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ostil::cli::Streams io{std::cout, std::cerr, std::cin, ::isatty(2) == 1, ::isatty(0) == 1};
    return ostil::cli::run(args, io);
}
