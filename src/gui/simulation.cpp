/*
 * Builds a simulated bus on the clock with one simulated door phone attached, on the Zemi cable
 * kind when zemiCable is set, else VRDK.
 */
#include "gui/simulation.h"

#include "link/cable_kinds.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

namespace ostil::gui {

std::unique_ptr<DeviceBus> makeSimulatedBus(Clock& clock, bool zemiCable) {
    auto bus = std::make_unique<sim::SimulatedBus>(clock);
    const link::CableKind& kind = zemiCable ? link::kZemiCable : link::kVrdkCable;
    bus->attach(std::make_shared<sim::SimulatedDoorPhone>(kind, clock));
    return bus;
}

}  // namespace ostil::gui
