#pragma once
// TKeypadImage: the keypad's 128-byte parameter block and its conversion to and
// from the controls of the keypad window (the catalogue says which control sits
// where and how).
//
//   offset 0        marker 0x55
//   1..13           check boxes and combo boxes, one byte each
//   14..31          reserved, 0xFF when written
//   32..71          codes 1-10 of the keypad's switch, four bytes each
//   72..79          reserved
//   80..119         codes 1-10 of the door phone's switch
//   120..127        reserved
#include "keypad/keypad_protocol.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "params/value_snapshot.h"

namespace ostil::keypad {

using KeypadBlock = std::array<std::uint8_t, protocol::kBlockLength>;

constexpr std::uint8_t kNoSelectionByte = 0xFF;  // a time box with nothing selected
constexpr std::uint8_t kReservedByte = 0xFF;
constexpr int kEndOfCodeNibble = 15;
constexpr int kCodeBytes = 4;

// Time code A: the list "0.5", "1" .. "10", "15", "20", "25", "30", "40", "50",
// "60", "80", "99" seconds (item 0 is written as 0, the others as their seconds).
std::uint8_t timeCodeAByte(int itemIndex);
// The item a byte reads as; nullopt for 100 and more (the box keeps its item).
std::optional<int> timeCodeAItem(std::uint8_t byte);

// Time code B: the list "0", "0.5" .. "5", "6" .. "10" seconds, in half seconds.
std::uint8_t timeCodeBByte(int itemIndex);
// nullopt for bytes above 20.
std::optional<int> timeCodeBItem(std::uint8_t byte);

// A code as four bytes of nibbles: digit k in byte (k+1) div 2, odd digits low.
// Each nibble holds a dial code; 15 ends the code.
std::array<std::uint8_t, kCodeBytes> encodeCode(std::string_view text);
std::string decodeCode(std::span<const std::uint8_t, kCodeBytes> bytes);

// The block the parameter values make (offset 0 holds the marker). The values are
// the window's controls (params::ParameterAccess) or a snapshot of them.
KeypadBlock encodeKeypadBlock(const params::ParameterValues& values);

// Writes the values of a block read from the keypad. The block is decoded whatever
// its marker; the result says whether the marker was there.
bool decodeKeypadBlock(std::span<const std::uint8_t, protocol::kBlockLength> block, params::ParameterValues& values);

// The values a block read from the keypad gives, decoded over the defaults of New as
// the window decodes it (a copy before a write, a read-back).
params::ValueSnapshot decodedKeypadValues(const KeypadBlock& block);

}  // namespace ostil::keypad
