#include "cli/cli_commands.h"
#include "cli/cli_session.h"

#include "cli/cli_cable_check.h"

#include <ostream>

namespace ostil::cli {

int commandDevices(const Invocation& inv, Streams& io) {
    auto bus = inv.env->makeBus(inv.global);
    std::vector<SerialDeviceInfo> devices;
    int status = bus->listDevices(devices);
    if (status != port_status::Ok) {
        io.err << "ostilctl: the serial devices cannot be listed (status " << status << ")\n";
        return kExitDevice;
    }
    if (devices.empty()) io.out << "No serial devices.\n";
    for (const SerialDeviceInfo& d : devices)
        io.out << "\"" << d.description << "\"  serial \"" << d.serialNumber << "\"  " << d.path << "\n";
    io.out << "VRDK cable: " << cableState(devices, link::kVrdkCable) << "\n";
    io.out << "Zemi cable: " << cableState(devices, link::kZemiCable) << "\n";
    return kExitOk;
}

}  // namespace ostil::cli
