#pragma once
// Klavin's command line as the one reader takes it (platform/command_line.h).
#include "platform/command_line.h"

namespace ostil::keypad {

const cmdline::CommandLine& klavinCommandLine();

}  // namespace ostil::keypad
