#pragma once
// The USB identity of a tty as the kernel publishes it in sysfs: the product string
// and serial number of the USB device the tty belongs to.
#include <string>

namespace ostil {

struct UsbIdentity {
    std::string product;  // empty when the device has no product string
    std::string serial;   // empty when the device has no serial number
};

// Follows <sysfsRoot>/class/tty/<ttyName>/device up to the USB device directory (the
// first ancestor with an idVendor file; interfaces have none) and reads its product
// and serial files. Anything missing gives empty fields, never an error.
UsbIdentity usbIdentityOfTty(const std::string& sysfsRoot, const std::string& ttyName);

}  // namespace ostil
