// A keypad settings file (.KDI) of any content, opened in the keypad window as
// File > Open does, then saved from the controls it filled. A file the window took
// must come back the same when the saved file is opened and saved again: what the
// program writes, it reads back as written.
#include "fuzz_program.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace ostil;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::KeypadFuzzProgram program;
    using P = fuzz::KeypadFuzzProgram;
    program.folder.write(P::kOpenName, fuzz::bytesOf(data, size));
    program.openThenSaveAs();
    const std::string saved = readAll(program.folder.file(P::kSaveName));
    program.folder.write(P::kOpenName, saved);
    program.openThenSaveAs();
    if (readAll(program.folder.file(P::kSaveName)) != saved) std::abort();
    program.forgetMessages();
    return 0;
}
