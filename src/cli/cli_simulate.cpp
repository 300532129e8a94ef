/*
 * Runs the simulate command: a simulated keypad or door phone is offered on a pseudo-terminal
 * until SIGINT or SIGTERM arrives. For a door phone, a short read-only session on an empty bus
 * first powers it up with the selected model's defaults. runOnPty then opens the bridge, prints
 * its path and the environment entry that exposes it, and checks a signal flag every 100 ms before
 * stopping the bridge.
 */
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"

#include "link/cable_kinds.h"
#include "document/simulator_power_up.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_door_phone.h"
#include "sim/simulated_keypad.h"

#include <csignal>
#include <ostream>
#include <thread>

namespace ostil::cli {
namespace {

// The handlers only set this flag; a volatile sig_atomic_t may be written in a signal handler and
// read by the waiting loop.
volatile std::sig_atomic_t interrupted = 0;
void onSignal(int) { interrupted = 1; }

// Runs a simulated device behind a pseudo-terminal until interrupted.
int runOnPty(std::shared_ptr<sim::SimulatedDevice> device, const std::string& what, Streams& io) {
    sim::PtyBridge bridge(device);
    if (!bridge.open()) {
        tell(io, bridge.error());
        return kExitDevice;
    }
    say(io.out, "Simulated ", what, " on ", bridge.path(), " (", device->description(), " cable)");
    say(io.out, "OSTIL_EXTRA_DEVICES=\"", bridge.extraDevicesEntry(), "\"");
    say(io.out, "Running until interrupted (Ctrl+C).");
    io.out.flush();
    // The flag is cleared before the handlers are installed, so an earlier interrupt does not end
    // this run at once.
    interrupted = 0;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // The handlers are installed before the bridge starts, so Ctrl+C sets the flag instead of
    // ending the process, and the bridge is stopped.
    bridge.start();
    while (!interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bridge.stop();
    say(io.out, "Stopped.");
    return kExitOk;
}

}  // namespace

int commandSimulate(const Invocation& inv, Streams& io) {
    if (!inv.hasFlag("--pty")) {
        tell(io, "simulate needs --pty (the simulated door phone is offered on a pseudo-terminal)");
        return kExitUsage;
    }
    // --keypad wins over any cable kind from --simulate.
    if (inv.hasFlag("--keypad"))
        return runOnPty(std::make_shared<sim::SimulatedKeypad>(sim::KeypadTiming::fromEnvironment()), "keypad", io);
    // Any --simulate value other than "zemi", the empty one included, picks the VRDK cable.
    const link::CableKind& kind = inv.global.simulate == "zemi" ? link::kZemiCable : link::kVrdkCable;
    auto phone = std::make_shared<sim::SimulatedDoorPhone>(kind, *defaultClock());
    phone->setTiming(sim::timingFromEnvironment());
    {
        // It powers up with the selected model's defaults, as under --simulate.
        auto bus = makeEmptyBus(*defaultClock());
        Session session(inv, io, *bus, *defaultClock(), FolderUse::ReadOnly);
        session.start();
        document::powerUpSimulatedDoorPhone(session.document(), *phone);
    }
    return runOnPty(phone, "door phone", io);
}

}  // namespace ostil::cli
