/*
 * Builds a simulated bus holding one door phone, timed from the environment and attached before
 * the bus is handed out.
 */
#include "sim/simulated_door_phone_bus.h"

#include "link/cable_kinds.h"

namespace ostil::sim {

SimulatedDoorPhoneBus::SimulatedDoorPhoneBus(Clock& clock, bool zemiCable)
    : SimulatedBus(clock),
      phone_(std::make_shared<SimulatedDoorPhone>(zemiCable ? link::kZemiCable : link::kVrdkCable, clock)) {
    phone_->setTiming(timingFromEnvironment());
    attach(phone_);
}

std::unique_ptr<DeviceBus> makeSimulatedDoorPhoneBus(Clock& clock, bool zemiCable) {
    return std::make_unique<SimulatedDoorPhoneBus>(clock, zemiCable);
}

}  // namespace ostil::sim
