// Names from language files and Config.ini are looked up in the program folder
// only, in any letter case.
#include "platform/program_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ostil {
namespace {

TEST(ProgramFile, PlainNamesAreFoundInAnyCaseAndOthersAreRefused) {
    TempDir dir;
    for (const char* name : {"Cesky.lng", "ostil_s.ini", "Čeština.lng"}) std::ofstream(dir.file(name)) << "x";
    const std::string folder = dir.path();
    const struct {
        const char* name;
        std::string path;  // empty: refused
    } cases[] = {
        {"Cesky.lng", folder + "Cesky.lng"},
        {"cesky.LNG", folder + "Cesky.lng"},
        {"OSTIL_S.INI", folder + "ostil_s.ini"},
        {"čEŠTINA.lng", folder + "Čeština.lng"},
        {"\\ostil_s.ini", folder + "ostil_s.ini"},  // a leading separator names the folder
        {"missing.jpg", folder + "missing.jpg"},    // missing: the path as named
        {"../Cesky.lng", ""},
        {"..\\Cesky.lng", ""},
        {"sub/Cesky.lng", ""},
        {"/etc/hostname", ""},  // the leading separator goes, "etc/hostname" has a folder part
        {"..", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(programFilePath(folder, c.name), c.path) << c.name;
    // A path the window holds: inside the folder looked up by name, elsewhere as it stands.
    EXPECT_EQ(programFilePathOf(folder, folder + "cesky.lng"), folder + "Cesky.lng");
    EXPECT_EQ(programFilePathOf(folder, folder + "../x.lng"), "");
    EXPECT_EQ(programFilePathOf(folder, "/opt/lang/x.lng"), "/opt/lang/x.lng");
}

}  // namespace
}  // namespace ostil
