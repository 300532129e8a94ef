/*
 * Tests readOutsideFile, which reads a whole file up to a byte limit and, when it cannot, reports
 * a FileReadFault and a reason instead of bytes. Ordinary files at or under the limit are read
 * whole. Over the limit, BeyondLimit::Refuse gives TooLarge with no bytes, while Ignore returns
 * the first limit bytes. A missing path gives CannotOpen, and a FIFO, a device or a directory give
 * NotAFile at once, even with Ignore.
 */
#include "platform/outside_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace ostil {
namespace {

TEST(OutsideFile, ReadsOrdinaryFilesUpToTheLimitAndRefusesEverythingElseAtOnce) {
    TempDir dir;
    std::ofstream(dir.file("ten"), std::ios::binary) << "0123456789";
    std::ofstream(dir.file("empty"), std::ios::binary);
    // Nobody writes to the pipe: a reader that opened it plainly would wait for ever.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // The "ten" rows show the edge: 10 bytes with limit 10 are read whole, limit 9 is TooLarge,
    // and limit 4 with Ignore gives "0123".
    const struct {
        std::string path;
        std::size_t limit;
        BeyondLimit beyond;
        FileReadFault fault;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {dir.file("ten"), 10, BeyondLimit::Refuse, FileReadFault::None, "0123456789", ""},
        {dir.file("empty"), 10, BeyondLimit::Refuse, FileReadFault::None, "", ""},
        {dir.file("ten"), 9, BeyondLimit::Refuse, FileReadFault::TooLarge, "", "larger than 9 bytes"},
        {dir.file("ten"), 4, BeyondLimit::Ignore, FileReadFault::None, "0123", ""},
        {dir.file("missing"), 10, BeyondLimit::Refuse, FileReadFault::CannotOpen, "", "No such file"},
        {dir.file("pipe"), 10, BeyondLimit::Refuse, FileReadFault::NotAFile, "", "Not an ordinary file"},
        {"/dev/zero", 10, BeyondLimit::Ignore, FileReadFault::NotAFile, "", "Not an ordinary file"},
        {dir.path(), 10, BeyondLimit::Refuse, FileReadFault::NotAFile, "", "Not an ordinary file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        const OutsideFile f = readOutsideFile(c.path, c.limit, c.beyond);
        EXPECT_EQ(f.fault, c.fault);
        EXPECT_EQ(f.bytes, c.bytes);
        // ok() must be true exactly when a row expects no reason; find("") always matches at 0, so
        // rows with an empty reason place no demand on f.reason's text.
        EXPECT_EQ(f.ok(), c.reason.empty());
        EXPECT_NE(f.reason.find(c.reason), std::string::npos) << f.reason;
    }
}

}  // namespace
}  // namespace ostil
