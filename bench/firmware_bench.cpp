// A full firmware image (1983 packets) against the simulated door phone's loader,
// in real time, beside its floor: every byte and its one-byte answer on the wire at
// 9600 baud 8N1, the first wake step, and the loader's own times as the timing
// profile has them (boot, answer, flash write).
//
// Each face a user runs, three runs each (their median is the figure), with the
// machine's load average when the run ended (load_1min) to read it against:
//   Firmware/<profile>/<path>        the bench's own engine run, in-process or over a
//                                    pseudo-terminal through the real tty backend;
//   Firmware/zero/pty/ostilctl       `ostilctl firmware full.HEX --yes` as a process,
//                                    the door phone on a pseudo-terminal as
//                                    `ostilctl simulate --pty` offers it;
//   Firmware/<profile>/pty/window    the firmware window's core (open, Write, the run
//                                    on its reply watch) over a pseudo-terminal.
// Run with --benchmark_filter=Firmware; --benchmark_report_aggregates_only=true
// prints only the mean, median and spread of the three runs.
#include "firmware/cable_loader_port.h"
#include "firmware/firmware_window.h"
#include "firmware/hex_file.h"
#include "firmware/loader_engine.h"
#include "firmware/reply_wait.h"
#include "lang/door_phone_texts.h"
#include "link/link_state.h"
#include "params/status_record_codec.h"
#include "params/transfer_state.h"
#include "platform/child_process.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_door_phone.h"
#include "support/hex_text.h"
#include "support/scripted_user_interface.h"

#include "door_phone_line.h"
#include "floor_counters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace ostil;
namespace lp = link::loader;

double floorSeconds(const sim::LoaderTiming& t, int packets, bool unlock) {
    const double byte = 10.0 / link::kLinkBaudRate;
    const double us = 1e-6;
    // The first wake byte goes out a step after "x"; wake bytes go on once a step until the loader has booted.
    double wake = lp::kStepMicros * us;
    while (wake < t.bootMicros * us) wake += lp::kStepMicros * us;
    const double start = (unlock ? lp::kUnlockPauseMs / 1000.0 + byte : 0) + byte;
    const double perPacket = lp::kPacketSize * 2 * byte + 9 * t.byteMicros * us + t.flashWriteMicros * us;
    return start + wake + 2 * byte + t.byteMicros * us + packets * perPacket;
}

const std::string& fullImageHex() {
    static const std::string hex = hexFileFor(fullProgram());
    return hex;
}

std::shared_ptr<sim::SimulatedDoorPhone> doorPhone(Clock& clock, bool zero) {
    auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, clock);
    phone->setTiming(zero ? sim::DoorPhoneTiming::zero() : sim::DoorPhoneTiming::modelled());
    return phone;
}

// A program folder of its own (the shipped data files) with the image as full.HEX.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        char pattern[] = "/tmp/ostil-fw-bench-XXXXXX";
        path = std::string(::mkdtemp(pattern)) + "/";
        for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
            std::filesystem::copy_file(entry.path(), path + entry.path().filename().string());
        std::ofstream(path + "full.HEX", std::ios::binary) << fullImageHex();
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string hexFile() const { return path + "full.HEX"; }
};

// The run's figure beside its floor, and the load it was measured under.
void report(benchmark::State& state, double seconds, double floor) {
    reportAgainstFloor(state, seconds, floor);
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
}

// Runs run() once per iteration: the seconds the user waited, or below 0 when the
// upgrade did not finish.
void timeRuns(benchmark::State& state, const std::function<double()>& run, const std::function<double()>& floor) {
    for (auto _ : state) {
        const double seconds = run();
        if (seconds < 0) {
            state.SkipWithError("the upgrade did not finish");
            return;
        }
        report(state, seconds, floor());
    }
}

