// A number record for any number index (the first byte picks one of 0-255), decoded
// into its field and encoded back.
#include "fuzz_program.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzProgram program;
    if (size == 0) return 0;
    auto& w = *program.window;
    const int index = data[0];
    w.transferState().ReceiveBuffer.assign(fuzz::bytesOf(data + 1, size - 1));
    w.codecs().DecodeNumberRecord(index);
    w.codecs().EncodeNumberRecord(index);
    program.forgetMessages();
    return 0;
}
