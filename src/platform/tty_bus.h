#pragma once
// The device bus of a Linux host: USB serial adapters (/dev/ttyUSB*, /dev/ttyACM*)
// described by their USB product string and serial number from sysfs, followed by the
// devices named by hand in OSTIL_EXTRA_DEVICES (see extra_devices.h).
#include "platform/serial_device.h"

#include <map>
#include <memory>

#include <string>
#include <vector>

namespace ostil {

class CableLock;

class TtyBus : public DeviceBus {
public:
    // The host's devices plus those named in OSTIL_EXTRA_DEVICES.
    TtyBus();
    // The roots are injectable so tests can point at a fake tree.
    // An empty lock folder is the user's private lock folder.
    explicit TtyBus(std::string extraDevicesText, std::string sysfsRoot = "/sys",
                    std::string devRoot = "/dev", std::string lockFolder = {});
    ~TtyBus() override;

    // From here the bus sees only the device with this path or USB port location
    // ("1-2.3"): the one cable a user picked among several of a kind.
    void pick(std::string pathOrPort) { pick_ = std::move(pathOrPort); }

    // Adapters sorted by name (ttyACM before ttyUSB, ttyUSB2 before ttyUSB10), then the
    // extra devices in the order given. Never fails: a missing folder lists nothing.
    int listDevices(std::vector<SerialDeviceInfo>& out) override;
    // The first listed device with exactly this serial number; an empty serial number
    // addresses nothing (devices without one cannot be opened by it).
    // The cable's lock (cable_lock.h) is taken at the first open and held until the bus
    // ends; a cable another process holds is refused with DeviceNotOpened.
    int open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) override;
    int claim(const std::string& path, DeviceHolder& holder) override;
    std::optional<DeviceHolder> holderOf(const std::string& path) override;

private:
    std::vector<SerialDeviceInfo> extraDevices_;
    std::string sysfsRoot_;
    std::string devRoot_;
    std::string lockFolder_;
    std::string pick_;  // empty: every device
    std::map<std::string, std::unique_ptr<CableLock>> locks_;  // by device path
};

}  // namespace ostil
