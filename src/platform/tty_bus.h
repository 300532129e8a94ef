#pragma once
// The device bus of a Linux host: USB serial adapters (/dev/ttyUSB*, /dev/ttyACM*)
// described by their USB product string and serial number from sysfs, followed by the
// devices named by hand in OSTIL_EXTRA_DEVICES (see extra_devices.h).
#include "platform/serial_device.h"

#include <string>
#include <vector>

namespace ostil {

class TtyBus : public DeviceBus {
public:
    // The host's devices plus those named in OSTIL_EXTRA_DEVICES.
    TtyBus();
    // The roots are injectable so tests can point at a fake tree.
    explicit TtyBus(std::string extraDevicesText, std::string sysfsRoot = "/sys",
                    std::string devRoot = "/dev");

    // Adapters sorted by name (ttyACM before ttyUSB, ttyUSB2 before ttyUSB10), then the
    // extra devices in the order given. Never fails: a missing folder lists nothing.
    int listDevices(std::vector<SerialDeviceInfo>& out) override;
    // The first listed device with exactly this serial number; an empty serial number
    // addresses nothing (devices without one cannot be opened by it).
    int open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) override;

private:
    std::vector<SerialDeviceInfo> extraDevices_;
    std::string sysfsRoot_;
    std::string devRoot_;
};

}  // namespace ostil
