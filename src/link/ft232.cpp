/*
 * Every call first checks for a channel and answers a closed port with InvalidHandle, false or
 * zero. Read, write and queue calls pass their status through noted, which latches lost_ on an
 * input/output error and never clears it.
 */
#include "link/ft232.h"

namespace ostil::link {

TFT232::TFT232(DeviceBus& bus, Clock& clock, const std::string& serialNumber) : clock_(clock), serialNumber_(serialNumber) {
    status_ = bus.open(serialNumber, channel_);
    // An Ok status with no channel counts as a refusal too. The channel is released here because a
    // constructor that throws never reaches the destructor.
    if (status_ != port_status::Ok || !channel_) {
        channel_.reset();
        throw TFT232Exception("Device " + serialNumber + " can not open");
    }
}

TFT232::~TFT232() { Close(); }

void TFT232::Close() {
    if (!channel_) return;
    channel_->close();
    channel_.reset();
    clock_.sleepMs(10);
}

int TFT232::SetBaudRate(int baud) { return channel_ ? channel_->setBaudRate(baud) : port_status::InvalidHandle; }

int TFT232::noted(int status) {
    if (status == port_status::IoError) lost_ = true;
    return status;
}

bool TFT232::ReadByte(std::uint8_t& byte) {
    if (!channel_) return false;
    std::uint32_t done = 0;
    // True only for an Ok status with exactly one byte moved.
    return noted(channel_->read(&byte, 1, done)) == port_status::Ok && done == 1;
}

int TFT232::Read(std::uint8_t* data, std::uint32_t len, std::uint32_t& done) {
    done = 0;
    return channel_ ? noted(channel_->read(data, len, done)) : port_status::InvalidHandle;
}

bool TFT232::WriteByte(std::uint8_t byte) {
    if (!channel_) return false;
    std::uint32_t done = 0;
    return noted(channel_->write(&byte, 1, done)) == port_status::Ok && done == 1;
}

std::uint32_t TFT232::RxQueueCount() {
    if (!channel_) return 0;
    std::uint32_t count = 0;
    if (noted(channel_->receiveQueue(count)) != port_status::Ok) return 0;
    return count;
}

int TFT232::GetQueueStatus(std::uint32_t& count) {
    count = 0;
    return channel_ ? noted(channel_->receiveQueue(count)) : port_status::InvalidHandle;
}

std::uint32_t TFT232::WaitRxQueue(std::uint32_t beyond, std::int64_t deadlineMicros) {
    std::uint32_t count = 0;
    // The channel takes a relative timeout, so the absolute deadline becomes the time left.
    const std::int64_t timeout = deadlineMicros - clock_.nowMicros();
    if (channel_ && noted(channel_->waitReceive(beyond, timeout, count)) == port_status::Ok) return count;
    // A closed or failing channel still waits out the deadline, so the call takes as long as a
    // silent line.
    clock_.sleepUntilMicros(deadlineMicros);
    return 0;
}

// The channel setters take the line level, so DropDtr(true) sets DTR false.
int TFT232::DropDtr(bool drop) { return channel_ ? channel_->setDtr(!drop) : port_status::InvalidHandle; }
int TFT232::DropRts(bool drop) { return channel_ ? channel_->setRts(!drop) : port_status::InvalidHandle; }

bool TFT232::SetBitMode(std::uint8_t mask, std::uint8_t mode) {
    status_ = channel_ ? channel_->setBitMode(mask, mode) : port_status::InvalidHandle;
    return status_ == port_status::Ok;
}

}  // namespace ostil::link
