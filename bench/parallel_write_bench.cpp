// One settings file written to N simulated door phones at once, each on its own
// pseudo-terminal (zero profile: only the wire), by `ostilctl write --device ...`
// as an installer runs it: one child ostilctl per cable. Each cable has its own
// wire, so N door phones should take about the time of one: the counter
// vs_one = time(N) / time(1), which we hold to 1.10 at most. load_1min is the
// machine's load average when the run ended, to read the figure against.
// Names: ParallelWrite/N, e.g. --benchmark_filter=ParallelWrite.
#include "link/cable_kinds.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "sim/door_phone_timing.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_door_phone.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ostil;

// Runs ostilctl with these arguments to its end; its exit status (its output is dropped).
int runOstilctl(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {OSTILCTL_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child;
    if (!child.start(argv)) return -1;
    while (child.output() >= 0) child.readOutput();
    return child.wait();
}

double secondsForOne = 0;
SystemClock deviceClock;

void parallelWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    char tmpl[] = "/tmp/ostil-bench-XXXXXX";
    const std::string folder = std::string(::mkdtemp(tmpl)) + "/";
    for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
        std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
    const std::string file = folder + "a.BVS";
    if (runOstilctl({"--folder", folder, "new", file}) != 0) {
        state.SkipWithError("ostilctl new failed");
        return;
    }
    std::vector<std::unique_ptr<sim::PtyBridge>> bridges;
    std::string extra;
    std::vector<std::string> args = {"--folder", folder, "write", file, "--yes"};
    for (int i = 0; i < n; ++i) {
        auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, deviceClock);
        phone->setTiming(sim::DoorPhoneTiming::zero());
        auto& bridge = bridges.emplace_back(std::make_unique<sim::PtyBridge>(phone));
        if (!bridge->open()) {
            state.SkipWithError(bridge->error().c_str());
            return;
        }
        bridge->start();
        extra += (i ? "," : "") + bridge->extraDevicesEntry();
        args.insert(args.end(), {"--device", bridge->path()});
    }
    ::setenv("OSTIL_EXTRA_DEVICES", extra.c_str(), 1);
    // One cable is named by one --device: that is a plain write, the baseline.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runOstilctl(args);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the write failed");
            break;
        }
        state.SetIterationTime(seconds);
        if (n == 1) secondsForOne = seconds;
        if (secondsForOne > 0) state.counters["vs_one"] = seconds / secondsForOne;
        double load[1] = {0};
        if (::getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
    }
    for (auto& bridge : bridges) bridge->stop();
    std::filesystem::remove_all(folder);
}

BENCHMARK(parallelWrite)
    ->Name("ParallelWrite")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
