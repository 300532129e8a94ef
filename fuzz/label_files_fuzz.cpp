// A label file of any content, read as a button label sheet (.BVL) and as a
// four-panel sheet (.IDL), then written back.
#include "fuzz_program.h"
#include "labels/label_files.h"

using namespace ostil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ProgramFolder folder;
    folder.write("fuzz.BVL", fuzz::bytesOf(data, size));
    labels::writeButtonLabelFile(folder.file("out.BVL"), labels::readButtonLabelFile(folder.file("fuzz.BVL")));
    folder.write("fuzz.IDL", fuzz::bytesOf(data, size));
    labels::writePanelLabelFile(folder.file("out.IDL"), labels::readPanelLabelFile(folder.file("fuzz.IDL"), labels::PanelSize::Size22));
    return 0;
}
