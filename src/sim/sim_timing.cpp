/*
 * Only the exact value "zero" selects Zero; unset or any other text gives Modelled.
 */
#include "sim/sim_timing.h"

#include <cstdlib>
#include <string>

namespace ostil::sim {

SimTiming simTimingFromEnvironment() {
    const char* v = std::getenv("OSTIL_SIM_TIMING");
    return v && std::string(v) == "zero" ? SimTiming::Zero : SimTiming::Modelled;
}

}  // namespace ostil::sim
