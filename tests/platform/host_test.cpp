/*
 * Tests the host helpers: the per-user lock folder and the single-instance lock file made in it,
 * the version text, case-insensitive wildcard listing, starting a program, taking the name part of
 * a path, and turning a file argument into a whole path. The lock tests show that
 * privateLockFolder returns "" for a folder others may use or for a symlink. They also show that a
 * lock built on "" reports acquired with no path, so the program still starts.
 */
#include "platform/host.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <filesystem>
#include <unistd.h>

namespace ostil {
namespace {

// The second lock is refused even inside the same process; when the inner scope ends, first
// releases the lock, so again can take it.
TEST(SingleInstanceLock, ASecondHolderIsRefusedUntilTheFirstEnds) {
    TempDir tmp;
    const std::string folder = privateLockFolder(tmp.path());
    ASSERT_FALSE(folder.empty());
    {
        SingleInstanceLock first("OstilSet", folder);
        ASSERT_TRUE(first.acquired());
        // The folder returned ends in a separator, and the lock file is the program name followed
        // by ".lock".
        EXPECT_EQ(first.path(), folder + "OstilSet.lock");
        SingleInstanceLock second("OstilSet", folder);
        EXPECT_FALSE(second.acquired());
    }
    SingleInstanceLock again("OstilSet", folder);
    EXPECT_TRUE(again.acquired());
}

TEST(SingleInstanceLock, ALockFolderOthersCouldUseIsNotTrustedAndTheProgramStarts) {
    // XDG_RUNTIME_DIR is cleared so that privateLockFolder builds its folder under the given base;
    // the value is put back at the end only if it was set.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    TempDir tmp;
    // tmp.path() ends in a separator, so this names "<tmp>ostil-<uid>" directly inside it.
    const std::string own = tmp.path() + "ostil-" + std::to_string(::getuid());

    // Made by us: mode 0700.
    EXPECT_EQ(privateLockFolder(tmp.path()), own + "/");
    EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);

    // Open to others (someone made it before us), or a link to somewhere else: no lock.
    std::filesystem::permissions(own, std::filesystem::perms::all);
    EXPECT_EQ(privateLockFolder(tmp.path()), "");
    std::filesystem::remove(own);
    std::filesystem::create_directory(tmp.file("elsewhere"));
    std::filesystem::create_directory_symlink(tmp.file("elsewhere"), own);
    EXPECT_EQ(privateLockFolder(tmp.path()), "");

    // The folder is now a symlink, so the lock gets "" as its folder: it counts as acquired but
    // has no lock file path.
    SingleInstanceLock untrusted("OstilSet", privateLockFolder(tmp.path()));
    EXPECT_TRUE(untrusted.acquired());
    EXPECT_EQ(untrusted.path(), "");
    if (!savedRuntime.empty()) ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

TEST(Host, VersionTextHasTheResourceForm) {
    EXPECT_TRUE(std::regex_match(versionText(), std::regex(R"(\d+\.\d\d\.\d\d\.\d\d)"))) << versionText();
}

TEST(Host, WildcardListingIgnoresLetterCaseAndFolders) {
    TempDir dir;
    // "lng" has no dot and "folder.lng" is a directory: neither may be listed, although the other
    // names match "*.LNG" in any letter case.
    for (const char* n : {"English.lng", "CESKY.LNG", "x.Lng", "readme.txt", "lng"}) std::ofstream(dir.file(n)) << "";
    std::filesystem::create_directory(dir.file("folder.lng"));
    auto names = listMatchingFiles(dir.path(), "*.LNG");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CESKY.LNG", "English.lng", "x.Lng"}));
}

TEST(Host, StartsAProgramWithoutAShell) {
    // startProgram returns whether the program could be started; a path that does not exist gives
    // false.
    EXPECT_TRUE(startProgram("/bin/true"));
    EXPECT_FALSE(startProgram("/no/such/program"));
    EXPECT_EQ(fileNamePart("/a/b/Cesky.lng"), "Cesky.lng");
    // fileNamePart splits on both '/' and '\\', so names from either kind of path come out alike.
    EXPECT_EQ(fileNamePart("C:\\x\\English.lng"), "English.lng");
}

TEST(Host, AFileArgumentBecomesAWholePath) {
    // currentFolder() ends in a separator; relative arguments, with or without subfolders, are
    // appended to it as they stand.
    EXPECT_EQ(fileArgumentPath("a.BVS"), currentFolder() + "a.BVS");
    EXPECT_EQ(fileArgumentPath("sub/a.BVS"), currentFolder() + "sub/a.BVS");
    EXPECT_EQ(fileArgumentPath("/x/a.BVS"), "/x/a.BVS");
    // An empty argument stays empty and does not become the current folder.
    EXPECT_EQ(fileArgumentPath(""), "");
}

}  // namespace
}  // namespace ostil
