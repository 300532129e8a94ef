#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"

#include "cli/cli_cable_check.h"

#include <ostream>

namespace ostil::cli {

int commandDevices(const Invocation& inv, Streams& io) {
    auto bus = inv.env->makeBus(inv.global);
    std::vector<SerialDeviceInfo> devices;
    int status = bus->listDevices(devices);
    if (status != port_status::Ok) {
        tell(io, "the serial devices cannot be listed (status ", status, ")");
        return kExitDevice;
    }
    if (devices.empty()) say(io.out, "No serial devices.");
    for (const SerialDeviceInfo& d : devices)
        say(io.out, "\"", d.description, "\"  serial \"", d.serialNumber, "\"  ", d.path);
    say(io.out, "VRDK cable: ", cableState(devices, link::kVrdkCable));
    say(io.out, "Zemi cable: ", cableState(devices, link::kZemiCable));
    return kExitOk;
}

}  // namespace ostil::cli
