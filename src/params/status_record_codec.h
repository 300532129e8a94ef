#pragma once
// The door phone's status record, its answer to the version query: up to ten
// pairs of a letter byte and a value byte, recognised by the letter.
//
//   V firmware version     S seconds (BCD, bit 7 dropped)   N minutes   H hours
//   R year in the century  M month   D day   I reset counter low byte
//   J reset counter high byte (completes the count)   G "D" in day mode
//
// Each clock part is put in front of the clock text built so far, so the pairs in
// the order S N H R M D give "DD.MM.20YY / hh:mm:ss".
#include "params/transfer_state.h"

#include <string>

namespace ostil::params {

constexpr int kStatusRecordLength = 20;

// Reads ReceiveBuffer pair by pair from the start and sets FirmwareVersionText,
// FirmwareNeedsF, DeviceClockText, ResetCount and DayModeFlag as the pairs say.
// Pairs with another letter, and a last letter without its value byte, are ignored;
// values the record does not carry keep what they held.
void DecodeStatusRecord(TransferState& state);

// The version byte as text: its first decimal digit, ".", the other digits (152 is
// "1.52", 25 is "2.5", 5 is "5.").
std::string firmwareVersionText(int versionByte);
// Whether the firmware of this version byte (10 or more) needs the loader's "F" start.
bool firmwareNeedsF(int versionByte);

}  // namespace ostil::params
