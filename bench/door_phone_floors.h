#pragma once
// The door phone's transfer floors, in seconds, as the protocol allows them: every
// byte on the wire at 9600 baud 8N1, every pause the protocol mandates, and the door
// phone's own processing as the timing profile has it.
#include "link/door_phone_protocol.h"
#include "sim/door_phone_timing.h"

#include <algorithm>

namespace door_phone_floors {

namespace proto = ostil::link::protocol;

inline double byteTime() { return 10.0 / 9600.0; }
inline double ms(double v) { return v / 1000.0; }
inline double us(double v) { return v / 1e6; }
inline double bytePause() { return ms(proto::kBytePauseMs); }
// Entering and leaving transfer mode, and the pause before leaving.
inline double transferModeFrame() {
    return ms(proto::kTransferModeFirstPauseMs + proto::kTransferModeSecondPauseMs) * 2 + ms(proto::kTransferEndPauseMs);
}
// A command of n bytes with the pause after each, answered by a reply that is ready
// `device` after the last byte has arrived and takes replyBytes on the wire: the last
// pause overlaps the last byte's wire time, the device's work and the reply.
inline double exchange(int n, double device, int replyBytes) {
    return (n - 1) * bytePause() + std::max(bytePause(), byteTime() + device + replyBytes * byteTime());
}
// Read all and Write all: the numbers start at the first supervisor tick after the parameters.
inline double supervisorPeriod() { return ms(proto::kSupervisorPeriodMs); }
inline constexpr int kRecords = 198;
// The port is closed after each status reply, with the driver's pause after a close.
inline constexpr double kCloseSeconds = 10 / 1000.0;

struct Floors {
    ostil::sim::DoorPhoneTiming t;
    double readParams() const {
        return transferModeFrame() + exchange(2, us(t.commandMicros), proto::kParamBlockLength);
    }
    // "W" "P", then each position as soon as the "D" (at last "Z") for the one before has come.
    double writeParams() const {
        return transferModeFrame() + 2 * bytePause() + proto::kParamWriteCount * exchange(1, us(t.eepromWriteMicros), 1);
    }
    double readNumbers() const {
        return transferModeFrame() +
               kRecords * exchange(3, us(t.commandMicros + t.recordMicros), proto::kNumberRecordLength);
    }
    // "W" "T" n and 24 bytes per record; the last record's "Z" is not awaited, only its pauses.
    double writeNumbers() const {
        const int n = 3 + proto::kNumberRecordLength;
        const double awaited = exchange(n, us(t.recordMicros + proto::kNumberRecordLength * t.eepromWriteMicros), 1);
        return transferModeFrame() + (kRecords - 1) * awaited + n * bytePause();
    }
    double readAll() const { return readParams() + supervisorPeriod() + readNumbers(); }
    double writeAll() const { return writeParams() + supervisorPeriod() + writeNumbers(); }
    // ostilctl's start before a transfer: two status polls answered (the version is
    // seen on the second), the port closed after each.
    double commandLineStart() const {
        return 2 * (exchange(1, us(t.commandMicros), proto::kStatusRecordLength) + kCloseSeconds);
    }
};

}  // namespace door_phone_floors
