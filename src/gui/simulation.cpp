#include "gui/simulation.h"

#include "link/cable_kinds.h"
#include "sim/simulated_bus.h"

namespace ostil::gui {

std::unique_ptr<DeviceBus> makeSimulatedBus(Clock& clock, bool zemiCable) {
    auto bus = std::make_unique<sim::SimulatedBus>(clock);
    const link::CableKind& kind = zemiCable ? link::kZemiCable : link::kVrdkCable;
    bus->attach(std::make_shared<sim::SilentDevice>(kind.description, kind.serialNumber));
    return bus;
}

}  // namespace ostil::gui
