#include "platform/usb_sysfs.h"

#include <filesystem>
#include <fstream>

namespace ostil {
namespace fs = std::filesystem;
namespace {

// A sysfs attribute's text without the newline the kernel appends. Blanks stay: they
// are part of the device's own string, and a cable is told apart by its exact text.
std::string readAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return line;
}

bool isBelow(const fs::path& dir, const fs::path& root) {
    auto d = dir.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++d) {
        if (d == dir.end() || *d != *r) return false;
    }
    return d != dir.end();
}

}  // namespace

UsbIdentity usbIdentityOfTty(const std::string& sysfsRoot, const std::string& ttyName) {
    std::error_code ec;
    const fs::path root = fs::canonical(sysfsRoot, ec);
    if (ec) return {};
    fs::path dir = fs::canonical(root / "class" / "tty" / ttyName / "device", ec);
    if (ec) return {};
    // Walk up, but never out of the sysfs tree: the USB device is below its root.
    // Stopping at idVendor rather than at the first product file matters: an adapter
    // without a product string must not borrow the product of the hub above it.
    for (; isBelow(dir, root); dir = dir.parent_path()) {
        if (fs::exists(dir / "idVendor", ec)) {
            return {readAttribute(dir / "product"), readAttribute(dir / "serial"), dir.filename().string()};
        }
    }
    return {};
}

bool lowerLatencyTimer(const std::string& sysfsRoot, const std::string& ttyName) {
    const fs::path file = fs::path(sysfsRoot) / "class" / "tty" / ttyName / "device" / "latency_timer";
    const std::string now = readAttribute(file);
    if (now.empty()) return false;
    if (now == "1") return true;
    std::ofstream out(file);
    out << "1\n";
    out.flush();
    return static_cast<bool>(out) && readAttribute(file) == "1";
}

}  // namespace ostil
