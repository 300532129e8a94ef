/*
 * Models a serial line in bus-clock time: a device queues each reply byte with the time it
 * arrives, and a host channel hands over only the bytes whose time has passed. Host writes go the
 * other way, and each byte reaches the device with the time it finishes on the wire. Each channel
 * keeps the device's connection number from when it was opened, so after the cable is pulled or
 * plugged back every call on it fails until the host opens the device again. The bus records a
 * (device, connection) pair for each open channel, which allows one channel per connection, and
 * close removes the pair.
 */
#include "sim/simulated_bus.h"

#include <algorithm>

namespace ostil::sim {

// The device's timers run first, and they may pull the cable and empty the queue. The count stops
// at the first byte still on its way, which works because queued arrival times never decrease.
std::uint32_t SimulatedDevice::available(std::int64_t nowMicros) {
    advanceTo(nowMicros);
    std::uint32_t n = 0;
    for (const Pending& p : output_) {
        if (p.atMicros > nowMicros) break;
        ++n;
    }
    return n;
}

bool SimulatedDevice::take(std::int64_t nowMicros, std::uint8_t& byte) {
    advanceTo(nowMicros);
    if (output_.empty() || output_.front().atMicros > nowMicros) return false;
    byte = output_.front().byte;
    output_.pop_front();
    return true;
}

// Never earlier than nowMicros: with the last byte arriving at 5000 and now at 7000, it gives
// 7000.
std::int64_t SimulatedDevice::lastArrival(std::int64_t nowMicros) const {
    return output_.empty() ? nowMicros : std::max(nowMicros, output_.back().atMicros);
}

std::int64_t SimulatedDevice::arrivalAfter(std::int64_t nowMicros) const {
    for (const Pending& p : output_)
        if (p.atMicros > nowMicros) return p.atMicros;
    return -1;
}

// At 9600 baud, byteMicros is 1042. Two bytes ready at 1000 on a free line arrive at 2042 and
// 3084, because the second waits for lineFreeAt_.
void SimulatedDevice::send(std::uint8_t byte, std::int64_t readyMicros) {
    std::int64_t start = std::max(readyMicros, lineFreeAt_);
    lineFreeAt_ = start + byteMicros();
    output_.push_back({lineFreeAt_, byte});
}

void SimulatedDevice::sendWithPrevious(std::uint8_t byte) {
    output_.push_back({output_.empty() ? lineFreeAt_ : output_.back().atMicros, byte});
}

class SimulatedChannel : public SerialChannel {
public:
    SimulatedChannel(SimulatedBus& bus, std::shared_ptr<SimulatedDevice> device)
        : bus_(bus), device_(std::move(device)), connection_(device_->connection()) {
        device_->opened(now());
    }
    ~SimulatedChannel() override { close(); }

