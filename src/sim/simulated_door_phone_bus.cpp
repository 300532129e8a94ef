#include "sim/simulated_door_phone_bus.h"

#include "link/cable_kinds.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

namespace ostil::sim {

std::unique_ptr<DeviceBus> makeSimulatedDoorPhoneBus(Clock& clock, bool zemiCable) {
    auto bus = std::make_unique<SimulatedBus>(clock);
    auto phone = std::make_shared<SimulatedDoorPhone>(zemiCable ? link::kZemiCable : link::kVrdkCable, clock);
    phone->setTiming(timingFromEnvironment());
    bus->attach(std::move(phone));
    return bus;
}

}  // namespace ostil::sim
