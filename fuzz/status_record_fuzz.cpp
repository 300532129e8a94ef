// A status record of any content: the decoded version, clock, reset count and mode.
#include "fuzz_program.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzProgram program;
    auto& w = *program.window;
    w.transferRecords().takeStatus(std::string(fuzz::bytesOf(data, size)));
    w.refreshStatusBar();
    program.forgetMessages();
    return 0;
}
