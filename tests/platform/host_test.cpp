#include "platform/host.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <filesystem>
#include <unistd.h>

namespace ostil {
namespace {

TEST(SingleInstanceLock, ASecondHolderIsRefusedUntilTheFirstEnds) {
    const std::string name = "OstilSetTest" + std::to_string(::getpid());
    {
        SingleInstanceLock first(name);
        ASSERT_TRUE(first.acquired());
        SingleInstanceLock second(name);
        EXPECT_FALSE(second.acquired());
    }
    SingleInstanceLock again(name);
    EXPECT_TRUE(again.acquired());
    std::remove(SingleInstanceLock::lockPath(name).c_str());
}

TEST(Host, VersionTextHasTheResourceForm) {
    EXPECT_TRUE(std::regex_match(versionText(), std::regex(R"(\d+\.\d\d\.\d\d\.\d\d)"))) << versionText();
}

TEST(Host, WildcardListingIgnoresLetterCaseAndFolders) {
    TempDir dir;
    for (const char* n : {"English.lng", "CESKY.LNG", "x.Lng", "readme.txt", "lng"}) std::ofstream(dir.file(n)) << "";
    std::filesystem::create_directory(dir.file("folder.lng"));
    auto names = listMatchingFiles(dir.path(), "*.LNG");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CESKY.LNG", "English.lng", "x.Lng"}));
}

TEST(Host, StartsAProgramWithoutAShell) {
    EXPECT_TRUE(startProgram("/bin/true"));
    EXPECT_FALSE(startProgram("/no/such/program"));
    EXPECT_EQ(fileNamePart("/a/b/Cesky.lng"), "Cesky.lng");
    EXPECT_EQ(fileNamePart("C:\\x\\English.lng"), "English.lng");
}

}  // namespace
}  // namespace ostil
