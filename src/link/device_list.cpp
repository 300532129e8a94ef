/*
 * Answers device count and description queries by listing the bus afresh on each call, keeping the
 * result in DeviceCount or Description and returning the bus status.
 */
#include "link/device_list.h"

#include <vector>

namespace ostil::link {

int DeviceList::GetFTDeviceCount() {
    std::vector<SerialDeviceInfo> devices;
    int status = bus_.listDevices(devices);
    if (status == port_status::Ok) DeviceCount = static_cast<std::uint32_t>(devices.size());
    return status;
}

int DeviceList::GetFTDeviceDescription(std::uint32_t index) {
    std::vector<SerialDeviceInfo> devices;
    int status = bus_.listDevices(devices);
    if (status != port_status::Ok) return status;
    // The index refers to the list taken in this call, which may differ from the one counted
    // earlier.
    if (index >= devices.size()) return port_status::DeviceNotFound;
    std::string d = devices[index].description;
    // The text ends at its first NUL, and at most 49 bytes fit.
    if (auto nul = d.find('\0'); nul != std::string::npos) d.resize(nul);
    if (d.size() > kDescriptionLimit) d.resize(kDescriptionLimit);
    Description = d;
    return port_status::Ok;
}

}  // namespace ostil::link
