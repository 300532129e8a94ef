/*
 * Resolves the timing profile by name, reading OSTIL_SIM_TIMING afresh on each call.
 */
#include "sim/door_phone_timing.h"

#include <cstdlib>

namespace ostil::sim {

bool timingNamed(const std::string& name, DoorPhoneTiming& out) {
    if (name == "zero") out = DoorPhoneTiming::zero();
    else if (name == "modelled") out = DoorPhoneTiming::modelled();
    else return false;
    return true;
}

bool timingFromEnvironment(DoorPhoneTiming& out, std::string& problem) {
    out = DoorPhoneTiming::modelled();
    problem.clear();
    const char* value = std::getenv(kTimingVariable);
    // An unset or empty variable keeps the modelled default. A known name overwrites out.
    if (!value || !*value || timingNamed(value, out)) return true;
    problem = std::string(kTimingVariable) + " is \"" + value +
              "\", which is no timing profile of the simulated door phone: set it to zero or modelled";
    return false;
}

// The problem text is dropped. An unknown name still yields the modelled profile, which is set
// before the lookup.
DoorPhoneTiming timingFromEnvironment() {
    DoorPhoneTiming timing;
    std::string problem;
    timingFromEnvironment(timing, problem);
    return timing;
}

bool zeroTimingFromEnvironment() {
    const char* value = std::getenv(kTimingVariable);
    // Only the exact string zero counts. Unset or any other value gives false.
    return value && std::string(value) == "zero";
}

}  // namespace ostil::sim
