// A model template of any content in place of the selected model's file: its
// features and its defaults applied to the window, as a change of model does.
#include "fuzz_program.h"
#include "files/model_template.h"
#include "document/model_commands.h"
#include "platform/host.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzProgram program;
    auto& w = *program.window;
    const std::string path = w.models().templatePath();
    if (path.empty()) return 0;
    program.folder.write(fileNamePart(path), fuzz::bytesOf(data, size));
    files::TModelTemplate(path).readFeatures();
    w.applyModelDefaults();
    w.applyModelTemplate();
    program.forgetMessages();
    return 0;
}
