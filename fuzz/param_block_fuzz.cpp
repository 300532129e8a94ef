// A parameter block as the door phone might send it, decoded into the controls and
// encoded back.
#include "fuzz_program.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzProgram program;
    auto& w = *program.window;
    w.transferState().ReceiveBuffer.assign(fuzz::bytesOf(data, size));
    if (w.codecs().DecodeParamBlock()) w.codecs().EncodeParamBlock();
    program.forgetMessages();
    return 0;
}
