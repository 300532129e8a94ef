/*
 * Builds names for backup copies: the copies folder among the program's state files, and a file
 * name made from the cable's device name, the local time and a counter that avoids files already
 * there.
 */
#include "link/backup_path.h"

#include "platform/program_file.h"

#include <filesystem>
#include <vector>

namespace ostil::link {
namespace {

constexpr const char* kCopiesFolderName = "backups";

// Takes the first listed device with the cable's exact description that gives a file name; when
// there is none, the description itself becomes the name.
std::string deviceName(DeviceBus& bus, const CableKind& cable) {
    std::vector<SerialDeviceInfo> devices;
    bus.listDevices(devices);
    for (const SerialDeviceInfo& d : devices) {
        if (d.description != cable.description) continue;
        if (std::string name = deviceFileName(d); !name.empty()) return name;
    }
    return cable.description;
}

}  // namespace

std::string deviceFileName(const SerialDeviceInfo& device) {
    // Cables of a kind share their serial number: the socket tells them apart.
    if (!device.portLocation.empty()) return device.portLocation;
    return device.path.empty() ? std::string() : std::filesystem::path(device.path).filename().string();
}

std::string copiesFolderPath(const std::string& programFolder) { return stateFilePath(programFolder, kCopiesFolderName); }

std::string copiesFolder(const std::string& programFolder) {
    const std::string folder = copiesFolderPath(programFolder);
    if (folder.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Errors from creating the folder are not thrown; the folder is returned only when it exists
    // as a folder afterwards, and an empty string otherwise.
    return std::filesystem::is_directory(folder, error) ? folder : std::string();
}

std::string backupPath(const std::string& folder, DeviceBus& bus, const CableKind& cable, Clock& clock,
                       const std::string& extension) {
    const std::string stem = (std::filesystem::path(folder) / deviceName(bus, cable)).string() + "-" +
                             localTimeText(clock.wallNow(), "%Y%m%d-%H%M%S");
    std::string path = stem + "." + extension;
    std::error_code ignored;
    // A name already taken gets -2, -3 and so on before the extension. An error while checking
    // counts as the file not existing, so that name is used.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n) path = stem + "-" + std::to_string(n) + "." + extension;
    return path;
}

}  // namespace ostil::link
