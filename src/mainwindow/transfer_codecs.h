#pragma once
// What the transfer sequencer needs of the codecs, as one interface: the window's
// own (the door-phone codecs on its controls) or a test's stand-in. The decoders
// read the transfer state's ReceiveBuffer; the encoders fill OutgoingImage and
// NumberImage.
#include "params/encode_outcome.h"

namespace ostil::mainwindow {

class TransferCodecs {
public:
    virtual ~TransferCodecs() = default;
    // The 20-byte status record -> the decoded status values.
    virtual void decodeStatusRecord() = 0;
    // False when the block was rejected (the decoder has told the user).
    virtual bool decodeParamBlock() = 0;
    // A failure is shown and the write does not start.
    virtual params::EncodeOutcome encodeParamBlock() = 0;
    virtual void decodeNumberRecord(int numberIndex) = 0;
    virtual void encodeNumberRecord(int numberIndex) = 0;
};

}  // namespace ostil::mainwindow
