#pragma once
// TFT232: one open cable port with byte-wise reads and writes, the receive-queue
// count, the modem lines, the baud rate and the bit mode. A closed port reports no
// bytes and refuses reads and writes without touching the device.
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace ostil::link {

class TFT232Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFT232 {
public:
    // Opens the device with this serial number; throws TFT232Exception
    // "Device <name> can not open" when the bus refuses.
    TFT232(DeviceBus& bus, Clock& clock, const std::string& serialNumber);
    ~TFT232();
    TFT232(const TFT232&) = delete;
    TFT232& operator=(const TFT232&) = delete;

    bool isOpen() const { return channel_ != nullptr; }
    // The device went away under the open port (an input/output error: the cable
    // was pulled); a closed port has not.
    bool lost() const { return channel_ != nullptr && lost_; }
    // Status of the open call, later of the last SetBitMode call.
    int Status() const { return status_; }
    const std::string& serialNumber() const { return serialNumber_; }

    // Closes the device and pauses 10 ms, as the driver needs after a close.
    void Close();
    int SetBaudRate(int baud);
    bool ReadByte(std::uint8_t& byte);
    // Up to len bytes in one call: those the port has taken in already, else what the
    // line holds now (done 0 when nothing has come). The channel's status.
    int Read(std::uint8_t* data, std::uint32_t len, std::uint32_t& done);
    bool WriteByte(std::uint8_t byte);
    std::uint32_t RxQueueCount();
    // The receive-queue count with the driver's status: not Ok when the device is gone.
    int GetQueueStatus(std::uint32_t& count);
    // The link's wait: blocks until the receive queue holds more than `beyond` bytes
    // or the clock reaches deadlineMicros, and returns the queue count then. A closed
    // or failing port is a silent line: it waits out the deadline and reports 0.
    std::uint32_t WaitRxQueue(std::uint32_t beyond, std::int64_t deadlineMicros);
    // For event loops (see link::ReceiveWatch): the descriptor that polls readable
    // when new bytes arrive (-1: none), and when the next byte arrives if the
    // backend knows it in advance (-1: it does not, or none is on its way).
    int ReadableDescriptor() const { return channel_ ? channel_->readableDescriptor() : -1; }
    std::int64_t NextArrivalMicros() { return channel_ ? channel_->nextArrivalMicros() : -1; }
    // The bytes the port has taken in already, counted without looking at the line.
    std::uint32_t TakenInCount() { return channel_ ? channel_->takenIn() : 0; }
    // drop true clears the line, drop false sets it.
    int DropDtr(bool drop);
    int DropRts(bool drop);
    bool SetBitMode(std::uint8_t mask, std::uint8_t mode);

private:
    // Passes a channel status through, noting a lost device.
    int noted(int status);

    Clock& clock_;
    std::string serialNumber_;
    std::unique_ptr<SerialChannel> channel_;
    int status_ = port_status::Ok;
    bool lost_ = false;
};

}  // namespace ostil::link
