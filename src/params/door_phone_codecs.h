#pragma once
// The door-phone codecs bound to one window: its Form (the parameter set and the
// phone numbers), the shared transfer state and the window's hooks. The transfer
// sequencer calls these as the replies come in and the writes go out.
#include "form/form.h"
#include "params/codec_hooks.h"
#include "params/number_record_codec.h"
#include "params/param_block_codec.h"
#include "params/status_record_codec.h"
#include "params/transfer_state.h"

#include <utility>

namespace ostil::params {

class DoorPhoneCodecs {
public:
    DoorPhoneCodecs(form::Form& form, TransferState& state, CodecHooks& hooks) : form_(form), state_(state), hooks_(hooks) {}

    // ReceiveBuffer (the 20-byte status record) -> the decoded status values.
    void DecodeStatusRecord() { params::DecodeStatusRecord(state_); }
    // ReceiveBuffer (256 bytes) -> the controls; false after a reported data error.
    bool DecodeParamBlock() { return params::DecodeParamBlock(form_, state_, hooks_); }
    // The controls -> OutgoingImage 1-255; on failure nothing may be sent.
    EncodeResult EncodeParamBlock() { return params::EncodeParamBlock(form_, state_); }
    // ReceiveBuffer (24 bytes) -> the number's field; ReceiveBuffer becomes the text.
    void DecodeNumberRecord(int numberIndex) { params::DecodeNumberRecord(form_, state_, numberIndex); }
    // The number's field -> NumberImage 1-24.
    void EncodeNumberRecord(int numberIndex) { params::EncodeNumberRecord(form_, state_, numberIndex); }

private:
    form::Form& form_;
    TransferState& state_;
    CodecHooks& hooks_;
};

}  // namespace ostil::params
