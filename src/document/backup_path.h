#pragma once
// Where a copy of what a device held before a write is kept (ostilctl --backup DIR,
// the window's "Keep a copy before writing"): DIR/<device>-<YYYYMMDD-HHMMSS>.<extension>, in local time. The device is named by
// its USB port location ("1-2.3", the socket it is plugged into), else by the file
// name of its path (a pseudo-terminal's "3"), else by the cable's kind.
#include "link/cable_kinds.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <string>

namespace ostil::document {

// A name no file has yet: a second copy within the same second gets "-2", "-3" ...
std::string backupPath(const std::string& folder, DeviceBus& bus, const link::CableKind& cable, Clock& clock,
                       const std::string& extension);

}  // namespace ostil::document
