/*
 * Builds a plain simulated bus with a single keypad, its timing profile read from the environment
 * when the bus is made.
 */
#include "sim/simulated_keypad_bus.h"

#include "sim/simulated_bus.h"
#include "sim/simulated_keypad.h"

namespace ostil::sim {

std::unique_ptr<DeviceBus> makeSimulatedKeypadBus(Clock& clock) {
    auto bus = std::make_unique<SimulatedBus>(clock);
    bus->attach(std::make_shared<SimulatedKeypad>(KeypadTiming::fromEnvironment()));
    return bus;
}

}  // namespace ostil::sim
