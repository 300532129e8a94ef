// A settings file (.BVS) of any content, opened in the window as File > Open does,
// then written back out from the controls it filled.
#include "files/settings_file.h"
#include "fuzz_program.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzProgram program;
    auto& w = *program.window;
    program.folder.write("fuzz.BVS", fuzz::bytesOf(data, size));
    w.loadSettingsFile(program.folder.file("fuzz.BVS"));
    files::encodeSettingsFile(w.form());
    w.codecs().EncodeParamBlock();
    program.forgetMessages();
    return 0;
}
