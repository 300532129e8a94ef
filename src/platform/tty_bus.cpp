#include "platform/tty_bus.h"

#include "platform/extra_devices.h"
#include "platform/tty_channel.h"
#include "platform/usb_sysfs.h"

#include <algorithm>
#include <filesystem>

namespace ostil {
namespace fs = std::filesystem;
namespace {

constexpr const char* AdapterPrefixes[] = {"ttyUSB", "ttyACM"};

bool isAdapterName(const std::string& name) {
    for (const std::string prefix : AdapterPrefixes) {
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + prefix.size(), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            return true;
        }
    }
    return false;
}

// Prefix first, then the number as a number, so ttyUSB10 follows ttyUSB9.
bool adapterOrder(const std::string& a, const std::string& b) {
    const auto digitsA = a.find_first_of("0123456789");
    const auto digitsB = b.find_first_of("0123456789");
    const std::string prefixA = a.substr(0, digitsA), prefixB = b.substr(0, digitsB);
    if (prefixA != prefixB) return prefixA < prefixB;
    const std::string numberA = a.substr(digitsA), numberB = b.substr(digitsB);
    if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
    return numberA < numberB;
}

std::vector<std::string> adapterNames(const std::string& devRoot) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(devRoot, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isAdapterName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), adapterOrder);
    return names;
}

}  // namespace

TtyBus::TtyBus() : TtyBus(extraDevicesFromEnvironment()) {}

TtyBus::TtyBus(std::string extraDevicesText, std::string sysfsRoot, std::string devRoot)
    : extraDevices_(parseExtraDevices(extraDevicesText)),
      sysfsRoot_(std::move(sysfsRoot)),
      devRoot_(std::move(devRoot)) {}

int TtyBus::listDevices(std::vector<SerialDeviceInfo>& out) {
    out.clear();
    for (const auto& name : adapterNames(devRoot_)) {
        UsbIdentity usb = usbIdentityOfTty(sysfsRoot_, name);
        out.push_back({std::move(usb.product), std::move(usb.serial), (fs::path(devRoot_) / name).string()});
    }
    out.insert(out.end(), extraDevices_.begin(), extraDevices_.end());
    return port_status::Ok;
}

int TtyBus::open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) {
    out.reset();
    if (serialNumber.empty()) return port_status::DeviceNotFound;
    std::vector<SerialDeviceInfo> devices;
    listDevices(devices);
    for (const auto& device : devices) {
        if (device.serialNumber == serialNumber) {
            lowerLatencyTimer(sysfsRoot_, fs::path(device.path).filename().string());
            return TtyChannel::open(device.path, out);
        }
    }
    return port_status::DeviceNotFound;
}

}  // namespace ostil
