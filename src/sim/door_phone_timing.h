#pragma once
// How long the simulated door phone takes over its own work. The modelled times are
// our own assumption of a plausible device, not measured on one: 2 ms to act on a
// command, 5 ms more to reach a number record, 3 ms for every byte written to the
// EEPROM. The zero profile takes them away and leaves only the wire, so a benchmark
// against it shows the host's own cost.
//
// The programs take the profile from OSTIL_SIM_TIMING ("zero" or "modelled"; unset
// or empty means modelled), for --simulate and for ostilctl simulate --pty alike.
#include <cstdint>
#include <string>

namespace ostil::sim {

struct DoorPhoneTiming {
    std::int64_t commandMicros = 2'000;
    std::int64_t recordMicros = 5'000;
    std::int64_t eepromWriteMicros = 3'000;

    static constexpr DoorPhoneTiming modelled() { return {}; }
    static constexpr DoorPhoneTiming zero() { return {0, 0, 0}; }
};

inline constexpr const char* kTimingVariable = "OSTIL_SIM_TIMING";

// The profile of this name; false for any other name.
bool timingNamed(const std::string& name, DoorPhoneTiming& out);
// The profile OSTIL_SIM_TIMING names. An unknown name gives false, the modelled
// profile, and in problem a message that says what to set.
bool timingFromEnvironment(DoorPhoneTiming& out, std::string& problem);
// The same, for callers that have checked the variable already.
DoorPhoneTiming timingFromEnvironment();
// Whether OSTIL_SIM_TIMING names the zero profile (the other simulated devices follow it too).
bool zeroTimingFromEnvironment();

}  // namespace ostil::sim
