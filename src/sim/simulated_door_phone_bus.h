#pragma once
// The simulated door phone on its cable: what --simulate runs the programs against.
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <memory>

namespace ostil::sim {

// A bus with one simulated door phone on the VRDK cable, or on the Zemi cable, with
// the timing profile OSTIL_SIM_TIMING names (modelled when it names none).
std::unique_ptr<DeviceBus> makeSimulatedDoorPhoneBus(Clock& clock, bool zemiCable);

}  // namespace ostil::sim
