// The keypad exchanges against the simulated keypad, in real time, each beside its
// floor: every byte on the wire at 2400 baud 8N1 plus the keypad's own time (the
// simulator's timing profile). ratio is duration / floor. A second figure,
// floor_with_pauses_s, adds the pauses the exchanges mandate (opening the cable
// twice at 2 x 20 ms, releasing it twice at 10 ms).
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_main_window.h"
#include "keypad/keypad_protocol.h"
#include "support/scripted_user_interface.h"
#include "platform/ini_file.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_keypad.h"

#include "floor_counters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using namespace ostil;
namespace proto = keypad::protocol;

struct KeypadRig {
    std::string folder;
    SystemClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<sim::SimulatedKeypad> device;
    form::ScriptedUserInterface ui;
    keypad::HeadlessKeypadHost host{clock};
    std::unique_ptr<keypad::KeypadMainWindow> window;

    explicit KeypadRig(const sim::KeypadTiming& timing) : device(std::make_shared<sim::SimulatedKeypad>(timing)) {
        char tmpl[] = "/tmp/ostil-keypad-bench-XXXXXX";
        folder = std::string(::mkdtemp(tmpl)) + "/";
        std::filesystem::copy_file(std::string(OSTIL_SOURCE_DIR) + "/data/Cesky.lng", folder + "Cesky.lng");
        IniFile(folder + "Config.ini").writeString("Setup", "Lang", "Cesky.lng");
        bus.attach(device);
        window = std::make_unique<keypad::KeypadMainWindow>(
            keypad::KeypadServices{clock, bus, ui, [this] { return folder; }, {}}, host);
        window->FormShow({});
    }
    ~KeypadRig() {
        window.reset();
        std::filesystem::remove_all(folder);
    }
    // Runs a menu command to its end; the seconds taken, or -1 when the engine's command
    // did not go through (the window then says why; a done command is told too).
    double run(const char* menuItem) {
        const auto start = std::chrono::steady_clock::now();
        window->form().userClick(menuItem);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return window->engine().lastOutcome().kind == link::OutcomeKind::Ok ? seconds : -1;
    }
};

constexpr double kByteSeconds = 10.0 / proto::kBaudRate;
constexpr double kPauseSeconds = (2 * (2 * proto::kFirstOpenPauseMs) + 2 * 10) / 1000.0;

// Version query: "B" out, 8 bytes back. Read: "S" "M" out, 128 back. Write: "D" "M",
// 0x55 and 127 bytes out, a "D" or "Z" back after each of the last 128.
double versionAndReadFloor(const sim::KeypadTiming& t) {
    return (1 + 8 + 2 + 128) * kByteSeconds + 2 * t.commandMicros / 1e6;
}
double versionAndWriteFloor(const sim::KeypadTiming& t) {
    return (1 + 8 + 2 + 128 + 128) * kByteSeconds + (t.commandMicros + 128 * t.byteStoreMicros) / 1e6;
}

struct Exchange {
    const char* name;
    const char* menuItem;
    double (*floor)(const sim::KeypadTiming&);
};
constexpr Exchange kExchanges[] = {
    {"KeypadVersionAndRead", "Read1", versionAndReadFloor},
    {"KeypadVersionAndWrite", "Zapsat1", versionAndWriteFloor},
};

void measure(benchmark::State& state, const Exchange& exchange, const sim::KeypadTiming& timing) {
    const double floor = exchange.floor(timing);
    for (auto _ : state) {
        state.PauseTiming();
        KeypadRig rig(timing);
        state.ResumeTiming();
        const double seconds = rig.run(exchange.menuItem);
        if (seconds < 0) {
            state.SkipWithError("the exchange did not go through");
            return;
        }
        reportAgainstFloor(state, seconds, floor);
        state.counters["floor_with_pauses_s"] = floor + kPauseSeconds;
        state.counters["ratio_with_pauses"] = seconds / (floor + kPauseSeconds);
    }
}

const bool registered = [] {
    const std::pair<const char*, sim::KeypadTiming> profiles[] = {{"zero", sim::KeypadTiming::zero()},
                                                                  {"modelled", sim::KeypadTiming::modelled()}};
    for (const auto& [profileName, timing] : profiles)
        for (const Exchange& exchange : kExchanges)
            benchmark::RegisterBenchmark((std::string(exchange.name) + "/" + profileName).c_str(),
                                         [&exchange, timing = timing](benchmark::State& s) { measure(s, exchange, timing); })
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(3)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
