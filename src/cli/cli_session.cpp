#include "cli/cli_session.h"

#include "link/cable_kinds.h"
#include "platform/tty_bus.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

namespace ostil::cli {

Clock* defaultClock() {
    static SystemClock clock;
    return &clock;
}

std::unique_ptr<DeviceBus> makeBus(const GlobalOptions& options, Clock& clock) {
    if (options.simulate.empty()) return std::make_unique<TtyBus>();
    auto bus = std::make_unique<sim::SimulatedBus>(clock);
    const link::CableKind& kind = options.simulate == "zemi" ? link::kZemiCable : link::kVrdkCable;
    bus->attach(std::make_shared<sim::SimulatedDoorPhone>(kind, clock));
    return bus;
}

}  // namespace ostil::cli
