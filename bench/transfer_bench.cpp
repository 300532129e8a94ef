// Transfer durations against the simulated door phone, in real time, each beside
// its floor: every byte on the wire at 9600 baud 8N1, every pause the protocol
// mandates, and the door phone's own processing as the timing profile has it. The
// ratio counter is duration / floor; 1.0 would be a transfer that never waits for
// anything else.
//
// Each transfer runs with both timing profiles of the simulator: zero (no device
// processing: the host's own cost, the figure we hold ourselves to) and modelled (our
// assumption of a device: what a user may see), and over two paths: in-process (the
// simulated bus) and over a pseudo-terminal through the real tty backend.
// Names: <Transfer>/<profile>/<path>, e.g. --benchmark_filter='/zero/'.
#include "mainwindow/main_window.h"
#include "document/timer_loop.h"
#include "support/scripted_user_interface.h"
#include "sim/door_phone_timing.h"
#include "sim/simulated_door_phone.h"

#include "door_phone_floors.h"
#include "door_phone_line.h"
#include "floor_counters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace ostil;
using sim::DoorPhoneTiming;
using door_phone_floors::Floors;

struct Rig {
    std::string folder;
    SystemClock clock;
    std::shared_ptr<sim::SimulatedDoorPhone> phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, clock);
    std::unique_ptr<DoorPhoneLine> line;
    form::ScriptedUserInterface ui;
    std::unique_ptr<mainwindow::MainWindow> window;
    std::unique_ptr<document::TimerLoop> timers;

    Rig(const DoorPhoneTiming& timing, Path path) {
        char tmpl[] = "/tmp/ostil-bench-XXXXXX";
        folder = std::string(::mkdtemp(tmpl)) + "/";
        // An installed program folder: language file, model templates and pictures.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
            std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
        phone->setTiming(timing);
        line = std::make_unique<DoorPhoneLine>(path, phone, clock);
        if (!line->opened()) {
            std::fprintf(stderr, "bench: %s\n", line->error().c_str());
            std::exit(1);
        }
        ui.defaultAnswer = form::Answer::Yes;
        window = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{clock, line->bus(), ui, folder, {}});
        window->Forw({});
        timers = std::make_unique<document::TimerLoop>(clock, *window);
        // Until the first status reply has been seen: the link is open and idle.
        timers->runUntil([this] { return !window->transferState().FirmwareVersionText.empty() || window->link().Connected; }, 5000);
        timers->runFor(2500);
    }
    ~Rig() {
        timers.reset();
        window.reset();
        line->stop();
        std::filesystem::remove_all(folder);
    }
    bool idle() { return !window->doorPhone().inTransferMode() && !window->doorPhone().numberHalfPending(); }

    // Runs a menu command and waits until its transfers are over; returns the seconds taken.
    double run(const std::string& menuItem) {
        const std::size_t messagesBefore = ui.messages.size();
        auto start = std::chrono::steady_clock::now();
        window->form().userClick(menuItem);
        timers->runUntil([this] { return idle(); }, 120000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A transfer that ended with a message did not do the work it is timed for.
        if (ui.messages.size() > messagesBefore) {
            for (std::size_t i = messagesBefore; i < ui.messages.size(); ++i)
                std::fprintf(stderr, "bench: %s: message \"%s\"\n", menuItem.c_str(), ui.messages[i].text.c_str());
            return -1;
        }
        return seconds;
    }
};

struct Transfer {
    const char* name;
    const char* menuItem;
    double (Floors::*floor)() const;
};
constexpr Transfer kTransfers[] = {
    {"ReadParameters", "Readparameters1", &Floors::readParams},
    {"WriteParameters", "Writeparameters1", &Floors::writeParams},
    {"ReadPhoneNumbers", "Readphonenumbers1", &Floors::readNumbers},
    {"WritePhoneNumbers", "Writephonenumbers1", &Floors::writeNumbers},
    {"ReadAll", "Readall1", &Floors::readAll},
    {"WriteAll", "Writeall1", &Floors::writeAll},
};

void measure(benchmark::State& state, const Transfer& transfer, const DoorPhoneTiming& timing, Path path) {
    const double floor = (Floors{timing}.*transfer.floor)();
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig(timing, path);
        state.ResumeTiming();
        const double seconds = rig.run(transfer.menuItem);
        if (seconds < 0) {
            state.SkipWithError("the transfer ended with a message");
            return;
        }
        reportAgainstFloor(state, seconds, floor);
    }
}

const bool registered = [] {
    const std::pair<const char*, DoorPhoneTiming> profiles[] = {{"zero", DoorPhoneTiming::zero()},
                                                                {"modelled", DoorPhoneTiming::modelled()}};
    const std::pair<const char*, Path> paths[] = {{"in_process", Path::InProcess}, {"pty", Path::Pty}};
    for (const auto& [profileName, timing] : profiles)
        for (const auto& [pathName, path] : paths)
            for (const Transfer& transfer : kTransfers)
                registerTransferRow(std::string(transfer.name) + "/" + profileName + "/" + pathName,
                    [&transfer, timing = timing, path = path](benchmark::State& s) { measure(s, transfer, timing, path); });
    return true;
}();

}  // namespace
