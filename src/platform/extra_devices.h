#pragma once
// Serial devices named by hand in OSTIL_EXTRA_DEVICES: adapters whose USB descriptors
// the sysfs lookup cannot see, and pseudo-terminals for tests.
//
// The text is a comma-separated list of "description;serial;path" entries. Blanks
// around an entry are dropped; inside an entry the fields are taken as written, so a
// description keeps its inner blanks exactly as a device would report them. An entry
// that does not have exactly three fields, or whose serial number or path is empty,
// is skipped. The description may be empty (a device without a product string).
#include "platform/serial_device.h"

#include <string>
#include <vector>

namespace ostil {

inline constexpr const char* ExtraDevicesVariable = "OSTIL_EXTRA_DEVICES";

std::vector<SerialDeviceInfo> parseExtraDevices(const std::string& text);

// The variable's text, or empty when it is not set.
std::string extraDevicesFromEnvironment();

}  // namespace ostil
