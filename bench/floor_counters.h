#pragma once
// How every benchmark of a transfer reports: its duration beside its floor, and the
// machine's load average when it ended, to read the figure against.
#include <benchmark/benchmark.h>

#include <cstdlib>

inline void reportAgainstFloor(benchmark::State& state, double seconds, double floor) {
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = seconds / floor;
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
}
