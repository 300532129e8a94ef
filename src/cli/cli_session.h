#pragma once
// What the commands build on: the bus (a cable or the simulated door phone) and
// the clock.
#include "cli/cli.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <memory>

namespace ostil::cli {

// The process's real clock.
Clock* defaultClock();
// The simulated door phone on its cable when --simulate is given, else the tty bus.
std::unique_ptr<DeviceBus> makeBus(const GlobalOptions& options, Clock& clock);

}  // namespace ostil::cli
