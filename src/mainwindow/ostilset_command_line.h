#pragma once
// OstilSet's command line as the one reader takes it (platform/command_line.h).
#include "platform/command_line.h"

namespace ostil::mainwindow {

const cmdline::CommandLine& ostilSetCommandLine();

}  // namespace ostil::mainwindow
