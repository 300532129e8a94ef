// Transfer durations against the simulated door phone, in real time, each beside
// its floor: the wire time of the bytes, the pauses the protocol mandates and the
// door phone's own processing (the simulator's timing model). The ratio counter is
// duration / floor; 1.0 would be a transfer that never waits for anything else.
#include "link/door_phone_protocol.h"
#include "mainwindow/main_window.h"
#include "mainwindow/timer_loop.h"
#include "mainwindow/user_interface.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace ostil;
namespace proto = link::protocol;
using Phone = sim::SimulatedDoorPhone;

struct Rig {
    std::string folder;
    SystemClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<Phone> phone = std::make_shared<Phone>(link::kVrdkCable, clock);
    mainwindow::ScriptedUserInterface ui;
    std::unique_ptr<mainwindow::MainWindow> window;
    std::unique_ptr<mainwindow::TimerLoop> timers;

    Rig() {
        char tmpl[] = "/tmp/ostil-bench-XXXXXX";
        folder = std::string(::mkdtemp(tmpl)) + "/";
        // An installed program folder: language file, model templates and pictures.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data"))
            std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
        bus.attach(phone);
        ui.defaultAnswer = mainwindow::Answer::Yes;
        window = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{clock, bus, ui, folder, {}});
        window->Forw({});
        timers = std::make_unique<mainwindow::TimerLoop>(clock, *window);
        // Until the first status reply has been seen: the link is open and idle.
        timers->runUntil([this] { return !window->transfer.FirmwareVersionText.empty() || window->link().Connected; }, 5000);
        timers->runFor(2500);
    }
    ~Rig() {
        timers.reset();
        window.reset();
        std::filesystem::remove_all(folder);
    }
    bool idle() { return !window->sequencer().inTransferMode() && !window->ReadAllPending && !window->WriteAllPending; }

    // Runs a menu command and waits until its transfers are over; returns the seconds taken.
    double run(const std::string& menuItem) {
        auto start = std::chrono::steady_clock::now();
        window->form().userClick(menuItem);
        timers->runUntil([this] { return idle(); }, 120000);
        if (std::getenv("OSTIL_BENCH_VERBOSE"))
            for (const auto& m : ui.messages) std::fprintf(stderr, "message: %s\n", m.text.c_str());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// ---- Floors, in seconds -----------------------------------------------------------------
double byteTime() { return 10.0 / 9600.0; }
double ms(double v) { return v / 1000.0; }
double us(double v) { return v / 1e6; }
double transferModeFrame() {
    return ms(proto::kTransferModeFirstPauseMs + proto::kTransferModeSecondPauseMs) * 2 + ms(proto::kTransferEndPauseMs);
}
// Bytes sent with a pause after each: a byte is on the wire while the pause after it
// runs, and the last pause overlaps the door phone's work.
double sent(int bytes) {
    return (bytes - 1) * std::max(ms(proto::kBytePauseMs), byteTime()) + byteTime();
}
double readParamsFloor() {
    return transferModeFrame() + sent(2) + us(Phone::kCommandMicros) + proto::kParamBlockLength * byteTime();
}
// "W" "P", then each position as soon as the "D" for the one before has come.
double writeParamsFloor() {
    double perByte = byteTime() + us(Phone::kEepromWriteMicros) + byteTime();
    return transferModeFrame() + ms(2 * proto::kBytePauseMs) + proto::kParamWriteCount * perByte;
}
constexpr int kRecords = 198;
double readNumbersFloor() {
    double perRecord = sent(3) + us(Phone::kCommandMicros + Phone::kRecordMicros) + proto::kNumberRecordLength * byteTime();
    return transferModeFrame() + kRecords * perRecord;
}
double writeNumbersFloor() {
    double perRecord = sent(3 + proto::kNumberRecordLength) +
                       us(Phone::kRecordMicros + proto::kNumberRecordLength * Phone::kEepromWriteMicros) + byteTime();
    return transferModeFrame() + kRecords * perRecord;
}
// Read all and Write all: the numbers start at the first supervisor tick after the parameters.
double supervisorPeriod() { return ms(proto::kSupervisorPeriodMs); }

void measure(benchmark::State& state, const std::string& menuItem, const std::function<double()>& floor) {
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig;
        state.ResumeTiming();
        double seconds = rig.run(menuItem);
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
        state.counters["floor_s"] = floor();
        state.counters["ratio"] = seconds / floor();
    }
}

void BM_ReadParameters(benchmark::State& s) { measure(s, "Readparameters1", readParamsFloor); }
void BM_WriteParameters(benchmark::State& s) { measure(s, "Writeparameters1", writeParamsFloor); }
void BM_ReadPhoneNumbers(benchmark::State& s) { measure(s, "Readphonenumbers1", readNumbersFloor); }
void BM_WritePhoneNumbers(benchmark::State& s) { measure(s, "Writephonenumbers1", writeNumbersFloor); }
void BM_ReadAll(benchmark::State& s) {
    measure(s, "Readall1", [] { return readParamsFloor() + supervisorPeriod() + readNumbersFloor(); });
}
void BM_WriteAll(benchmark::State& s) {
    measure(s, "Writeall1", [] { return writeParamsFloor() + supervisorPeriod() + writeNumbersFloor(); });
}

}  // namespace

BENCHMARK(BM_ReadParameters)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteParameters)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPhoneNumbers)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePhoneNumbers)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
