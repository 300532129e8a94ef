// A full firmware image (1983 packets) against the simulated door phone's loader,
// in real time, beside its floor: every byte and its one-byte answer on the wire at
// 9600 baud 8N1, the first wake step, and the loader's own times as the timing
// profile has them (boot, answer, flash write). Both profiles, in-process and over a
// pseudo-terminal through the real tty backend. Names: Firmware/<profile>/<path>.
#include "firmware/cable_loader_port.h"
#include "firmware/hex_file.h"
#include "firmware/loader_engine.h"
#include "firmware/reply_wait.h"
#include "link/link_state.h"
#include "params/status_record_codec.h"
#include "sim/simulated_door_phone.h"
#include "support/hex_text.h"

#include "door_phone_line.h"
#include "floor_counters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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

void measure(benchmark::State& state, bool zero, Path path) {
    const firmware::HexReadResult hex = firmware::readFirmwareHex(hexFileFor(fullProgram()));
    for (auto _ : state) {
        state.PauseTiming();
        SystemClock clock;
        auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, clock);
        phone->setTiming(zero ? sim::DoorPhoneTiming::zero() : sim::DoorPhoneTiming::modelled());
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
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        line.stop();
        if (run.end() != firmware::LoaderEnd::Finished) {
            state.SkipWithError("the upgrade did not finish");
            return;
        }
        reportAgainstFloor(state, seconds, floorSeconds(phone->loader().timing, run.packetCount(), unlock));
        state.ResumeTiming();
    }
}

const bool registered = [] {
    for (bool zero : {true, false})
        for (Path path : {Path::InProcess, Path::Pty})
            benchmark::RegisterBenchmark(
                (std::string("Firmware/") + (zero ? "zero" : "modelled") + "/" + (path == Path::Pty ? "pty" : "in_process"))
                    .c_str(),
                [zero, path](benchmark::State& s) { measure(s, zero, path); })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
