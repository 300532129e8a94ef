#include "platform/line_log.h"

#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace ostil {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LineLog, WritesTheBytesAsGivenEachLineEndedAndAFreshFileAtEveryOpening) {
    TempDir dir;
    const std::string path = dir.file("log.TXT");
    std::ofstream(path, std::ios::binary) << "an older run";
    LineLog log;
    ASSERT_TRUE(log.open(path));
    log.writeLine("3A<=>O");
    log.writeLine(std::string("\x8a\0\xff", 3));  // Windows-1250 and any byte: not re-encoded
    // Flushed at once: a crash leaves the lines written so far.
    EXPECT_EQ(contents(path), std::string("3A<=>O\r\n\x8a\0\xff\r\n", 13));
    ASSERT_TRUE(log.open(path));
    log.writeLine("");
    log.close();
    log.writeLine("after the close");
    EXPECT_EQ(contents(path), "\r\n");
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.error().empty());
}

TEST(LineLog, AFileThatCannotBeMadeOrWrittenOnSaysWhyAndTheLogGoesOff) {
    TempDir dir;
    std::vector<std::string> told;
    LineLog log([&told](const std::string& reason) { told.push_back(reason); });
    EXPECT_FALSE(log.open(dir.file("missing/log.TXT")));
    EXPECT_FALSE(log.error().empty());
    EXPECT_TRUE(told.empty());  // the opener says it; `failed` is for a log that was running

    ASSERT_TRUE(log.open(dir.file("log.TXT")));
    EXPECT_TRUE(log.error().empty());
    {
        FileSizeLimit full(10);  // a disk that fills up part-way
        log.writeLine("12345678");
        log.writeLine("more than the disk takes");
        log.writeLine("and more");
    }
    EXPECT_FALSE(log.isOpen());
    EXPECT_FALSE(log.error().empty());
    EXPECT_EQ(told, std::vector<std::string>{log.error()});
    EXPECT_EQ(contents(dir.file("log.TXT")).substr(0, 10), "12345678\r\n");
}

}  // namespace
}  // namespace ostil
