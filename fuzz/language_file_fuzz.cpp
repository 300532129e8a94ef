// A language file of any content chosen in the Language menu: every text applied to
// the windows, the model list rebuilt from it and the model's template applied.
#include "fuzz_program.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzProgram program;
    auto& w = *program.window;
    program.folder.write("Fuzz.lng", fuzz::bytesOf(data, size));
    w.setLanguageFile(program.folder.file("Fuzz.lng"));
    w.applyLanguage();
    program.forgetMessages();
    return 0;
}
