/*
 * Lists the serial devices the bus reports, either as text lines or as one JSON object, with each
 * device's holder and whether the VRDK and Zemi cables are present. commandDevices makes a bus
 * through the environment's factory and asks it for the list. It then picks the output by --json.
 * Both outputs ask the bus for each path's holder and ask cableState about each cable kind. When
 * listing fails, only standard error is written.
 */
#include "cli/cli_commands.h"
#include "cli/cli_json.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"

#include "cli/cli_cable_check.h"

#include <optional>
#include <ostream>

namespace ostil::cli {
namespace {

std::string useText(const std::optional<DeviceHolder>& holder) {
    return holder ? "in use by " + holderText(*holder) : "free";
}

// No holder gives JSON null. A pid of 0 or less and an empty program name also become null, so pid
// 0 with program "x" gives {"pid": null, "program": "x"}.
std::string jsonHolder(const std::optional<DeviceHolder>& holder) {
    if (!holder) return "null";
    return "{\"pid\": " + (holder->pid > 0 ? std::to_string(holder->pid) : std::string("null")) +
           ", \"program\": " + (holder->program.empty() ? std::string("null") : jsonString(holder->program)) + "}";
}

// Empty text is written as null, not as "".
std::string jsonOrNull(const std::string& text) { return text.empty() ? "null" : jsonString(text); }

// Every text from the host (paths, ports, descriptions, serial numbers, program
// names) is written through jsonString.
void printJson(const std::vector<SerialDeviceInfo>& devices, DeviceBus& bus, std::ostream& json) {
    json << "{\"devices\": [";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const SerialDeviceInfo& d = devices[i];
        // The first entry is put after a newline and two blanks, and each later one after a comma
        // as well, so every device stands on its own line.
        json << (i ? ",\n  " : "\n  ") << "{\"path\": " << jsonString(d.path) << ", \"port\": " << jsonOrNull(d.portLocation)
             << ", \"kind\": " << jsonString(d.description) << ", \"serial\": " << jsonString(d.serialNumber)
             << ", \"heldBy\": " << jsonHolder(bus.holderOf(d.path)) << "}";
    }
    // An empty list closes at once, giving {"devices": [], then the cable states. A filled list
    // closes on a line of its own.
    json << (devices.empty() ? "]" : "\n]") << ",\n \"vrdkCable\": " << jsonString(cableState(devices, link::kVrdkCable))
         << ",\n \"zemiCable\": " << jsonString(cableState(devices, link::kZemiCable)) << "}\n";
}

}  // namespace

int commandDevices(const Invocation& inv, Streams& io) {
    // The bus comes from the environment, so --simulate or a test's bus is listed instead of the
    // host's serial devices.
    auto bus = inv.env->makeBus(inv.global);
    std::vector<SerialDeviceInfo> devices;
    int status = bus->listDevices(devices);
    // Any status other than Ok ends the command before a line is written to standard output, with
    // exit status 3.
    if (status != port_status::Ok) {
        tell(io, "the serial devices cannot be listed (status ", status, ")");
        return kExitDevice;
    }
    // --json skips the "No serial devices." line: an empty list still prints the whole object.
    if (inv.hasFlag("--json")) {
        printJson(devices, *bus, io.out);
        return kExitOk;
    }
    if (devices.empty()) say(io.out, "No serial devices.");
    // An empty port location shows as "-".
    for (const SerialDeviceInfo& d : devices)
        say(io.out, d.path, "  port ", d.portLocation.empty() ? "-" : d.portLocation, "  \"", d.description,
            "\"  serial \"", d.serialNumber, "\"  ", useText(bus->holderOf(d.path)));
    // The cable states are printed even when no device was listed.
    say(io.out, "VRDK cable: ", cableState(devices, link::kVrdkCable));
    say(io.out, "Zemi cable: ", cableState(devices, link::kZemiCable));
    return kExitOk;
}

}  // namespace ostil::cli
