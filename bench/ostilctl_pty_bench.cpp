// ostilctl as a user runs it, against `ostilctl simulate --pty [--keypad]` (zero
// profile: only the wire): each command is a process of its own, timed from its
// start to its end, beside its floor. For the door phone the floor adds the two
// status polls ostilctl waits for before it transfers (door_phone_floors.h); for
// the keypad the two opens of the cable (keypad_floors.h). The figures to read
// against the window cores' (transfer_bench, keypad_bench: <name>/zero/pty).
// Names: Ostilctl<Command>/zero/pty.
#include "platform/child_process.h"
#include "sim/door_phone_timing.h"
#include "sim/simulated_keypad.h"

#include "door_phone_floors.h"
#include "floor_counters.h"
#include "keypad_floors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <vector>

namespace {

using namespace ostil;

std::vector<std::string> ostilctl(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {OSTILCTL_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Runs ostilctl with these arguments to its end; its exit status (its output is dropped).
int runOstilctl(const std::vector<std::string>& args) {
    ChildProcess child;
    if (!child.start(ostilctl(args))) return -1;
    while (child.output() >= 0) child.readOutput();
    return child.wait();
}

// `ostilctl simulate --pty [--keypad]` running in the background; its device is
// offered to the commands through OSTIL_EXTRA_DEVICES while it lives.
class SimulatorProcess {
public:
    SimulatorProcess(const std::string& folder, bool keypad) {
        std::vector<std::string> args = {"--folder", folder, "simulate", "--pty"};
        if (keypad) args.push_back("--keypad");
        if (!child_.start(ostilctl(args))) return;
        // Its third line names the device: OSTIL_EXTRA_DEVICES="...".
        const std::string prefix = "OSTIL_EXTRA_DEVICES=\"";
        while (child_.output() >= 0 && devices_.empty()) {
            pollfd p{child_.output(), POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            child_.readOutput();
            for (const std::string& line : child_.takeLines())
                if (line.rfind(prefix, 0) == 0) devices_ = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        }
        if (!devices_.empty()) ::setenv("OSTIL_EXTRA_DEVICES", devices_.c_str(), 1);
    }
    ~SimulatorProcess() {
        ::unsetenv("OSTIL_EXTRA_DEVICES");
        if (!child_.running()) return;
        child_.signal(SIGTERM);
        while (child_.output() >= 0) child_.readOutput();
        child_.wait();
    }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;
    bool running() const { return !devices_.empty(); }

private:
    ChildProcess child_;
    std::string devices_;
};

struct Command {
    const char* name;
    bool keypad;
    std::vector<std::string> words;
    // The file the command works on (made first by `new`), then its options.
    const char* file;
    std::vector<std::string> options;
    double floor;
};

std::vector<Command> commands() {
    const door_phone_floors::Floors door{sim::DoorPhoneTiming::zero()};
    const sim::KeypadTiming keypad = sim::KeypadTiming::zero();
    const double opens = keypad_floors::kCableOpensSeconds;
    return {
        {"OstilctlKeypadRead", true, {"keypad", "read"}, "k.KDI", {}, keypad_floors::versionAndRead(keypad) + opens},
        {"OstilctlKeypadWrite", true, {"keypad", "write"}, "k.KDI", {}, keypad_floors::versionAndWrite(keypad) + opens},
        {"OstilctlReadAll", false, {"read"}, "a.BVS", {}, door.commandLineStart() + door.readAll()},
        {"OstilctlWriteAll", false, {"write"}, "a.BVS", {"--yes"}, door.commandLineStart() + door.writeAll()},
    };
}

void measure(benchmark::State& state, const Command& command) {
    char tmpl[] = "/tmp/ostil-bench-XXXXXX";
    const std::string folder = std::string(::mkdtemp(tmpl)) + "/";
    for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
        std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
    const std::string file = folder + command.file;
    std::vector<std::string> args = {"--folder", folder};
    if (command.keypad) args.push_back("keypad");
    args.insert(args.end(), {"new", file});
    ::setenv("OSTIL_SIM_TIMING", "zero", 1);
    if (runOstilctl(args) != 0) {
        state.SkipWithError("ostilctl new failed");
        std::filesystem::remove_all(folder);
        return;
    }
    {
        SimulatorProcess simulator(folder, command.keypad);
        if (!simulator.running()) state.SkipWithError("ostilctl simulate --pty did not start");
        args = {"--folder", folder};
        args.insert(args.end(), command.words.begin(), command.words.end());
        args.push_back(file);
        args.insert(args.end(), command.options.begin(), command.options.end());
        for (auto _ : state) {
            if (!simulator.running()) break;
            const auto start = std::chrono::steady_clock::now();
            const int status = runOstilctl(args);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (status != 0) {
                state.SkipWithError("the command failed");
                break;
            }
            reportAgainstFloor(state, seconds, command.floor);
        }
    }
    ::unsetenv("OSTIL_SIM_TIMING");
    std::filesystem::remove_all(folder);
}

const bool registered = [] {
    static const std::vector<Command> all = commands();
    for (const Command& command : all)
        registerTransferRow(std::string(command.name) + "/zero/pty", [&command](benchmark::State& s) { measure(s, command); });
    return true;
}();

}  // namespace
