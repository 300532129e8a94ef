// ostilctl takes the door phone's status in as the window does before it loads a
// file or transfers: the signalling list follows the firmware, the log gets the
// supervisor's lines.
#include "files/settings_file.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

namespace ostil {
namespace {

constexpr int kSignallingPosition = 22;

// The value of a settings file's record: a length byte and 16 bytes of key ("Spih: "),
// a length byte and 32 bytes of value.
std::string recordValue(const std::string& file, const std::string& key) {
    const size_t at = file.find("\x06" + key + ": ");
    if (at == std::string::npos || at % 50 != 0) return "(no record)";
    return file.substr(at + 18, static_cast<unsigned char>(file[at + 17]));
}
constexpr std::uint8_t kSilentCall = 3;

TEST(OstilctlStartUp, SilentCallSurvivesReadAndWriteOnFirmwareThatOffersIt) {
    for (const char* version : {"2.52", "2.55"}) {
        OstilctlRunner ostilctl;
        ASSERT_TRUE(ostilctl.phone->setFirmwareVersion(version));
        ostilctl.phone->memory().setParam(kSignallingPosition, kSilentCall);
        auto read = ostilctl({"read", ostilctl.path("a.BVS")});
        ASSERT_EQ(read.status, 0) << version << read.err;
        EXPECT_EQ(recordValue(ostilctl.contents("a.BVS"), "Spih"), "3") << version;
        // The file commands show and encode it as it stands.
        auto shown = ostilctl({"show", ostilctl.path("a.BVS")});
        const size_t line = shown.out.find("Spih  62 ");
        ASSERT_NE(line, std::string::npos) << shown.out;
        const std::string spih = shown.out.substr(line, shown.out.find('\n', line) - line);
        EXPECT_EQ(spih.substr(spih.size() - 13), ": Silent call") << spih;
        ASSERT_EQ(ostilctl({"block", "encode", ostilctl.path("a.BVS"), ostilctl.path("a.bin")}).status, 0);
        EXPECT_EQ(ostilctl.contents("a.bin")[kSignallingPosition - 1], char(kSilentCall));

        ostilctl.phone = ostilctl.newPhone();
        ASSERT_TRUE(ostilctl.phone->setFirmwareVersion(version));
        ostilctl.phone->memory().setParam(kSignallingPosition, 0);
        auto write = ostilctl({"write", ostilctl.path("a.BVS"), "--yes"});
        ASSERT_EQ(write.status, 0) << version << write.err;
        EXPECT_EQ(ostilctl.phone->memory().param(kSignallingPosition), kSilentCall) << version;
    }
}

TEST(OstilctlStartUp, StatusWritesTheSupervisorsLogLinesAndPollsAtOnce) {
    OstilctlRunner ostilctl;
    const std::int64_t start = ostilctl.clock.nowMicros();
    auto status = ostilctl({"--log", "status"});
    ASSERT_EQ(status.status, 0) << status.err;
    // No wait for the window's two-second first tick.
    EXPECT_LT(ostilctl.clock.nowMicros() - start, 500'000);
    const std::string log = ostilctl.contents("LOG_comm_file.TXT");
    for (const char* line : {"Connect to communicator\r\n", "Version: 2.52\r\n", "No. of resets: ", "Time in communicator: ",
                             "Mode : Day\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

}  // namespace
}  // namespace ostil
