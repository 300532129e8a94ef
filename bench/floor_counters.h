#pragma once
// How every benchmark of a transfer reports: its duration beside its floor.
#include <benchmark/benchmark.h>

inline void reportAgainstFloor(benchmark::State& state, double seconds, double floor) {
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = seconds / floor;
}
