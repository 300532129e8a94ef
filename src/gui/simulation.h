#pragma once
// The simulated door phone on its cable, for running the programs without hardware.
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <memory>

namespace ostil::gui {

std::unique_ptr<DeviceBus> makeSimulatedBus(Clock& clock, bool zemiCable);

}  // namespace ostil::gui
