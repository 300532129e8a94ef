#pragma once
// The simulated device bus: devices that live in this process, listed with a
// description and serial number like USB adapters, and opened by serial number.
// Time comes from a Clock: virtual in tests, the system clock under --simulate.
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace ostil::sim {

// The device side of a simulated cable. The bus calls it with the clock's time;
// a device schedules its reply bytes at the times they would arrive on the wire.
class SimulatedDevice {
public:
    SimulatedDevice(std::string description, std::string serialNumber)
        : description_(std::move(description)), serialNumber_(std::move(serialNumber)) {}
    virtual ~SimulatedDevice() = default;

    const std::string& description() const { return description_; }
    const std::string& serialNumber() const { return serialNumber_; }

    // A plugged-out device is neither listed nor can it be opened; an open channel
    // to it fails its reads and writes. Plugging it back starts a new connection:
    // channels opened before stay dead, as the handle of a real adapter does, so
    // the host has to open the device again.
    bool plugged() const { return plugged_; }
    void setPlugged(bool v) {
        if (v && !plugged_) ++connection_;
        plugged_ = v;
    }
    // Counts the times the device was plugged back.
    int connection() const { return connection_; }
    // A cable that still answers but refuses the host's writes (a failing adapter).
    bool refusesWrites() const { return refusesWrites_; }
    void setRefusesWrites(bool v) { refusesWrites_ = v; }

    // The host opened or closed the cable.
    virtual void opened(std::int64_t nowMicros) {}
    virtual void closed(std::int64_t nowMicros) {}
    // Line settings from the host.
    virtual void baudRateSet(int baud) { baud_ = baud; }
    virtual void dtrSet(bool on) {}
    virtual void rtsSet(bool on) {}
    // One byte from the host, finished on the wire at nowMicros.
    virtual void received(std::uint8_t byte, std::int64_t nowMicros) = 0;
    // Lets the device run its own timers up to nowMicros (e.g. a clock or a time-out).
    virtual void advanceTo(std::int64_t nowMicros) {}

    // Reply bytes that have arrived by nowMicros.
    std::uint32_t available(std::int64_t nowMicros);
    bool take(std::int64_t nowMicros, std::uint8_t& byte);
    // Drops every reply not yet read (the host closed the port).
    void clearOutput() { output_.clear(); }
    // Time the last scheduled reply byte arrives, or nowMicros when none waits.
    std::int64_t lastArrival(std::int64_t nowMicros) const;
    // When the next reply byte arrives (for a host that wants to sleep until then); -1 if none.
    std::int64_t nextArrival() const { return output_.empty() ? -1 : output_.front().atMicros; }
    // When the first reply byte that has not arrived by nowMicros arrives; -1 if none is on its way.
    std::int64_t arrivalAfter(std::int64_t nowMicros) const;

    int baudRate() const { return baud_; }
    // Time one byte takes on the wire at the current baud rate, 8N1 (10 bits).
    std::int64_t byteMicros() const { return baud_ > 0 ? (10'000'000LL + baud_ - 1) / baud_ : 1042; }

protected:
    // Schedules a reply byte: it leaves the device no earlier than readyMicros and
    // after the previous reply byte has left; it arrives one byte time later.
    void send(std::uint8_t byte, std::int64_t readyMicros);
    // Schedules a byte that arrives together with the previous reply byte (at once
    // when none waits), taking no time of its own on the wire.
    void sendWithPrevious(std::uint8_t byte);

private:
    struct Pending {
        std::int64_t atMicros;
        std::uint8_t byte;
    };
    std::string description_;
    std::string serialNumber_;
    bool plugged_ = true;
    bool refusesWrites_ = false;
    int connection_ = 0;
    int baud_ = 9600;
    std::deque<Pending> output_;
    std::int64_t lineFreeAt_ = 0;
};

class SimulatedBus : public DeviceBus {
public:
    explicit SimulatedBus(Clock& clock) : clock_(clock) {}

    void attach(std::shared_ptr<SimulatedDevice> device) { devices_.push_back(std::move(device)); }
    const std::vector<std::shared_ptr<SimulatedDevice>>& devices() const { return devices_; }
    Clock& clock() const { return clock_; }

    int listDevices(std::vector<SerialDeviceInfo>& out) override;
    int open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) override;

    // Test switch: make the list query fail with this status (0 = works).
    void setListFailure(int status) { listFailure_ = status; }

private:
    friend class SimulatedChannel;
    Clock& clock_;
    std::vector<std::shared_ptr<SimulatedDevice>> devices_;
    // Open channels: the device and the connection they were opened on.
    std::vector<std::pair<SimulatedDevice*, int>> open_;
    int listFailure_ = 0;
};

// A device that only exists on the bus: it can be listed and opened and answers nothing.
class SilentDevice : public SimulatedDevice {
public:
    using SimulatedDevice::SimulatedDevice;
    void received(std::uint8_t, std::int64_t) override {}
};

}  // namespace ostil::sim
