// The keypad exchanges in Klavin's window core against the simulated keypad, in
// real time, each beside its floor (keypad_floors.h). ratio is duration / floor;
// ratio_with_opens adds the two opens of the cable a read or write makes, the figure
// we hold ourselves to; ratio_with_pauses adds the two releases too.
//
// Both timing profiles, and two paths: in-process (the simulated bus) and over a
// pseudo-terminal through the real tty backend, as Klavin runs with a cable.
// Names: <Exchange>/<profile>/<path>, e.g. --benchmark_filter='/zero/pty'.
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_main_window.h"
#include "support/scripted_user_interface.h"
#include "platform/ini_file.h"
#include "platform/tty_bus.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_keypad.h"

#include "floor_counters.h"
#include "keypad_floors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace ostil;

enum class Path { InProcess, Pty };

struct KeypadRig {
    std::string folder;
    SystemClock clock;
    std::shared_ptr<sim::SimulatedKeypad> device;
    std::unique_ptr<sim::PtyBridge> bridge;
    std::unique_ptr<DeviceBus> bus;
    form::ScriptedUserInterface ui;
    keypad::HeadlessKeypadHost host{clock};
    std::unique_ptr<keypad::KeypadMainWindow> window;

    KeypadRig(const sim::KeypadTiming& timing, Path path) : device(std::make_shared<sim::SimulatedKeypad>(timing)) {
        char tmpl[] = "/tmp/ostil-keypad-bench-XXXXXX";
        folder = std::string(::mkdtemp(tmpl)) + "/";
        std::filesystem::copy_file(std::string(OSTIL_SOURCE_DIR) + "/data/Cesky.lng", folder + "Cesky.lng");
        IniFile(folder + "Config.ini").writeString("Setup", "Lang", "Cesky.lng");
        if (path == Path::Pty) {
            bridge = std::make_unique<sim::PtyBridge>(device);
            if (!bridge->open()) {
                std::fprintf(stderr, "bench: %s\n", bridge->error().c_str());
                std::exit(1);
            }
            bridge->start();
            bus = std::make_unique<TtyBus>(bridge->extraDevicesEntry());
        } else {
            auto simulated = std::make_unique<sim::SimulatedBus>(clock);
            simulated->attach(device);
            bus = std::move(simulated);
        }
        window = std::make_unique<keypad::KeypadMainWindow>(
            keypad::KeypadServices{clock, *bus, ui, [this] { return folder; }, {}}, host);
        window->FormShow({});
    }
    ~KeypadRig() {
        window.reset();
        if (bridge) bridge->stop();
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

struct Exchange {
    const char* name;
    const char* menuItem;
    double (*floor)(const sim::KeypadTiming&);
};
constexpr Exchange kExchanges[] = {
    {"KeypadVersionAndRead", "Read1", keypad_floors::versionAndRead},
    {"KeypadVersionAndWrite", "Zapsat1", keypad_floors::versionAndWrite},
};

void measure(benchmark::State& state, const Exchange& exchange, const sim::KeypadTiming& timing, Path path) {
    const double floor = exchange.floor(timing);
    const double withOpens = floor + keypad_floors::kCableOpensSeconds;
    const double withPauses = withOpens + keypad_floors::kReleasesSeconds;
    for (auto _ : state) {
        state.PauseTiming();
        KeypadRig rig(timing, path);
        state.ResumeTiming();
        const double seconds = rig.run(exchange.menuItem);
        if (seconds < 0) {
            state.SkipWithError("the exchange did not go through");
            return;
        }
        reportAgainstFloor(state, seconds, floor);
        state.counters["floor_with_opens_s"] = withOpens;
        state.counters["ratio_with_opens"] = seconds / withOpens;
        state.counters["floor_with_pauses_s"] = withPauses;
        state.counters["ratio_with_pauses"] = seconds / withPauses;
    }
}

const bool registered = [] {
    const std::pair<const char*, sim::KeypadTiming> profiles[] = {{"zero", sim::KeypadTiming::zero()},
                                                                  {"modelled", sim::KeypadTiming::modelled()}};
    const std::pair<const char*, Path> paths[] = {{"in_process", Path::InProcess}, {"pty", Path::Pty}};
    for (const auto& [profileName, timing] : profiles)
        for (const auto& [pathName, path] : paths)
            for (const Exchange& exchange : kExchanges)
                registerTransferRow(std::string(exchange.name) + "/" + profileName + "/" + pathName,
                    [&exchange, timing = timing, path = path](benchmark::State& s) { measure(s, exchange, timing, path); });
    return true;
}();

}  // namespace
