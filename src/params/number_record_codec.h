#pragma once
// The button phone numbers on the wire: one 24-byte number record per number
// index (1-99 first numbers, 101-199 second numbers), one dial code per character,
// 255 after the end of the number.
#include "form/form.h"
#include "params/transfer_state.h"

namespace ostil::params {

// Decodes the record in ReceiveBuffer (its first 24 bytes) into the number's edit
// field and replaces ReceiveBuffer by the decoded text, for the log. Bytes that give
// no character are skipped, so 5, 255, 6 reads as "56". An index without a field
// (100, or outside 1-199) changes nothing.
void DecodeNumberRecord(form::Form& form, TransferState& state, int numberIndex);

// Fills NumberImage slots 1-24 from the number's edit field: "F" goes out as "R",
// characters beyond the 24th are not sent, and a character outside the dial
// alphabet keeps the slot it had for the previous number. An index without a field
// leaves the slots as they are.
void EncodeNumberRecord(const form::Form& form, TransferState& state, int numberIndex);

}  // namespace ostil::params
