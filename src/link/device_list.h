#pragma once
// The device-list queries: how many adapters are attached and the description of
// each. A failed query leaves the previous count or description in place.
#include "platform/serial_device.h"

#include <cstdint>
#include <string>

namespace ostil::link {

class DeviceList {
public:
    explicit DeviceList(DeviceBus& bus) : bus_(bus) {}

    // Counts the attached devices into DeviceCount; returns the status.
    int GetFTDeviceCount();
    // Reads the description of device index (0-based) into Description, cut to 49
    // characters as the 50-byte buffer of the driver interface allows.
    int GetFTDeviceDescription(std::uint32_t index);

    std::uint32_t DeviceCount = 0;
    std::string Description;

    static constexpr std::size_t kDescriptionLimit = 49;

private:
    DeviceBus& bus_;
};

}  // namespace ostil::link
