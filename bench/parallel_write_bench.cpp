// One settings file written to N simulated door phones at once, each on its own
// pseudo-terminal (zero profile: only the wire), by `ostilctl write --device ...`
// as an installer runs it: one child ostilctl per cable. Each cable has its own
// wire, so N door phones should take about the time of one: the counter
// vs_one = time(N) / time(1), which we hold to 1.10 at most. load_1min is the
// machine's load average when the run ended, to read the figure against.
// ParallelWriteVerify/N: --verify costs one read on top and no more; it times the
// write, the write with --verify and a read of one door phone, and the counter
// vs_write_and_read = time(write --verify) / (time(write) + time(read)) should stay
// near 1.
// Names: ParallelWrite/N, ParallelWriteVerify/N, e.g. --benchmark_filter=ParallelWrite.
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

// N simulated door phones on pseudo-terminals (zero profile) and a program folder
// with a settings file, for as long as it lives.
class DoorPhonesOnPtys {
public:
    explicit DoorPhonesOnPtys(int n) {
        char tmpl[] = "/tmp/ostil-bench-XXXXXX";
        folder_ = std::string(::mkdtemp(tmpl)) + "/";
        for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
            std::filesystem::copy_file(entry.path(), folder_ + entry.path().filename().string());
        if (runOstilctl({"--folder", folder_, "new", file()}) != 0) {
            error_ = "ostilctl new failed";
            return;
        }
        std::string extra;
        for (int i = 0; i < n; ++i) {
            auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, deviceClock);
            phone->setTiming(sim::DoorPhoneTiming::zero());
            auto& bridge = bridges_.emplace_back(std::make_unique<sim::PtyBridge>(phone));
            if (!bridge->open()) {
                error_ = bridge->error();
                return;
            }
            bridge->start();
            extra += (i ? "," : "") + bridge->extraDevicesEntry();
        }
        ::setenv("OSTIL_EXTRA_DEVICES", extra.c_str(), 1);
    }
    ~DoorPhonesOnPtys() {
        for (auto& bridge : bridges_) bridge->stop();
        std::filesystem::remove_all(folder_);
    }
    const std::string& error() const { return error_; }
    std::string file() const { return folder_ + "a.BVS"; }
    // The write to every door phone, with these options after --yes.
    std::vector<std::string> write(const std::vector<std::string>& options = {}) const {
        std::vector<std::string> args = {"--folder", folder_, "write", file(), "--yes"};
        args.insert(args.end(), options.begin(), options.end());
        for (const auto& bridge : bridges_) args.insert(args.end(), {"--device", bridge->path()});
        return args;
    }
    // A read of the first door phone into a file of its own.
    std::vector<std::string> readFirst() const {
        return {"--folder", folder_, "--device", bridges_.front()->path(), "read", folder_ + "read.BVS"};
    }

private:
    std::string folder_;
    std::string error_;
    std::vector<std::unique_ptr<sim::PtyBridge>> bridges_;
};

// Seconds a run of ostilctl takes; negative when it failed.
double secondsOf(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runOstilctl(args);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : -1;
}

void parallelWriteVerify(benchmark::State& state) {
    const DoorPhonesOnPtys phones(static_cast<int>(state.range(0)));
    if (!phones.error().empty()) {
        state.SkipWithError(phones.error().c_str());
        return;
    }
    for (auto _ : state) {
        const double write = secondsOf(phones.write());
        const double verified = secondsOf(phones.write({"--verify"}));
        const double read = secondsOf(phones.readFirst());
        if (write < 0 || verified < 0 || read < 0) {
            state.SkipWithError("a write or read failed");
            break;
        }
        state.SetIterationTime(verified);
        state.counters["write_s"] = write;
        state.counters["verify_s"] = verified;
        state.counters["read_s"] = read;
        state.counters["vs_write_and_read"] = verified / (write + read);
        std::printf("ParallelWriteVerify/%d: write %.2f s, write --verify %.2f s, one read %.2f s: "
                    "--verify / (write + read) = %.3f\n",
                    static_cast<int>(state.range(0)), write, verified, read, verified / (write + read));
    }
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

BENCHMARK(parallelWriteVerify)
    ->Name("ParallelWriteVerify")
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
