/*
 * Turns the serial device list and a cable kind into sentences for the user. It says whether the
 * kind's cable is listed and, when an adapter with the kind's description carries another serial
 * number, gives the OSTIL_EXTRA_DEVICES value that would name it. It also words who holds a cable.
 * cableState relies on serialMismatch, so both judge presence by description alone.
 */
#include "cli/cli_cable_check.h"

namespace ostil::cli {

// Any listed adapter with both the description and the serial number ends the search with no
// complaint, wherever it stands in the list. Otherwise the first description match is kept for the
// message.
std::string serialMismatch(const std::vector<SerialDeviceInfo>& devices, const link::CableKind& kind) {
    const SerialDeviceInfo* other = nullptr;
    for (const SerialDeviceInfo& d : devices) {
        if (d.description != kind.description) continue;
        if (d.serialNumber == kind.serialNumber) return {};
        if (!other) other = &d;
    }
    if (!other) return {};
    // An adapter with no path still gets a complete suggestion, with PATH left for the user to
    // fill in.
    const std::string path = other->path.empty() ? "PATH" : other->path;
    return std::string("the \"") + kind.description + "\" cable is there, but with serial number \"" + other->serialNumber +
           "\", and this cable kind is opened by serial number \"" + kind.serialNumber +
           "\"; to use it, name it so: OSTIL_EXTRA_DEVICES=\"" + kind.description + ";" + kind.serialNumber + ";" + path + "\"";
}

std::string cableState(const std::vector<SerialDeviceInfo>& devices, const link::CableKind& kind) {
    bool found = false;
    for (const SerialDeviceInfo& d : devices) found = found || d.description == kind.description;
    if (!found) return "absent";
    const std::string mismatch = serialMismatch(devices, kind);
    return mismatch.empty() ? "present" : "present, but it cannot be opened: " + mismatch;
}

std::string holderText(const DeviceHolder& holder) {
    // A pid of zero or below counts as unknown.
    if (holder.pid <= 0) return "another process";
    return "process " + std::to_string(holder.pid) + (holder.program.empty() ? std::string() : " (" + holder.program + ")");
}

}  // namespace ostil::cli