double secondsSince(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// ---- The bench's own engine run -----------------------------------------------------------

void engineRun(benchmark::State& state, bool zero, Path path) {
    const firmware::HexReadResult hex = firmware::readFirmwareHex(fullImageHex());
    for (auto _ : state) {
        state.PauseTiming();
        SystemClock clock;
        auto phone = doorPhone(clock, zero);
        DoorPhoneLine line(path, phone, clock);
        if (!line.opened()) {
            state.SkipWithError(line.error().c_str());
            return;
        }
        link::TLinkState link(line.bus(), clock);
        link.ConnectLink();
        firmware::CableLoaderPort port(link);
        firmware::LinkReplyWait wait(clock, link);
        const bool unlock = params::firmwareNeedsF(phone->firmwareVersionByte());
        firmware::LoaderEngine run(port, clock, hex.image.packets, unlock);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        run.start();
        firmware::runLoader(run, wait);
        const double seconds = secondsSince(begin);
        state.PauseTiming();
        line.stop();
        if (run.end() != firmware::LoaderEnd::Finished) {
            state.SkipWithError("the upgrade did not finish");
            return;
        }
        report(state, seconds, floorSeconds(phone->loader().timing, run.packetCount(), unlock));
        state.ResumeTiming();
    }
}

// ---- ostilctl as a process ----------------------------------------------------------------

void ostilctlRun(benchmark::State& state) {
    BenchFolder folder;
    SystemClock deviceClock;
    std::shared_ptr<sim::SimulatedDoorPhone> phone;
    std::unique_ptr<sim::PtyBridge> bridge;
    const int packets = static_cast<int>(firmware::readFirmwareHex(fullImageHex()).image.packets.size());
    auto run = [&] {
        // A door phone fresh from the box for every run, on its own terminal.
        phone = doorPhone(deviceClock, true);
        bridge = std::make_unique<sim::PtyBridge>(phone);
        if (!bridge->open()) return -1.0;
        bridge->start();
        ::setenv("OSTIL_EXTRA_DEVICES", bridge->extraDevicesEntry().c_str(), 1);
        // From the command's start to its end, as the installer waits for it.
        const auto begin = std::chrono::steady_clock::now();
        ChildProcess child;
        if (!child.start({OSTILCTL_PROGRAM, "--folder", folder.path, "firmware", folder.hexFile(), "--yes"}))
            return -1.0;
        while (child.output() >= 0) child.readOutput();
        const int status = child.wait();
        const double seconds = secondsSince(begin);
        bridge->stop();
        return status == 0 ? seconds : -1.0;
    };
    timeRuns(state, run, [&] {
        return floorSeconds(phone->loader().timing, packets, params::firmwareNeedsF(phone->firmwareVersionByte()));
    });
}

// ---- The firmware window's core -----------------------------------------------------------

void windowRun(benchmark::State& state, bool zero) {
    BenchFolder folder;
    const lang::TLanguageTable texts(lang::doorphone::doorPhoneTexts());
    form::ScriptedUserInterface ui;
    SystemClock clock;
    std::shared_ptr<sim::SimulatedDoorPhone> phone;
    bool unlock = false;
    int packets = 0;
    auto run = [&] {
        phone = doorPhone(clock, zero);
        DoorPhoneLine line(Path::Pty, phone, clock);
        if (!line.opened()) return -1.0;
        link::TLinkState link(line.bus(), clock);
        params::TransferState transfer;
        unlock = transfer.FirmwareNeedsF = params::firmwareNeedsF(phone->firmwareVersionByte());
        firmware::FirmwareWindow window({clock, link, ui, texts, {}, transfer, folder.path, "bench"});
        window.FormShow();
        if (!window.openHexFile(folder.hexFile())) return -1.0;
        packets = window.packetCount();
        ui.answers = {form::Answer::Yes};
        // From Write (answered at once) until the run has ended.
        const auto begin = std::chrono::steady_clock::now();
        if (!window.startUpgrade()) return -1.0;
        // The window layer's wakes, without a window: the watch's own wait.
        link::ReceiveWatch& watch = window.replyWatch();
        while (watch.enabled()) {
            watch.wait(clock, watch.deadlineMicros());
            if (watch.due(clock.nowMicros())) watch.fire();
        }
        const double seconds = secondsSince(begin);
        const bool finished = window.engine()->end() == firmware::LoaderEnd::Finished;
        window.FormClose();
        line.stop();
        return finished ? seconds : -1.0;
    };
    timeRuns(state, run, [&] { return floorSeconds(phone->loader().timing, packets, unlock); });
}

const bool registered = [] {
    for (bool zero : {true, false}) {
        const std::string profile = std::string("Firmware/") + (zero ? "zero" : "modelled");
        registerTransferRow(profile + "/in_process", [zero](benchmark::State& s) { engineRun(s, zero, Path::InProcess); });
        registerTransferRow(profile + "/pty", [zero](benchmark::State& s) { engineRun(s, zero, Path::Pty); });
        registerTransferRow(profile + "/pty/window", [zero](benchmark::State& s) { windowRun(s, zero); });
    }
    registerTransferRow("Firmware/zero/pty/ostilctl", ostilctlRun);
    return true;
}();

}  // namespace
