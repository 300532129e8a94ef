#pragma once
// How every benchmark of a transfer runs and reports: three runs of one transfer each
// (the median is the figure), its duration beside its floor, and the machine's load
// average when it ended, to read the figure against.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

inline constexpr int kTransferRuns = 3;

inline void registerTransferRow(const std::string& name, std::function<void(benchmark::State&)> body) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(body))
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kTransferRuns)
        ->Unit(benchmark::kMillisecond);
}

inline void reportAgainstFloor(benchmark::State& state, double seconds, double floor) {
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = seconds / floor;
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
}
