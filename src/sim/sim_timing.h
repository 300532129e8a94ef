#pragma once
// The timing profile of the simulated devices, chosen by OSTIL_SIM_TIMING:
// "modelled" (the default) adds the device's own processing times as the
// simulators assume them; "zero" leaves only the bytes on the wire, so that a
// benchmark shows the host's own cost.
namespace ostil::sim {

enum class SimTiming { Modelled, Zero };

SimTiming simTimingFromEnvironment();

}  // namespace ostil::sim
