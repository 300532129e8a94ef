/*
 * Decides, before a device command runs, whether the cable it will use is unambiguous.
 * cableRefusal first lets through commands that talk to no device, and handles simulated runs. It
 * then reports a keypad cable held by another process and lists every serial device. Only when two
 * or more are listed, or --device was given, does it work out the needed cable kind: the Zemi kind
 * for keypad commands, otherwise the model's, through a silent start-up. It then checks the
 * --device choice or counts the candidates, printing them with an exit status on refusal; nullopt
 * lets the command go on.
 */
#include "cli/cli_cable_choice.h"

#include "cli/cli_cable_check.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "link/cable_kinds.h"

#include <set>
#include <sstream>

namespace ostil::cli {
namespace {

// Only these exact names count as door-phone commands. The keypad commands are matched separately
// below, as whole two-word names.
bool talksToDoorPhone(const std::string& command) {
    static const std::set<std::string> commands = {"status", "read", "write", "firmware", "day-night", "set-clock"};
    return commands.count(command) != 0;
}

bool talksToKeypad(const std::string& command) {
    static const std::set<std::string> commands = {"keypad status", "keypad read", "keypad write"};
    return commands.count(command) != 0;
}

// The cable the selected model uses, as the window's own start-up decides it.
const link::CableKind& modelCable(const Invocation& inv) {
    // The probe start-up writes into a string that is thrown away and reads from an empty stream,
    // so the user sees none of it. Only the global options are copied into the probe; the command,
    // arguments and flags are left out.
    std::ostringstream quiet;
    std::istringstream none;
    Streams silent{quiet, quiet, none};
    Invocation probe;
    probe.global = inv.global;
    // The start-up runs over makeEmptyBus rather than the environment's bus, with
    // FolderUse::ReadOnly, so only its reading of the settings decides UseZemiCable.
    auto bus = makeEmptyBus(inv.env->clock);
    Session session(probe, silent, *bus, inv.env->clock, FolderUse::ReadOnly);
    session.start();
    // The reference points at one of the two cable-kind constants, not into the session, so it
    // stays valid after the session ends.
    return session.document().link().UseZemiCable ? link::kZemiCable : link::kVrdkCable;
}

// The cables of the kind on the bus, in the order the link tries them.
std::vector<SerialDeviceInfo> cablesOf(const link::CableKind& kind, const GlobalOptions& options, const Environment& env) {
    // Callers pass options with --device cleared to see every cable, or with it kept to test the
    // user's choice. Only the serial number is compared, not the description.
    auto bus = env.makeBus(options);
    std::vector<SerialDeviceInfo> devices, cables;
    bus->listDevices(devices);
    for (const SerialDeviceInfo& d : devices)
        if (d.serialNumber == kind.serialNumber) cables.push_back(d);
    return cables;
}

void listCables(const std::vector<SerialDeviceInfo>& cables, Streams& io) {
    // The port location is added in brackets only when the device reports one.
    for (const SerialDeviceInfo& d : cables)
        say(io.err, "  ", d.path, d.portLocation.empty() ? std::string() : "  (port " + d.portLocation + ")");
}

}  // namespace

std::vector<SerialDeviceInfo> cablesOfModel(const Invocation& inv) {
    // Clearing --device makes the list hold every cable of the kind, not just the chosen one.
    GlobalOptions everyCable = inv.global;
    everyCable.device.clear();
    return cablesOf(modelCable(inv), everyCable, *inv.env);
}

std::optional<int> cableRefusal(const Invocation& inv, Streams& io) {
    const bool keypad = talksToKeypad(inv.command);
    if (!keypad && !talksToDoorPhone(inv.command)) return std::nullopt;
    // A simulated door phone needs no cable: without --device there is nothing to check, and with
    // it the choice is a usage error.
    if (!inv.global.simulate.empty()) {
        if (inv.global.device.empty()) return std::nullopt;
        tell(io, "--device picks a cable; the simulated door phone (--simulate) has none to pick");
        return kExitUsage;
    }
    if (keypad) {
        // The keypad's link takes its cable only for each exchange: a cable in use is told here, at once.
        const auto cables = cablesOf(link::kZemiCable, inv.global, *inv.env);
        // The holder is checked only when exactly one Zemi cable is listed. With two or more, the
        // choice check below asks for --device first; with none, the command reports the missing
        // keypad itself.
        if (cables.size() == 1) {
            if (const auto holder = inv.env->makeBus(inv.global)->holderOf(cables.front().path)) {
                tell(io, "the \"", link::kZemiCable.description, "\" cable ", cables.front().path, " is in use by ",
                     holderText(*holder), "; wait until it has finished, then try again");
                return kExitDevice;
            }
        }
    }
    // Without a choice to make the model's cable need not be known.
    GlobalOptions everyCable = inv.global;
    everyCable.device.clear();
    std::vector<SerialDeviceInfo> all;
    inv.env->makeBus(everyCable)->listDevices(all);
    // For example, one serial device listed and no --device returns at once, skipping the silent
    // start-up in modelCable.
    if (all.size() < 2 && inv.global.device.empty()) return std::nullopt;

    const link::CableKind& kind = keypad ? link::kZemiCable : modelCable(inv);
    const std::string name = std::string("\"") + kind.description + "\"";
    if (!inv.global.device.empty()) {
        // The chosen device is a cable of the right kind, so the command may go on.
        if (!cablesOf(kind, inv.global, *inv.env).empty()) return std::nullopt;
        const auto choices = cablesOf(kind, everyCable, *inv.env);
        // Both messages are followed by the same list, which is empty in the first case.
        if (choices.empty()) tell(io, "--device ", inv.global.device, ": there is no ", name, " cable there, nor anywhere else");
        else tell(io, "--device ", inv.global.device, ": there is no ", name, " cable there; the ", name, " cables are:");
        listCables(choices, io);
        return kExitUsage;
    }
    const auto cables = cablesOf(kind, everyCable, *inv.env);
    // Zero or one cable of the kind: nothing to pick, and a missing cable is reported by the
    // command itself.
    if (cables.size() < 2) return std::nullopt;
    tell(io, "several ", name, " cables are plugged in; pick one with --device PATH or --device PORT:");
    listCables(cables, io);
    return kExitUsage;
}

}  // namespace ostil::cli
