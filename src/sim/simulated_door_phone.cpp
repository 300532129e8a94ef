/*
 * Emulates a door phone that answers byte by byte. received passes each host byte either to the
 * loader, once the loader has taken over, or to the parse state machine, which builds a command
 * across calls in state_, index_ and dataCount_. A finished command queues its reply through
 * reply, where the fault switches bend it before send schedules its bytes on the wire. A cable
 * pull is decided while bytes are being counted. It then happens either at once after a received
 * byte, or later in advanceTo when bus time reaches pullAtMicros_.
 */
#include "sim/simulated_door_phone.h"

#include "params/status_record_codec.h"

#include <algorithm>

namespace ostil::sim {

namespace {

// The clock fields of the set-clock sequence, each letter followed by its value.
constexpr char kClockLetters[] = {'S', 'N', 'H', 'R', 'M', 'D', 'W'};
constexpr int kClockFields = sizeof(kClockLetters);

// Keeps only the last two decimal digits: 59 gives 0x59, 123 gives 0x23.
std::uint8_t toBcd(int v) { return std::uint8_t(((v / 10) % 10) << 4 | (v % 10)); }

// -1 when a nibble is not a decimal digit.
int fromBcd(std::uint8_t b) {
    int hi = b >> 4, lo = b & 0x0F;
    // 0x47 gives 47; 0x4A gives -1.
    return hi > 9 || lo > 9 ? -1 : hi * 10 + lo;
}

}  // namespace

SimulatedDoorPhone::SimulatedDoorPhone(const link::CableKind& cable, Clock& clock)
    : SimulatedDevice(cable.description, cable.serialNumber) {
    clock_.set(localDateTime(clock.wallNow()), clock.nowMicros());
}

SimulatedDoorPhone::SimulatedDoorPhone(const link::CableKind& cable, const DeviceDateTime& start, std::int64_t startMicros)
    : SimulatedDevice(cable.description, cable.serialNumber) {
    clock_.set(start, startMicros);
}

// 252 gives "2.52", 25 gives "2.5", 7 gives "7.".
std::string SimulatedDoorPhone::firmwareVersionText() const {
    std::string digits = std::to_string(version_);
    return digits.substr(0, 1) + "." + digits.substr(1);
}

bool SimulatedDoorPhone::setFirmwareVersion(const std::string& text) {
    // At most four characters means at most three digits, so the value stoi sees stays below 1000.
    if (text.size() < 2 || text.size() > 4 || text[1] != '.') return false;
    std::string digits = text.substr(0, 1) + text.substr(2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    int v = std::stoi(digits);
    if (v > 255 || std::to_string(v) != digits) return false;  // "0.52" or "3.00" name no byte
    version_ = std::uint8_t(v);
    return true;
}

void SimulatedDoorPhone::loaderRequest(std::uint8_t byte, std::int64_t t) {
    // Versions from 10 on tell by their number whether the loader wants "F" first.
    const bool needsUnlock = version_ >= 10 && params::firmwareNeedsF(version_);
    // The loader decides whether this byte starts it; only from then on do bytes bypass parse.
    if (loader_.request(byte, needsUnlock, t)) mode_ = Mode::Loader;
}

void SimulatedDoorPhone::loaderReceived(std::uint8_t byte, std::int64_t t) {
    // Loader answers also go through reply, so the fault switches apply to them too.
    if (auto answer = loader_.received(byte, t)) reply({answer->letter}, answer->readyMicros);
    if (loader_.restartDue()) {
        // The new firmware starts: a reset like a power-up, but the answer already on its way still goes out.
        loader_.restarted();
        mode_ = Mode::Normal;
        state_ = Parse::Idle;
        memory_.setResetCount(memory_.resetCount() + 1);
    }
}

void SimulatedDoorPhone::advanceTo(std::int64_t nowMicros) {
    // A pull that reply scheduled happens once bus time reaches the arrival of the last byte
    // queued before it, so that byte has landed before the output is cleared.
    if (pullPending_ && nowMicros >= pullAtMicros_) pullCable();
}

void SimulatedDoorPhone::pullCable() {
    pullPending_ = false;
    setPlugged(false);
    // The adapter's buffer goes with the cable.
    clearOutput();
}

bool SimulatedDoorPhone::fires(ErrorReplyFault& f, int where) {
    // An at of 0 means off. With times 2 the fault fires twice and then sets at to 0; a times of 0
    // or less never counts down.
    if (f.at == 0 || f.at != where) return false;
    if (f.times > 0 && --f.times == 0) f.at = 0;
    return true;
}

void SimulatedDoorPhone::reply(std::vector<std::uint8_t> bytes, std::int64_t readyMicros) {
    if (bytes.empty()) return;
    if (faults.garbleReplies > 0) {
        --faults.garbleReplies;
        // garbleAt is clamped into the reply: a negative value hits byte 0, and a value past the
        // end hits the last byte.
        std::size_t i = std::min<std::size_t>(std::size_t(std::max(faults.garbleAt, 0)), bytes.size() - 1);
        bytes[i] = std::uint8_t(~bytes[i]);
    }
    std::size_t extraAt = bytes.size() + 1;  // none
    if (faults.extraByteReplies > 0) {
        --faults.extraByteReplies;
        extraAt = bytes.size();
        bytes.push_back(faults.extraByte);
    }
    // This runs after the extra byte is added, so both faults together give back the original
    // length, and extraAt then lies past the end and is never reached.
    if (faults.shortReplies > 0) {
        --faults.shortReplies;
        bytes.pop_back();
    }
    std::size_t splitAt = bytes.size();
    if (faults.splitReplies > 0 && bytes.size() > 1) {
        --faults.splitReplies;
        // For example, a 20-byte status reply splits into 10 and 10 bytes.
        splitAt = bytes.size() / 2;
    }
    readyMicros += faults.extraDelayMicros;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (pullPending_ || !plugged()) return;  // nothing gets past a pulled cable
        // The second half waits until the first half has fully arrived, plus the pause.
        if (i == splitAt) readyMicros = lastArrival(readyMicros) + faults.splitPauseMicros;
        const std::uint8_t b = bytes[i];
        if (i == extraAt && faults.extraByteWithLast) sendWithPrevious(b);
        else send(b, readyMicros);
        // The byte that brings the count to 0 is still queued, and pullAtMicros_ becomes its
        // arrival time; the check at the top of the loop drops every later byte.
        if (faults.pullCableAfterBytes > 0 && --faults.pullCableAfterBytes == 0) {
            pullPending_ = true;
            pullAtMicros_ = lastArrival(readyMicros);
        }
    }
}

void SimulatedDoorPhone::received(std::uint8_t byte, std::int64_t t) {
    // The byte is counted before it is handled, even when silent, but the pull comes after
    // handling. A reply this byte triggers is therefore queued and then cleared with the output.
    bool pullNow = faults.pullCableAfterBytes > 0 && --faults.pullCableAfterBytes == 0;
    if (!faults.silent) {
        if (mode_ == Mode::Loader) {
            loaderReceived(byte, t);
        } else {
            // lastByteAt_ moves on for discarded bytes too, so only a real gap of
            // kSilenceResetMicros ends Discard, and the byte after the gap is parsed as a new
            // command. Loader mode skips both this reset and the baud check.
            if (state_ != Parse::Idle && t - lastByteAt_ >= kSilenceResetMicros) state_ = Parse::Idle;
            lastByteAt_ = t;
            // At another baud rate the device sees only framing errors.
            if (baudRate() != link::kLinkBaudRate) state_ = Parse::Discard;
            else parse(byte, t);
        }
    }
    if (pullNow) pullCable();
}

void SimulatedDoorPhone::parse(std::uint8_t byte, std::int64_t t) {
    switch (state_) {
    case Parse::Idle:
        switch (byte) {
        case 'V': statusReply(t); break;
        case 'R': state_ = Parse::ReadWhat; break;
        case 'W': state_ = Parse::WriteWhat; break;
        case 'F':
        case 'x': loaderRequest(byte, t); break;
        default: state_ = Parse::Discard; break;
        }
        return;

    case Parse::ReadWhat:
        // Only "P" and "T" are accepted. "P" completes the command here and is answered with the
        // whole 256-byte block.
        state_ = byte == 'P' ? Parse::Idle : byte == 'T' ? Parse::ReadIndex : Parse::Discard;
        if (byte == 'P') {
            const auto& block = memory_.params();
            reply({block.begin(), block.end()}, t + timing_.commandMicros);
        }
        return;

    case Parse::ReadIndex:
        if (!DoorPhoneMemory::isNumberIndex(byte)) {
            state_ = Parse::Discard;
            return;
        }
        state_ = Parse::Idle;
        // The fault is matched against the raw index byte that isNumberIndex accepted.
        if (fires(faults.errorAtNumber, byte)) {
            reply({'E'}, t + timing_.commandMicros);
        } else {
            const auto& r = memory_.numberRecord(byte);
            reply({r.begin(), r.end()}, t + timing_.commandMicros + timing_.recordMicros);
        }
        return;

    case Parse::WriteWhat:
        switch (byte) {
        case 'P':
            state_ = Parse::ParamData;
            index_ = 1;
            break;
        case 'T': state_ = Parse::WriteIndex; break;
        case 'G':
            memory_.setDayMode(!memory_.dayMode());
            state_ = Parse::Idle;
            break;
        case 'C':
            state_ = Parse::ClockLetter;
            dataCount_ = 0;
            break;
        default: state_ = Parse::Discard; break;
        }
        return;

    case Parse::WriteIndex:
        if (!DoorPhoneMemory::isNumberIndex(byte)) {
            state_ = Parse::Discard;
            return;
        }
        index_ = byte;
        dataCount_ = 0;
        state_ = Parse::RecordData;
        return;

    case Parse::RecordData:
        record_[std::size_t(dataCount_++)] = byte;
        if (dataCount_ < DoorPhoneMemory::kRecordSize) return;
        state_ = Parse::Idle;
        if (fires(faults.errorAtNumber, index_)) {
            reply({'E'}, t + timing_.commandMicros);
        } else {
            if (faults.flipBitOfNumber == index_) record_[0] ^= 1;
            memory_.setNumberRecord(index_, record_);
            // Ready after the time to reach the record plus one EEPROM write for each of its 24
            // bytes.
            reply({'Z'}, t + timing_.recordMicros + DoorPhoneMemory::kRecordSize * timing_.eepromWriteMicros);
        }
        return;

    case Parse::ParamData:
        // Checked before storing, so the failing position itself stays unwritten.
        if (fires(faults.errorAtParam, index_)) {
            // The write stops here: what came before stays written.
            state_ = Parse::Idle;
            reply({'E'}, t + timing_.commandMicros);
            return;
        }
        memory_.setParam(index_, byte);
        // Position 254 still gets "D"; position 255 gets "Z" and ends the write, so position 256
        // is never touched.
        if (index_ < kParamWriteCount) {
            ++index_;
            reply({'D'}, t + timing_.eepromWriteMicros);
        } else {
            state_ = Parse::Idle;
            reply({'Z'}, t + timing_.eepromWriteMicros);
        }
        return;

    case Parse::ClockLetter:
        // dataCount_ picks the letter expected next: "S" first, and "W" for the seventh field, the
        // weekday.
        state_ = byte == std::uint8_t(kClockLetters[dataCount_]) ? Parse::ClockValue : Parse::Discard;
        return;

    case Parse::ClockValue:
        clockValues_[dataCount_++] = byte;
        state_ = dataCount_ < kClockFields ? Parse::ClockLetter : Parse::ClockEnd;
        return;

    case Parse::ClockEnd:
        if (byte != '~') {
            state_ = Parse::Discard;
            return;
        }
        state_ = Parse::Idle;
        clockSequenceEnded(t);
        return;

    case Parse::Discard: return;
    }
}

void SimulatedDoorPhone::clockSequenceEnded(std::int64_t t) {
    DeviceDateTime d;
    // Each field is decoded on its own; a bad year nibble gives -1 and so the year 1999.
    d.second = fromBcd(clockValues_[0]);
    d.minute = fromBcd(clockValues_[1]);
    d.hour = fromBcd(clockValues_[2]);
    d.year = 2000 + fromBcd(clockValues_[3]);
    d.month = fromBcd(clockValues_[4]);
    d.day = fromBcd(clockValues_[5]);
    // The weekday is taken as the raw byte, not decoded from BCD.
    d.weekday = clockValues_[6];
    // A value out of range (a non-decimal nibble reads as -1) leaves the clock as it was.
    clock_.set(d, t);
}

void SimulatedDoorPhone::statusReply(std::int64_t t) {
    std::int64_t ready = t + timing_.commandMicros;
    // The clock is read at the ready time, so the status shows the time the reply leaves, not the
    // time "V" came in.
    DeviceDateTime now = clock_.at(ready);
    int resets = memory_.resetCount();
    // The clock pairs go seconds first: the host puts each part in front of the
    // text so far, which gives DD.MM.20YY / hh:mm:ss. "I" comes before "J", which
    // completes the count.
    reply({'V', version_,
           'S', toBcd(now.second),
           'N', toBcd(now.minute),
           'H', toBcd(now.hour),
           'R', toBcd(now.year % 100),
           'M', toBcd(now.month),
           'D', toBcd(now.day),
           'I', std::uint8_t(resets & 0xFF),
           'J', std::uint8_t(resets >> 8),
           'G', std::uint8_t(memory_.dayMode() ? 'D' : 'N')},
          ready);
}

}  // namespace ostil::sim
