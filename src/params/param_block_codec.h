#pragma once
// The door phone's 256-byte parameter block, both ways, driven by the parameter
// catalogue: every row knows its controls, its block positions and its encoding.
#include "form/form.h"
#include "params/codec_hooks.h"
#include "params/parameter_values.h"
#include "params/transfer_state.h"

#include <span>
#include <string>
#include <string_view>

namespace ostil::params {

// Decodes ReceiveBuffer, which must hold exactly the 256 bytes of the block, into
// the controls of the main window. With the log on, each position is logged as
// "Par.<n> : <byte>" (the password's positions as "*"). Returns false after a data
// error, which it has already reported to the user:
//  - a block of another length: the length message, then the model defaults;
//  - a block whose marker (position 32) is not 85: the "default data" message, then
//    the model defaults, and nothing of the block is decoded over them.
// A byte outside a field's values leaves the control as it was, selects no list
// item or adds no character, as the field's encoding says; decoding never stops on one.
bool DecodeParamBlock(ParameterValues& values, TransferState& state, CodecHooks& hooks);
// The same into a window's controls, whose views see the block as one change.
bool DecodeParamBlock(form::Form& form, TransferState& state, CodecHooks& hooks);

// Why a block could not be built: a field that must hold a number holds something else.
struct EncodeResult {
    bool ok = true;
    std::string key;        // settings-file key of the field ("Pznv")
    std::string control;    // its control ("Edit54")
    std::string text;       // what it holds
    std::string field;      // its caption as the window shows it (the catalogue's without a window), code first
    std::string page;       // the page that shows it ("TabSheet9")
    std::string pageTitle;  // that page's entry in the page tree; empty when the form has none
};

// Builds OutgoingImage slots 1-255 from the controls, DayModeFlag and ResetCount.
// Slots 26, 27 and 256 are never set, and a field that has nothing to write (a
// choice with no button checked, a code-relay code shorter than four characters, a
// character outside its field's alphabet) keeps what its slot held from the last
// write. When a numeric field does not hold a number the image is left exactly as
// it was and the result names the field: nothing may be sent then.
EncodeResult EncodeParamBlock(const ParameterValues& values, TransferState& state);
// The same from a window's controls; a failure names the field as that window shows it.
EncodeResult EncodeParamBlock(form::Form& form, TransferState& state);

// One row both ways, for any catalogue of rows with block positions (the keypad's too).
// bytes / slots: the row's positions of the block.
void decodeBlockRow(ParameterValues& values, const Parameter& p, std::string_view bytes);
// False when the row's text is not the number its encoding needs.
bool encodeBlockRow(const ParameterValues& values, const Parameter& p, std::span<int> slots);

}  // namespace ostil::params
