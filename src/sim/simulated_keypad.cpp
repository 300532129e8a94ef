/*
 * Simulates the keypad's side of the line. Each incoming byte moves a small parser through Idle,
 * ReadWhat, WriteWhat, Marker and Data, and each reply is queued byte by byte with the time it
 * becomes ready. The parser changes the 128-byte memory only through block writes. The public
 * faults field is read on every byte, so a test sets it before any traffic. The one-shot faults
 * clear themselves or count down as they fire.
 */
#include "sim/simulated_keypad.h"

#include "keypad/keypad_protocol.h"
#include "sim/door_phone_timing.h"

namespace ostil::sim {

namespace proto = keypad::protocol;

namespace {
// A keypad as it leaves the factory: the marker, the settings of a new parameter
// set, reserved bytes and codes all 0xFF (no codes).
constexpr std::array<std::uint8_t, 14> kFactorySettings = {proto::kMarker, 0, 0, 5, 1, 5, 5, 0, 5, 0, 0, 2, 1, 1};
}  // namespace

// The zero profile drops both delays; otherwise the modelled 1 ms figures apply.
KeypadTiming KeypadTiming::fromEnvironment() { return zeroTimingFromEnvironment() ? zero() : modelled(); }

SimulatedKeypad::SimulatedKeypad(KeypadTiming timing)
    : SimulatedDevice(proto::kCableDescription, proto::kCableSerial), timing_(timing) {
    // The keypad's line speed, also where no host sets it (behind a pseudo-terminal).
    SimulatedDevice::baudRateSet(proto::kBaudRate);
    // The memory is filled first and then overlaid with the 14 factory bytes, so bytes 14..127
    // stay 0xFF.
    memory_.fill(0xFF);
    std::copy(kFactorySettings.begin(), kFactorySettings.end(), memory_.begin());
}

void SimulatedKeypad::reply(std::vector<std::uint8_t> bytes, std::int64_t readyMicros) {
    // Each faulty reply uses up one count and gains a trailing 0x00; with 2, the next two replies
    // of any kind are each one byte too long.
    if (faults.wrongLengthReplies > 0) {
        --faults.wrongLengthReplies;
        bytes.push_back(0x00);
    }
    for (std::uint8_t b : bytes) send(b, readyMicros);
}

void SimulatedKeypad::received(std::uint8_t byte, std::int64_t nowMicros) {
    ++bytesIn_;
    // bytesIn_ is counted before any fault or silence check, so the cable is pulled on exactly the
    // configured byte. That byte is not parsed, and the fault clears itself.
    if (faults.pullCableAfterBytes > 0 && bytesIn_ >= faults.pullCableAfterBytes) {
        faults.pullCableAfterBytes = 0;
        setPlugged(false);
        return;
    }
    if (faults.refuseWritesAfterBytes > 0 && bytesIn_ >= faults.refuseWritesAfterBytes) setRefusesWrites(true);
    if (faults.silent) return;
    // A command interrupted for more than 200 ms is abandoned, and this byte is read as a fresh
    // command from Idle.
    if (state_ != Parse::Idle && nowMicros - lastByteAt_ > kSilenceResetMicros) state_ = Parse::Idle;
    lastByteAt_ = nowMicros;

    const std::int64_t ready = nowMicros + timing_.commandMicros;
    switch (state_) {
        case Parse::Idle:
            if (byte == proto::kVersionQuery) {
                // 'T' keeps the reply the same length but takes the keypad tag out of it.
                const std::uint8_t tag = faults.noKeypadTag ? 'T' : proto::kKeypadTag;
                reply({proto::kVersionTag, version_, tag, 1, 'T', 0, 'N', 0}, ready);
            } else if (byte == proto::kReadBlock[0]) {
                state_ = Parse::ReadWhat;
            } else if (byte == proto::kWriteBlock[0]) {
                state_ = Parse::WriteWhat;
            }
            return;
        case Parse::ReadWhat:
            state_ = Parse::Idle;
            if (byte == proto::kReadBlock[1]) reply({memory_.begin(), memory_.end()}, ready);
            return;
        case Parse::WriteWhat:
            state_ = byte == proto::kWriteBlock[1] ? Parse::Marker : Parse::Idle;
            return;
        case Parse::Marker:
            // Only a block that starts with the marker is taken; the marker itself goes to
            // memory[0] and is acknowledged.
            if (byte != proto::kMarker) {
                state_ = Parse::Idle;
                return;
            }
            memory_[0] = byte;
            offset_ = 1;
            state_ = Parse::Data;
            reply({static_cast<std::uint8_t>(proto::kNextPlease)}, nowMicros + timing_.byteStoreMicros);
            return;
        case Parse::Data: {
            // Offset 0 never reaches this case, so 0 means off; with 5, a 0x30 written at offset 5
            // is stored as 0x31.
            memory_[static_cast<size_t>(offset_)] = offset_ == faults.flipBitAtOffset && offset_ != 0 ? byte ^ 1 : byte;
            // This is checked before the increment, so with 3 the keypad answers finished after
            // the byte at offset 3 and counts no completed block.
            const bool early = offset_ == faults.finishedAfterOffset;
            const bool last = ++offset_ == kMemorySize;
            char answer = proto::kNextPlease;
            if (early) {
                state_ = Parse::Idle;
                answer = proto::kFinished;
            } else if (last) {
                state_ = Parse::Idle;
                ++blocksWritten_;
                // The fault changes only the answer; the block still counts as written.
                if (!faults.nextPleaseInsteadOfFinished) answer = proto::kFinished;
            }
            reply({static_cast<std::uint8_t>(answer)}, nowMicros + timing_.byteStoreMicros);
            return;
        }
    }
}

}  // namespace ostil::sim
