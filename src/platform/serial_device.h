#pragma once
// Serial devices as the link layer sees them: a bus that lists USB serial adapters
// (description and serial number) and opens one by serial number, and the open
// channel with byte-wise reads and writes, the receive-queue count, the modem lines,
// the baud rate and the bit mode.
//
// Every call returns a status: 0 for success, one of the codes below otherwise.
// Backends never throw. Only waitReceive blocks; every other call returns at once.
#include <cstdint>
#include <memory>
#include <optional>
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
    // Where the adapter is plugged in: the USB port's sysfs name ("1-2.3"), which stays
    // the same when a cable is plugged back into the same socket; empty when unknown.
    std::string portLocation = {};
};

// Another process that uses a device: its id and program name (empty when unknown;
// pid 0 when even the process is unknown).
struct DeviceHolder {
    long pid = 0;
    std::string program;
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

    // ---- Waiting for input: the link's one wait, instead of looking on a timer ----
    // Blocks until the receive queue holds more than `beyond` bytes or timeoutMicros
    // have passed (0: only looks); count is the queue at return. A tty waits in
    // poll(); a simulated channel sleeps on its bus clock until the byte's arrival
    // time (free in virtual time). A failing channel returns its error at once.
    virtual int waitReceive(std::uint32_t beyond, std::int64_t timeoutMicros, std::uint32_t& count) = 0;
    // For an event loop that watches the channel instead of blocking in waitReceive.
    // A descriptor that polls readable when bytes arrived that the receive queue has
    // not yet counted, or -1 when the backend has none.
    virtual int readableDescriptor() const { return -1; }
    // When the next byte not yet in the receive queue arrives, on the bus's clock,
    // for backends that know it in advance (simulated devices); -1 otherwise.
    virtual std::int64_t nextArrivalMicros() { return -1; }
    // The bytes taken in already, without looking at the line: those the descriptor
    // no longer shows. A backend without a queue of its own counts them as receiveQueue does.
    virtual std::uint32_t takenIn() {
        std::uint32_t count = 0;
        receiveQueue(count);
        return count;
    }
};

class DeviceBus {
public:
    virtual ~DeviceBus() = default;
    virtual int listDevices(std::vector<SerialDeviceInfo>& out) = 0;
    // Opens the first listed device with this serial number. A device that is already
    // open is refused (DeviceNotOpened), as is one that is not attached (DeviceNotFound).
    virtual int open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) = 0;

    // ---- One process per cable (backends without other processes keep the defaults) ----
    // Takes the device at this path for the bus's lifetime, so that no other process
    // uses it in the pauses between opens. Ok, or DeviceNotOpened with its holder.
    virtual int claim(const std::string& path, DeviceHolder& holder) { return port_status::Ok; }
    // The other process that holds the device at this path, if any.
    virtual std::optional<DeviceHolder> holderOf(const std::string& path) { return std::nullopt; }
};

}  // namespace ostil
