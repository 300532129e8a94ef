#pragma once
// One open Linux tty (a USB serial adapter, or a pseudo-terminal in tests) as a
// SerialChannel: raw 8N1 without flow control, non-blocking reads and writes, held
// exclusively so that a second open of the same device is refused.
//
// Whenever the channel looks at the line it moves the bytes the kernel holds into
// its own receive queue, so the descriptor polls readable only for bytes that came
// after the last look: a wait for "more than n bytes" never spins on bytes already
// counted.
#include "platform/serial_device.h"

#include <deque>
#include <memory>
#include <string>

namespace ostil {

class TtyChannel : public SerialChannel {
public:
    // Opens the tty at path, locks it and sets it to raw 8N1 at 9600 baud.
    // Missing device: DeviceNotFound; in use, not a tty or not accessible: DeviceNotOpened.
    static int open(const std::string& path, std::unique_ptr<SerialChannel>& out);

    ~TtyChannel() override;
    TtyChannel(const TtyChannel&) = delete;
    TtyChannel& operator=(const TtyChannel&) = delete;

    int setBaudRate(int baud) override;
    // Pseudo-terminals have no modem lines: NotSupported, and nothing else changes.
    int setDtr(bool on) override;
    int setRts(bool on) override;
    // Only the plain serial mode (0, 0) exists on a tty.
    int setBitMode(std::uint8_t mask, std::uint8_t mode) override;
    int receiveQueue(std::uint32_t& count) override;
    int read(std::uint8_t* data, std::uint32_t len, std::uint32_t& done) override;
    int write(const std::uint8_t* data, std::uint32_t len, std::uint32_t& done) override;
    int close() override;
    int waitReceive(std::uint32_t beyond, std::int64_t timeoutMicros, std::uint32_t& count) override;
    int readableDescriptor() const override { return fd_; }
    std::uint32_t takenIn() override { return static_cast<std::uint32_t>(received_.size()); }

private:
    explicit TtyChannel(int fd) : fd_(fd) {}
    int setModemLine(int line, bool on);
    // A read that found nothing: tells an idle line from a device that has gone away.
    bool hungUp() const;
    // InvalidHandle when closed, InvalidParameter for a missing buffer, else Ok.
    int checkTransfer(const void* data, std::uint32_t len) const;
    // Moves every byte the kernel holds into received_.
    int pull();

    int fd_ = -1;
    std::deque<std::uint8_t> received_;
};

}  // namespace ostil
