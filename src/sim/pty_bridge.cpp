#include "sim/pty_bridge.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ostil::sim {

PtyBridge::PtyBridge(std::shared_ptr<SimulatedDevice> device) : device_(std::move(device)), clock_(systemClock_) {}

PtyBridge::PtyBridge(std::shared_ptr<SimulatedDevice> device, Clock& clock)
    : device_(std::move(device)), clock_(clock) {}

PtyBridge::~PtyBridge() {
    stop();
    closeTerminal();
}

bool PtyBridge::open(const std::string& linkPath) {
    linkPath_ = linkPath;
    return openTerminal();
}

bool PtyBridge::openTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error_ = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        error_ = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    path_ = name;
    // Raw on the device side too, so that no byte is changed on its way.
    termios tio{};
    int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave >= 0) {
        if (::tcgetattr(slave, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(slave, TCSANOW, &tio);
        }
        ::close(slave);
    }
    if (!linkPath_.empty()) {
        ::unlink(linkPath_.c_str());
        if (::symlink(path_.c_str(), linkPath_.c_str()) != 0) {
            error_ = "cannot name the pseudo-terminal " + linkPath_ + ": " + std::strerror(errno);
            return false;
        }
    }
    device_->opened(clock_.nowMicros());
    return true;
}

void PtyBridge::closeTerminal() {
    if (master_ < 0) return;
    if (!linkPath_.empty()) ::unlink(linkPath_.c_str());
    ::close(master_);
    master_ = -1;
}

bool PtyBridge::followPlug() {
    if (!device_->plugged()) {
        closeTerminal();
        return true;
    }
    return master_ >= 0 || openTerminal();
}

std::string PtyBridge::extraDevicesEntry() const {
    return device_->description() + ";" + device_->serialNumber() + ";" + path();
}

bool PtyBridge::pump(std::int64_t now) {
    if (!followPlug()) return false;
    if (master_ < 0) return true;
    std::uint8_t buf[256];
    for (;;) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            // Bytes that arrive together crossed the wire one after the other.
            for (ssize_t i = 0; i < n; ++i) device_->received(buf[i], now + (i + 1) * device_->byteMicros());
            continue;
        }
        // EIO: no program has the terminal open right now; that is not an error.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO && errno != EINTR) return false;
        break;
    }
    // Every byte due by now goes out in one write: bytes that arrive together reach
    // the program together, as one packet of the adapter does.
    std::uint8_t byte;
    std::vector<std::uint8_t> due;
    while (device_->take(now, byte)) due.push_back(byte);
    for (std::size_t sent = 0; sent < due.size();) {
        const ssize_t n = ::write(master_, due.data() + sent, due.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // The cable may have been pulled by a byte received or after the last byte out.
    device_->advanceTo(now);
    return followPlug();
}

void PtyBridge::start() {
    if (running_.exchange(true)) return;
    // The terminal follows the device at once: a program that opens it right after
    // start() finds what the device's plug says.
    if (!followPlug()) {
        running_ = false;
        return;
    }
    thread_ = std::thread([this] { run(); });
}

void PtyBridge::stop() {
    if (!running_.exchange(false)) return;
    if (thread_.joinable()) thread_.join();
}

void PtyBridge::run() {
    constexpr std::int64_t kLongestWaitMicros = 20'000;
    requestPreciseWakeups();
    while (running_) {
        std::int64_t now = clock_.nowMicros();
        if (!pump(now)) break;
        // Asleep until the next reply byte is due (to the microsecond, so the host
        // sees it when the wire would deliver it) or the host writes.
        std::int64_t waitMicros = kLongestWaitMicros;
        std::int64_t next = device_->nextArrival();
        if (next >= 0) waitMicros = std::clamp<std::int64_t>(next - now, 0, kLongestWaitMicros);
        pollfd p{master_, POLLIN, 0};
        const timespec wait{0, static_cast<long>(waitMicros * 1000)};
        ::ppoll(&p, 1, &wait, nullptr);
        // A hang-up (no program holds the terminal) keeps poll from blocking.
        if (p.revents & POLLHUP) {
            const timespec idle{0, 1'000'000};
            ::nanosleep(waitMicros >= 1000 ? &wait : &idle, nullptr);
        }
    }
}

}  // namespace ostil::sim