    int setBaudRate(int baud) override {
        if (int s = check()) return s;
        if (baud <= 0) return port_status::InvalidBaudRate;
        device_->baudRateSet(baud);
        return port_status::Ok;
    }
    int setDtr(bool on) override {
        if (int s = check()) return s;
        device_->dtrSet(on);
        return port_status::Ok;
    }
    int setRts(bool on) override {
        if (int s = check()) return s;
        device_->rtsSet(on);
        return port_status::Ok;
    }
    int setBitMode(std::uint8_t, std::uint8_t) override { return check(); }
    int receiveQueue(std::uint32_t& count) override {
        count = 0;
        if (int s = check()) return s;
        count = device_->available(now());
        return port_status::Ok;
    }
    // Reads at a single instant and stops at len or at the first byte not yet arrived; with
    // nothing waiting it still returns Ok with done 0.
    int read(std::uint8_t* data, std::uint32_t len, std::uint32_t& done) override {
        done = 0;
        if (int s = check()) return s;
        std::int64_t t = now();
        while (done < len && device_->take(t, data[done])) ++done;
        return port_status::Ok;
    }
    int write(const std::uint8_t* data, std::uint32_t len, std::uint32_t& done) override {
        done = 0;
        if (int s = check()) return s;
        if (device_->refusesWrites()) return port_status::IoError;
        // Each byte finishes on the wire one byte time after the previous one.
        std::int64_t t = std::max(now(), wireFreeAt_);
        for (; done < len; ++done) {
            t += device_->byteMicros();
            device_->received(data[done], t);
        }
        // Back-to-back writes queue behind each other: at 9600 baud, two one-byte writes made at
        // time 0 reach the device at 1042 and 2084.
        wireFreeAt_ = t;
        return port_status::Ok;
    }
    // Returns Ok once more than beyond bytes have arrived or the deadline is reached. A negative
    // timeout checks only once. check runs on every pass, so a cable pulled during the wait ends
    // it with IoError.
    int waitReceive(std::uint32_t beyond, std::int64_t timeoutMicros, std::uint32_t& count) override {
        count = 0;
        Clock& clock = bus_.clock();
        const std::int64_t deadline = now() + std::max<std::int64_t>(0, timeoutMicros);
        for (;;) {
            if (int s = check()) return s;
            const std::int64_t t = now();
            count = device_->available(t);
            if (count > beyond || t >= deadline) return port_status::Ok;
            // Asleep until the next byte lands or the deadline: free in virtual time.
            const std::int64_t next = device_->arrivalAfter(t);
            clock.sleepUntilMicros(next >= 0 ? std::min(next, deadline) : deadline);
        }
    }
    std::int64_t nextArrivalMicros() override {
        if (check()) return -1;
        return device_->arrivalAfter(now());
    }
    int close() override {
        if (!device_) return port_status::InvalidHandle;
        // A handle left from before the cable was pulled no longer reaches the device.
        if (device_->connection() == connection_) {
            device_->closed(now());
            device_->clearOutput();
        }
        auto& open = bus_.open_;
        // Removing the pair lets the device be opened again on the same connection.
        open.erase(std::remove(open.begin(), open.end(), std::make_pair(device_.get(), connection_)), open.end());
        device_.reset();
        return port_status::Ok;
    }

private:
    std::int64_t now() { return bus_.clock().nowMicros(); }
    // InvalidHandle after close; IoError while unplugged and also after a replug, because the
    // connection number has moved on.
    int check() const {
        if (!device_) return port_status::InvalidHandle;
        if (!device_->plugged() || device_->connection() != connection_) return port_status::IoError;
        return port_status::Ok;
    }

    SimulatedBus& bus_;
    std::shared_ptr<SimulatedDevice> device_;
    int connection_;
    std::int64_t wireFreeAt_ = 0;
};

int SimulatedBus::listDevices(std::vector<SerialDeviceInfo>& out) {
    out.clear();
    if (listFailure_) return listFailure_;
    for (const auto& d : devices_)
        if (d->plugged()) out.push_back({d->description(), d->serialNumber(), "sim:" + d->serialNumber()});
    return port_status::Ok;
}

// Takes the first plugged device with this serial number. If that device is already open on its
// current connection, it answers DeviceNotOpened without looking further. A pair left by a handle
// opened before a replug carries the old connection number, so it does not block the new open.
int SimulatedBus::open(const std::string& serialNumber, std::unique_ptr<SerialChannel>& out) {
    for (const auto& d : devices_) {
        if (!d->plugged() || d->serialNumber() != serialNumber) continue;
        const std::pair<SimulatedDevice*, int> connection{d.get(), d->connection()};
        if (std::find(open_.begin(), open_.end(), connection) != open_.end()) return port_status::DeviceNotOpened;
        open_.push_back(connection);
        out = std::make_unique<SimulatedChannel>(*this, d);
        return port_status::Ok;
    }
    return port_status::DeviceNotFound;
}

}  // namespace ostil::sim
