#pragma once
// The simulated door phone on its cable: what --simulate runs the programs against.
#include "platform/clock.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

#include <memory>

namespace ostil::sim {

// A bus with one simulated door phone on the VRDK cable or on the Zemi cable, with
// the timing profile OSTIL_SIM_TIMING names (modelled when it names none). Its
// door phone is new from the box: the program powers it up with the memory the
// selected model leaves the factory with (mainwindow/simulator_power_up.h).
class SimulatedDoorPhoneBus : public SimulatedBus {
public:
    SimulatedDoorPhoneBus(Clock& clock, bool zemiCable);
    SimulatedDoorPhone& phone() { return *phone_; }

private:
    std::shared_ptr<SimulatedDoorPhone> phone_;
};

std::unique_ptr<DeviceBus> makeSimulatedDoorPhoneBus(Clock& clock, bool zemiCable);

}  // namespace ostil::sim
