/*
 * Writes files so that a save either replaces the whole file or leaves it as it was. One check
 * tells beforehand why a path cannot be saved, and a failed write returns that same text. A
 * replaced file keeps its permission bits, and the save removes stale temporaries left by earlier
 * saves of the same file. Saving through a symbolic link updates the target and keeps the link.
 * When the name leaves no room for a temporary, the file is written in place and its old contents
 * are restored if the write fails.
 */
#include "platform/atomic_file.h"

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace ostil {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Keeps only the permission, set-id and sticky bits, so file-type bits do not affect comparisons.
mode_t modeOf(const std::string& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicFile, TellsBeforehandWhereNothingCanBeSaved) {
    TempDir dir;
    put(dir.file("plain.BVS"), "x");
    put(dir.file("protected.BVS"), "x");
    ::chmod(dir.file("protected.BVS").c_str(), 0444);
    ::mkdir(dir.file("folder.BVS").c_str(), 0755);
    ::mkfifo(dir.file("pipe.BVS").c_str(), 0600);
    const struct {
        std::string path;
        // An empty reason means the path can be saved.
        std::string why;  // "" when it can be saved
    } cases[] = {
        {dir.file("new.BVS"), ""},
        {dir.file("plain.BVS"), ""},
        {dir.file("missing/a.BVS"), "the folder " + dir.file("missing") + " does not exist"},
        {dir.file("plain.BVS/a.BVS"), dir.file("plain.BVS") + " is not a folder"},
        {dir.file("folder.BVS"), "it is a folder"},
        {dir.file("pipe.BVS"), "it is not an ordinary file"},
        {dir.file("protected.BVS"), "write-protected"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The early check and a real write must agree: the write succeeds only when there is no
        // reason, and any error it gives equals that reason.
        const std::string why = whyFileCannotBeSaved(c.path);
        EXPECT_EQ(why.empty(), c.why.empty()) << why;
        // An empty expected reason is found at position 0, so only non-empty reasons are really
        // checked as substrings.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        std::string error;
        EXPECT_EQ(writeFileAtomically(c.path, "new", &error), c.why.empty());
        EXPECT_EQ(error, why);
    }
    // The protected file was refused, not replaced.
    EXPECT_EQ(contents(dir.file("protected.BVS")), "x");  // refused, not replaced
    EXPECT_EQ(contents(dir.file("plain.BVS")), "new");
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndStaleTemporariesOfItGo) {
    TempDir dir;
    const std::string path = dir.file("a.BVS");
    put(path, "old");
    ::chmod(path.c_str(), 0640);
    // What interrupted saves left: ours of this file go; anything else stays.
    for (const char* name : {"a.BVS.tmp-Ab3xY9", "a.BVS.tmp-000000", "a.BVS.tmp-short", "a.BVS.tmp-Ab3xY9z",
                             "b.BVS.tmp-Ab3xY9", "a.BVS.tmp-a.b_c-"})
        put(dir.file(name), "left");
    ::mkdir(dir.file("a.BVS.tmp-folder").c_str(), 0755);

    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.BVS", "a.BVS.tmp-short", "a.BVS.tmp-Ab3xY9z",
                                                          "b.BVS.tmp-Ab3xY9", "a.BVS.tmp-a.b_c-", "a.BVS.tmp-folder"}));
}

// A settings file kept elsewhere and linked into the working folder: saving through
// the link updates the file and keeps the link.
TEST(AtomicFile, ALinkIsSavedThroughToItsFile) {
    TempDir dir;
    ::mkdir(dir.file("store").c_str(), 0755);
    const std::string target = dir.file("store/a.BVS");
    put(target, "old");
    ::chmod(target.c_str(), 0640);
    const std::string link = dir.file("a.BVS");
    // A relative link, resolved from the link's own folder.
    ASSERT_EQ(::symlink("store/a.BVS", link.c_str()), 0);

    ASSERT_TRUE(writeFileAtomically(link, "new"));
    struct stat st{};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    // lstat shows the link itself is still a link and was not replaced by a plain file.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    // No temporary is left beside the link.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.BVS", "store"}));
}

TEST(AtomicFile, WithoutRoomForATemporaryTheFileIsWrittenInPlaceAndPutBackOnFailure) {
    TempDir dir;
    // The longest name the file system takes leaves no room for the temporary's ending.
    const std::string path = dir.file(std::string(250, 'n') + ".BVS");
    put(path, std::string(100, 'o'));
    ::chmod(path.c_str(), 0604);

    // The in-place write grows the file from 100 to 300 bytes and keeps mode 0604.
    ASSERT_TRUE(writeFileAtomically(path, std::string(300, 'p')));
    EXPECT_EQ(contents(path), std::string(300, 'p'));
    EXPECT_EQ(modeOf(path), 0604u);

    // The disk fills part-way: the earlier contents are written back.
    std::string error;
    {
        // Limits file size to 1000 bytes, so writing 2000 fails part-way. The limit ends with the
        // block.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(writeFileAtomically(path, std::string(2000, 'q'), &error));
    }
    EXPECT_NE(error.find("earlier contents were written back"), std::string::npos) << error;
    EXPECT_EQ(contents(path), std::string(300, 'p'));
    // No temporary or backup file is left behind.
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);

    // A new file of such a name cannot be made at all.
    EXPECT_FALSE(writeFileAtomically(dir.file(std::string(250, 'm') + ".BVS"), "x", &error));
    EXPECT_NE(error.find("cannot create the file"), std::string::npos) << error;
}

}  // namespace
}  // namespace ostil
