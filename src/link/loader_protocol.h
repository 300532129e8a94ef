#pragma once
// The door phone's firmware loader as the PC speaks to it: the letters that start
// it and wake it, its one-letter answers, the 10-byte packet, and the waits of an
// upgrade run. Written once; the upgrade session, the HEX reader and the simulated
// loader all take their figures from here.
//
// A packet: word address low byte, high byte, then four 16-bit program words in
// the HEX file's byte order. The end packet is 0x55 followed by nine 0xFF.
#include <array>
#include <cstdint>

namespace ostil::link::loader {

// ---- Letters -------------------------------------------------------------------------
inline constexpr std::uint8_t kUnlock = 'F';       // before kStart, for versions that need it
inline constexpr std::uint8_t kStart = 'x';        // asks the door phone to start its loader
inline constexpr std::uint8_t kWake = 'w';         // repeated until the loader answers kReady
inline constexpr char kReady = 'Y';
inline constexpr char kByteAccepted = 'O';         // after bytes 1 to 9 of a packet
inline constexpr char kPacketAccepted = 'K';       // after byte 10
inline constexpr char kSendPacketAgain = 'P';
inline constexpr char kLoaderError = 'E';
inline constexpr char kLoaderFinished = 'Z';

// ---- Packets ---------------------------------------------------------------------------
inline constexpr int kPacketSize = 10;
inline constexpr int kWordsPerPacket = 4;
inline constexpr int kMaxPackets = 2100;
using Packet = std::array<std::uint8_t, kPacketSize>;
// Records below this byte address (the reset vector) are never sent.
inline constexpr int kFirstSentByteAddress = 8;
// A data record at or above this byte address becomes the end packet, and ends the file.
inline constexpr int kEndByteAddress = 0x3E00;
inline constexpr Packet kEndPacket = {0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Data records carry at most this many bytes (two packets).
inline constexpr int kMaxRecordData = 16;

// ---- Waits (wall-clock lengths of the timer steps the loader was first driven with) -----
// One step of that timer: the 1 ms timer fired every 15.625 ms.
inline constexpr std::int64_t kStepMicros = 15'625;
// A wake byte goes out once a step until "Y"; the 101st without an answer gives up.
inline constexpr int kMaxWakeBytes = 100;
// No answer within 50 waiting steps: the packet starts again (the 51st step, about 0.8 s).
inline constexpr std::int64_t kAnswerTimeoutMicros = 51 * kStepMicros;
// More than this many answer time-outs without a packet accepted end the run.
inline constexpr int kMaxTimeouts = 10;
inline constexpr int kUnlockPauseMs = 10;   // after kUnlock
inline constexpr int kReopenPauseMs = 5;    // after reopening a lost cable

// ---- Timing of the door phone's loader -------------------------------------------------
// Our assumption, not a measured figure of the device: the time the loader takes to
// write one packet's four words to its flash before it answers "K". The simulator's
// modelled timing and the estimate shown to the user both use it.
inline constexpr std::int64_t kAssumedFlashWriteMicros = 4'000;

}  // namespace ostil::link::loader
