/*
 * Lists the host's USB serial adapters from the device folder, describes each through sysfs,
 * appends the hand-named extra devices and, when a pick is set, keeps only the picked one. open
 * looks a serial number up in a fresh listing, takes the cable's lock through claim and then opens
 * the tty. Locks are kept in locks_ by device path until the bus is destroyed.
 */
#include "platform/tty_bus.h"

#include "platform/cable_lock.h"
#include "platform/extra_devices.h"
#include "platform/host.h"
#include "platform/tty_channel.h"
#include "platform/usb_sysfs.h"

#include <algorithm>
#include <filesystem>

namespace ostil {
namespace fs = std::filesystem;
namespace {

constexpr const char* AdapterPrefixes[] = {"ttyUSB", "ttyACM"};

// A prefix must be followed by at least one digit and nothing else: "ttyUSB0" counts, "ttyUSB" and
// "ttyUSB0a" do not.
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
    // Both names must hold a digit, which isAdapterName ensures for every name adapterNames sorts.
    // Shorter digit runs sort first, so "9" comes before "10"; runs of equal length compare as
    // text.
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
    // Any error, a missing folder among them, ends the listing with what was found so far.
    for (fs::directory_iterator it(devRoot, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isAdapterName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), adapterOrder);
    return names;
}

// A path names a device also through a link (/dev/serial/by-path/...).
bool samePath(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec1, ec2;
    // A path that cannot be resolved, such as a missing one, matches only an identical text.
    const fs::path ca = fs::canonical(a, ec1), cb = fs::canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

bool isPicked(const SerialDeviceInfo& device, const std::string& pathOrPort) {
    // A slash marks a path; otherwise the text is a port location, which never matches a device
    // that has none.
    if (pathOrPort.find('/') != std::string::npos) return samePath(device.path, pathOrPort);
    return !device.portLocation.empty() && device.portLocation == pathOrPort;
}

}  // namespace

TtyBus::TtyBus() : TtyBus(extraDevicesFromEnvironment()) {}

TtyBus::TtyBus(std::string extraDevicesText, std::string sysfsRoot, std::string devRoot, std::string lockFolder)
    : extraDevices_(parseExtraDevices(extraDevicesText)),
      sysfsRoot_(std::move(sysfsRoot)),
      devRoot_(std::move(devRoot)),
      lockFolder_(lockFolder.empty() ? privateLockFolder() : std::move(lockFolder)) {
    if (!lockFolder_.empty() && lockFolder_.back() != '/') lockFolder_ += '/';
}

TtyBus::~TtyBus() = default;

int TtyBus::listDevices(std::vector<SerialDeviceInfo>& out) {
    out.clear();
    for (const auto& name : adapterNames(devRoot_)) {
        UsbIdentity usb = usbIdentityOfTty(sysfsRoot_, name);
        out.push_back({std::move(usb.product), std::move(usb.serial), (fs::path(devRoot_) / name).string(),
                       std::move(usb.port)});
    }
    out.insert(out.end(), extraDevices_.begin(), extraDevices_.end());
    if (!pick_.empty())
        out.erase(std::remove_if(out.begin(), out.end(), [&](const auto& d) { return !isPicked(d, pick_); }), out.end());
    return port_status::Ok;
}

int TtyBus::open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) {
    out.reset();
    if (serialNumber.empty()) return port_status::DeviceNotFound;
    std::vector<SerialDeviceInfo> devices;
    listDevices(devices);
    for (const auto& device : devices) {
        if (device.serialNumber == serialNumber) {
            DeviceHolder holder;
            // The holder that claim fills is dropped here, and a busy cable gives only
            // DeviceNotOpened. Once claimed, the lock stays held even if the tty open below fails.
            if (claim(device.path, holder) != port_status::Ok) return port_status::DeviceNotOpened;
            lowerLatencyTimer(sysfsRoot_, fs::path(device.path).filename().string());
            return TtyChannel::open(device.path, out);
        }
    }
    return port_status::DeviceNotFound;
}

int TtyBus::claim(const std::string& path, DeviceHolder& holder) {
    // A path this bus already holds is Ok at once and leaves holder untouched.
    if (locks_.count(path)) return port_status::Ok;
    std::unique_ptr<CableLock> lock;
    const int status = CableLock::acquire(lockFolder_, path, lock, holder);
    if (status == port_status::Ok) locks_[path] = std::move(lock);
    return status;
}

std::optional<DeviceHolder> TtyBus::holderOf(const std::string& path) {
    // A cable this bus holds itself is not reported as held by another.
    if (locks_.count(path)) return std::nullopt;
    return cableHolder(lockFolder_, path);
}

}  // namespace ostil
