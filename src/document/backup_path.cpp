/*
 * Builds a fresh file name for a device backup. deviceName takes the first bus device whose
 * description matches the cable kind and names it by port location, then by its path's last
 * component, then by the kind's description. backupPath joins that name to the folder with a local
 * timestamp.
 */
#include "document/backup_path.h"

#include <filesystem>
#include <vector>

namespace ostil::document {
namespace {

std::string deviceName(DeviceBus& bus, const link::CableKind& cable) {
    std::vector<SerialDeviceInfo> devices;
    bus.listDevices(devices);
    for (const SerialDeviceInfo& d : devices) {
        if (d.description != cable.description) continue;
        // Cables of a kind share their serial number: the socket tells them apart.
        if (!d.portLocation.empty()) return d.portLocation;
        // A matching device with neither port location nor path is skipped, so a later match may
        // still name it.
        if (d.path.empty()) continue;
        const std::string name = std::filesystem::path(d.path).filename().string();
        if (!name.empty()) return name;
    }
    return cable.description;
}

}  // namespace

std::string backupPath(const std::string& folder, DeviceBus& bus, const link::CableKind& cable, Clock& clock,
                       const std::string& extension) {
    const std::string stem = (std::filesystem::path(folder) / deviceName(bus, cable)).string() + "-" +
                             localTimeText(clock.wallNow(), "%Y%m%d-%H%M%S");
    std::string path = stem + "." + extension;
    std::error_code ignored;
    // An error from exists counts as "no file", so that name is used; with stem S, S.bin taken
    // tries S-2.bin, then S-3.bin.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n) path = stem + "-" + std::to_string(n) + "." + extension;
    return path;
}

}  // namespace ostil::document
