/*
 * Drives a Linux tty through one non-blocking descriptor: open locks it and sets raw 8N1, and the
 * other methods act on it until close. pull moves the kernel's bytes into received_. read serves
 * that queue first, while receiveQueue and waitReceive count it after pulling. Because each pull
 * empties the kernel's buffer, a later poll wakes only for new bytes.
 */
#include "platform/tty_channel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace ostil {
namespace {

struct BaudRate {
    int baud;
    speed_t speed;
};

// Only these termios speeds are accepted; any other rate, such as 14400, gives InvalidBaudRate.
constexpr BaudRate BaudRates[] = {
    {50, B50},         {75, B75},           {110, B110},         {134, B134},
    {150, B150},       {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},     {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},     {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000}, {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

bool speedOf(int baud, speed_t& speed) {
    for (const auto& rate : BaudRates) {
        if (rate.baud == baud) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

// Errors that mean the device itself is gone (unplugged, hung up, peer closed).
bool deviceGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
}

void setRaw8N1(termios& tio) {
    ::cfmakeraw(&tio);
    // Sets 8 data bits, no parity and one stop bit, without hardware flow control; CLOCAL lets the
    // line work without modem control signals.
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With VMIN and VTIME at zero, read returns at once with whatever is there, possibly nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
}

}  // namespace

int TtyChannel::open(const std::string& path, std::unique_ptr<SerialChannel>& out) {
    out.reset();
    // O_NONBLOCK keeps open and every later read or write from waiting; O_NOCTTY keeps the tty
    // from becoming this process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A missing or vanished device counts as not found; any other failure, such as no
        // permission, as not opened.
        return (error == ENOENT || error == ENXIO || error == ENODEV) ? port_status::DeviceNotFound
                                                                       : port_status::DeviceNotOpened;
    }
    auto refuse = [fd] {
        ::close(fd);
        return port_status::DeviceNotOpened;
    };
    // The flock refuses a second holder in this or any cooperating process; TIOCEXCL
    // also stops other programs' opens (root passes it, the flock still holds).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse();
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return refuse();  // not a tty
    ::ioctl(fd, TIOCEXCL);
    setRaw8N1(tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::ioctl(fd, TIOCNXCL);
        return refuse();
    }
    out.reset(new TtyChannel(fd));
    return port_status::Ok;
}

TtyChannel::~TtyChannel() {
    close();
}

int TtyChannel::close() {
    // A second close, such as the destructor's after an explicit close, only returns
    // InvalidHandle.
    if (fd_ < 0) return port_status::InvalidHandle;
    ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    // Bytes taken in but not yet read are dropped with the descriptor.
    received_.clear();
    return port_status::Ok;
}

int TtyChannel::setBaudRate(int baud) {
    if (fd_ < 0) return port_status::InvalidHandle;
    speed_t speed;
    if (!speedOf(baud, speed)) return port_status::InvalidBaudRate;
    termios tio{};
    // The current settings are read back first, so only the speed changes.
    if (::tcgetattr(fd_, &tio) != 0) return port_status::IoError;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return port_status::IoError;
    return port_status::Ok;
}

int TtyChannel::setDtr(bool on) {
    return setModemLine(TIOCM_DTR, on);
}

int TtyChannel::setRts(bool on) {
    return setModemLine(TIOCM_RTS, on);
}

int TtyChannel::setModemLine(int line, bool on) {
    if (fd_ < 0) return port_status::InvalidHandle;
    // TIOCMBIS raises and TIOCMBIC lowers the lines in the mask, which is passed by address.
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return port_status::Ok;
    const int error = errno;
    if (error == ENOTTY || error == EINVAL) return port_status::NotSupported;
    return deviceGone(error) ? port_status::IoError : port_status::OtherError;
}

int TtyChannel::setBitMode(std::uint8_t mask, std::uint8_t mode) {
    if (fd_ < 0) return port_status::InvalidHandle;
    // The plain mode is accepted as doing nothing; any other request is NotSupported.
    return (mask == 0 && mode == 0) ? port_status::Ok : port_status::NotSupported;
}

int TtyChannel::receiveQueue(std::uint32_t& count) {
    count = 0;
    if (fd_ < 0) return port_status::InvalidHandle;
    // Pulls first, so the count includes the bytes the kernel held; after an error the count still
    // gives what is queued.
    const int status = pull();
    count = static_cast<std::uint32_t>(received_.size());
    return status;
}

bool TtyChannel::hungUp() const {
    pollfd p{fd_, POLLIN, 0};
    // Polls without waiting; only the hang-up and error flags count, not POLLIN.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

namespace {
// Repeats a system call that a signal interrupted.
template <class Call>
ssize_t retryInterrupted(Call call) {
    ssize_t n;
    do {
        n = call();
    } while (n < 0 && errno == EINTR);
    return n;
}
}  // namespace

int TtyChannel::checkTransfer(const void* data, std::uint32_t len) const {
    if (fd_ < 0) return port_status::InvalidHandle;
    // A zero-length transfer may pass a null buffer.
    if (len > 0 && !data) return port_status::InvalidParameter;
    return port_status::Ok;
}

int TtyChannel::pull() {
    std::uint8_t buf[512];
    for (;;) {
        ssize_t n = retryInterrupted([&] { return ::read(fd_, buf, sizeof buf); });
        if (n > 0) {
            received_.insert(received_.end(), buf, buf + n);
            // A short read took all the kernel held: asking again would only say so.
            if (static_cast<std::size_t>(n) < sizeof buf) return port_status::Ok;
            continue;
        }
        // A zero-byte read, or nothing there yet (EAGAIN), ends the pull without error; bytes
        // queued before an error stay queued.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return port_status::IoError;
        return port_status::Ok;
    }
}

int TtyChannel::read(std::uint8_t* data, std::uint32_t len, std::uint32_t& done) {
    done = 0;
    if (int s = checkTransfer(data, len)) return s;
    if (len == 0) return port_status::Ok;
    // Bytes already taken in are what can be read now; the line is looked at only
    // when none are left.
    const int status = received_.empty() ? pull() : port_status::Ok;
    // For example, with 3 bytes queued and len 10, the 3 are copied and done is 3 without looking
    // at the line.
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(len, received_.size()));
    std::copy_n(received_.begin(), n, data);
    received_.erase(received_.begin(), received_.begin() + n);
    done = n;
    if (done > 0) return port_status::Ok;
    // A pull error is reported only when no bytes could be handed out.
    if (status != port_status::Ok) return status;
    // With VMIN=0 a hung-up tty also reads 0 bytes; only poll tells it from an idle line.
    return hungUp() ? port_status::IoError : port_status::Ok;
}

int TtyChannel::waitReceive(std::uint32_t beyond, std::int64_t timeoutMicros, std::uint32_t& count) {
    using Steady = std::chrono::steady_clock;
    count = static_cast<std::uint32_t>(received_.size());
    if (fd_ < 0) return port_status::InvalidHandle;
    if (count > beyond) return port_status::Ok;
    // A negative timeout counts as zero: one poll that does not wait.
    const auto deadline = Steady::now() + std::chrono::microseconds(std::max<std::int64_t>(0, timeoutMicros));
    // Bytes the kernel holds keep the descriptor readable, so the line is read only
    // once poll says something is there: one poll and one read for each wake.
    for (;;) {
        const auto left = std::max<std::int64_t>(
            0, std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Steady::now()).count());
        pollfd p{fd_, POLLIN, 0};
        // The time left is split into seconds and nanoseconds for ppoll: 1.5 s gives 1 s and
        // 500000000 ns.
        const timespec wait{static_cast<time_t>(left / 1'000'000'000), static_cast<long>(left % 1'000'000'000)};
        const int ready = ::ppoll(&p, 1, &wait, nullptr);
        // An interrupted ppoll goes round again, with the time left worked out afresh.
        if (ready < 0 && errno != EINTR) return port_status::IoError;
        if (ready > 0) {
            if (int s = receiveQueue(count)) return s;
            if (count > beyond) return port_status::Ok;
            // A hang-up with nothing left to read: the device has gone away.
            if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return port_status::IoError;
        }
        // When time is up the result is Ok, with count as last seen, which may still be at or
        // below beyond.
        if (left == 0) return port_status::Ok;
    }
}

int TtyChannel::write(const std::uint8_t* data, std::uint32_t len, std::uint32_t& done) {
    done = 0;
    if (int s = checkTransfer(data, len)) return s;
    if (len == 0) return port_status::Ok;
    // Only one write is made: done may be less than len, and the caller sends the rest.
    ssize_t n = retryInterrupted([&] { return ::write(fd_, data, len); });
    if (n >= 0) {
        done = static_cast<std::uint32_t>(n);
        return port_status::Ok;
    }
    // A full output buffer is Ok with done at 0, not an error.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return port_status::Ok;
    return port_status::IoError;
}

}  // namespace ostil
