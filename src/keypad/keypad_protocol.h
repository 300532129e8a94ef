#pragma once
// The keypad's wire protocol as the PC speaks it: the cable, the letters of the
// three exchanges, the reply lengths and the waits around them. Like the door
// phone's, it has no framing: a reply is recognised by how many bytes wait.
#include "link/cable_kinds.h"

#include <cstdint>

namespace ostil::keypad::protocol {

// ---- The cable ------------------------------------------------------------------------
// The keypad hangs on the Zemi cable; the status bar shows its USB product string
// after a successful open.
inline constexpr const char* kCableSerial = link::kZemiCable.serialNumber;
inline constexpr const char* kCableDescription = link::kZemiCable.description;
inline constexpr const char* kNoCableText = link::kNoLinkText;
inline constexpr int kBaudRate = 2400;
// Pauses of the two opening attempts: after the open and after the line settings.
inline constexpr int kFirstOpenPauseMs = 20;
inline constexpr int kSecondOpenPauseMs = 10;

// ---- Exchanges ----------------------------------------------------------------------
// Version query: "B"; the reply is four pairs of tag letter and value byte.
inline constexpr std::uint8_t kVersionQuery = 'B';
inline constexpr int kVersionReplyLength = 8;
inline constexpr char kVersionTag = 'V';
inline constexpr char kKeypadTag = 'X';
// Block read: "S" "M"; the reply is the 128-byte block.
inline constexpr std::uint8_t kReadBlock[] = {'S', 'M'};
// Block write: "D" "M", then the marker and offsets 1..127, each sent after the
// keypad's "D"; the keypad answers "Z" after the last.
inline constexpr std::uint8_t kWriteBlock[] = {'D', 'M'};
inline constexpr char kNextPlease = 'D';
inline constexpr char kFinished = 'Z';

// ---- The block -----------------------------------------------------------------------
inline constexpr int kBlockLength = 128;
inline constexpr std::uint8_t kMarker = 0x55;

// ---- Time-out -----------------------------------------------------------------------
// A reply that has not come complete this long after the exchange began (during a
// write: after the last "D") ends the exchange: 91 ticks of the 11 ms the exchange
// timer was laid out for.
inline constexpr int kNominalTickMs = 11;
inline constexpr int kTimeoutTicks = 1000 / kNominalTickMs + 1;
inline constexpr int kReplyTimeoutMs = kTimeoutTicks * kNominalTickMs;

// A block or version reply is taken once exactly its length waits and no further
// byte has come for one and a half byte times (the next byte of a longer reply
// would have come after one): looked at as often as the link does, a longer
// reply would otherwise be taken by its first bytes.
inline constexpr int kByteMicros = (10 * 1'000'000 + kBaudRate - 1) / kBaudRate;
inline constexpr int kReplyQuietMicros = 3 * kByteMicros / 2;

}  // namespace ostil::keypad::protocol
