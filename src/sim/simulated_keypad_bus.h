#pragma once
// The simulated keypad on its cable: what Klavin --simulate runs against. The
// keypad's timing profile follows OSTIL_SIM_TIMING.
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <memory>

namespace ostil::sim {

std::unique_ptr<DeviceBus> makeSimulatedKeypadBus(Clock& clock);

}  // namespace ostil::sim
