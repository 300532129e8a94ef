#pragma once
// The USB identity of a tty as the kernel publishes it in sysfs: the product string
// and serial number of the USB device the tty belongs to.
#include <string>

namespace ostil {

struct UsbIdentity {
    std::string product;  // empty when the device has no product string
    std::string serial;   // empty when the device has no serial number
    std::string port;     // the USB device's sysfs name, its place on the bus ("1-2.3")
};

// Follows <sysfsRoot>/class/tty/<ttyName>/device up to the USB device directory (the
// first ancestor with an idVendor file; interfaces have none) and reads its product
// and serial files; its directory's name is the port. Anything missing gives empty fields, never an error.
UsbIdentity usbIdentityOfTty(const std::string& sysfsRoot, const std::string& ttyName);

// A USB serial adapter holds a short reply back for its latency timer (16 ms by
// default) before it hands it to the host; every one-byte answer of the door phone
// would wait that long. Sets <sysfsRoot>/class/tty/<ttyName>/device/latency_timer to
// 1 ms when it is higher. Best effort: true when the timer is now 1 ms; false when the
// tty has no such timer or the user may not change it (the shipped udev rule does).
bool lowerLatencyTimer(const std::string& sysfsRoot, const std::string& ttyName);

}  // namespace ostil
