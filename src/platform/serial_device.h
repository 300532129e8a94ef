#pragma once
// Serial devices as the link layer sees them: a bus that lists USB serial adapters
// (description and serial number) and opens one by serial number, and the open
// channel with byte-wise reads and writes, the receive-queue count, the modem lines,
// the baud rate and the bit mode.
//
// Every call returns a status: 0 for success, one of the codes below otherwise.
// Backends never throw and never block waiting for data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostil {

namespace port_status {
constexpr int Ok = 0;
constexpr int InvalidHandle = 1;
constexpr int DeviceNotFound = 2;
constexpr int DeviceNotOpened = 3;
constexpr int IoError = 4;
constexpr int InsufficientResources = 5;
constexpr int InvalidParameter = 6;
constexpr int InvalidBaudRate = 7;
constexpr int NotSupported = 17;
constexpr int OtherError = 18;
}  // namespace port_status

struct SerialDeviceInfo {
    std::string description;   // the adapter's USB product string
    std::string serialNumber;  // the adapter's USB serial number
    std::string path;          // where the backend finds it (a tty path, or a simulated name)
};

class SerialChannel {
public:
    virtual ~SerialChannel() = default;
    virtual int setBaudRate(int baud) = 0;
    virtual int setDtr(bool on) = 0;
    virtual int setRts(bool on) = 0;
    // Mask 0, mode 0 is the plain serial mode; other modes are not offered by every backend.
    virtual int setBitMode(std::uint8_t mask, std::uint8_t mode) = 0;
    virtual int receiveQueue(std::uint32_t& count) = 0;
    // Non-blocking: transfers what is possible now (at most len bytes) and reports it in done.
    virtual int read(std::uint8_t* data, std::uint32_t len, std::uint32_t& done) = 0;
    virtual int write(const std::uint8_t* data, std::uint32_t len, std::uint32_t& done) = 0;
    virtual int close() = 0;
};

class DeviceBus {
public:
    virtual ~DeviceBus() = default;
    virtual int listDevices(std::vector<SerialDeviceInfo>& out) = 0;
    // Opens the first listed device with this serial number. A device that is already
    // open is refused (DeviceNotOpened), as is one that is not attached (DeviceNotFound).
    virtual int open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) = 0;
};

}  // namespace ostil
