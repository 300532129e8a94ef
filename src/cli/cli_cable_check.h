#pragma once
// Why a cable that detection sees cannot be opened: detection goes by the
// adapter's description, the open by the serial number of the cable kind.
#include "link/cable_kinds.h"
#include "platform/serial_device.h"

#include <string>
#include <vector>

namespace ostil::cli {

// The cable's state for the user: "present", "absent", or, when adapters with
// the kind's description are listed but none with its serial number, what is
// wrong and how to name the adapter in OSTIL_EXTRA_DEVICES.
std::string cableState(const std::vector<SerialDeviceInfo>& devices, const link::CableKind& kind);

// The sentence for an adapter of this kind listed under another serial number;
// empty when there is none (or one with the right serial number is listed too).
std::string serialMismatch(const std::vector<SerialDeviceInfo>& devices, const link::CableKind& kind);

// Who uses a cable, for the user: "process 1234 (ostilctl)", or "another process".
std::string holderText(const DeviceHolder& holder);

}  // namespace ostil::cli
