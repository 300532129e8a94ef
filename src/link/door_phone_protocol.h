#pragma once
// The door-phone wire protocol as the PC speaks it: command letters, reply letters,
// record lengths, number indexes and the pauses and time-outs around them.
// There is no framing: a record is recognised only by how many bytes wait, and a
// one-letter reply by its letter.
#include <cstdint>

namespace ostil::link::protocol {

// ---- Letters on the wire -----------------------------------------------------------
inline constexpr std::uint8_t kStatusPoll = 'V';
inline constexpr std::uint8_t kRead = 'R';
inline constexpr std::uint8_t kWrite = 'W';
inline constexpr std::uint8_t kParams = 'P';
inline constexpr std::uint8_t kNumberRecord = 'T';
inline constexpr std::uint8_t kDayNight = 'G';
// Set clock: "W" "C", then a letter before each value (BCD, weekday 0 = Sunday)
// in this order: second, minute, hour, year, month, day, weekday; then "~".
inline constexpr std::uint8_t kClock = 'C';
inline constexpr std::uint8_t kClockFieldLetters[] = {'S', 'N', 'H', 'R', 'M', 'D', 'W'};
inline constexpr std::uint8_t kClockEnd = '~';

// Replies to writes.
inline constexpr char kNextPlease = 'D';
inline constexpr char kFinished = 'Z';
inline constexpr char kError = 'E';

// ---- Record lengths ----------------------------------------------------------------
inline constexpr int kStatusRecordLength = 20;
inline constexpr int kParamBlockLength = 256;
// A parameter write sends positions 1 to 255; position 256 never goes out.
inline constexpr int kParamWriteCount = 255;
inline constexpr int kNumberRecordLength = 24;
// The programming password, never written to the log.
inline constexpr int kPasswordFirst = 7;
inline constexpr int kPasswordLast = 10;

// ---- Number indexes: 1-99 first numbers, 101-199 second numbers -------------------
inline constexpr int kFirstNumberIndex = 1;
inline constexpr int kSkippedNumberIndex = 100;
inline constexpr int kLastNumberIndex = 199;
// Records answered "E" along with other bytes are sent or asked for again, this
// many times in all since the last parameter write.
inline constexpr int kMaxNumberRetries = 68;

// ---- Pauses (ms) ---------------------------------------------------------------------
inline constexpr int kBytePauseMs = 2;            // after every byte of a read or write
inline constexpr int kDayNightFirstPauseMs = 5;   // after the "W" of the day/night switch
inline constexpr int kDayNightSecondPauseMs = 100;  // after its "G"
inline constexpr int kClockBytePauseMs = 10;      // after every byte of the set-clock command
inline constexpr int kTransferModeFirstPauseMs = 201;   // entering or leaving transfer mode
inline constexpr int kTransferModeSecondPauseMs = 804;
inline constexpr int kTransferEndPauseMs = 50;    // before leaving transfer mode at the end

// ---- Timers and time-outs (ms) -------------------------------------------------------
inline constexpr int kSupervisorFirstTickMs = 2000;
inline constexpr int kSupervisorPeriodMs = 1000;
// A reply that has not come complete this long after the step began (or after the
// last reply) ends the transfer: 200 ticks of the 15.625 ms timer the device was
// first driven with, about 3.1 s. It must stay well above the supervisor period,
// so that a status poll is always re-armed before it could time out.
inline constexpr int kReplyTimeoutMs = 3125;
static_assert(kReplyTimeoutMs > 2 * kSupervisorPeriodMs);
// An "E" with further bytes right behind it is a garbled reply, which a number
// transfer sends again, not the door phone's refusal. Bytes sent back to back follow
// each other within a byte time (1.04 ms at 9600 baud); this long the sequencer
// waits for them once it has read a lone "E" in a number write.
inline constexpr int kErrorTailMicros = 1'600;
// A cancelled transfer ends once the reply to what went out is in, or this long after
// the cancel: room for the longest reply, the 256-byte block (about 270 ms at 9600
// baud), so that the door phone has finished its answer before the transfer ends.
// As after a time-out, leaving transfer mode then keeps the line quiet for over a
// second before the next command, which starts with a flush.
inline constexpr int kCancelReplyWaitMs = 400;
static_assert(kCancelReplyWaitMs < kReplyTimeoutMs);

}  // namespace ostil::link::protocol
