// A firmware file (Intel HEX) of any content, read and checked whole.
#include "firmware/hex_file.h"
#include "fuzz_program.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    firmware::readFirmwareHex(fuzz::bytesOf(data, size));
    return 0;
}
