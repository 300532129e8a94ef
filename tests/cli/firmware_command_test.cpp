// ostilctl firmware against the simulated door phone, in virtual time.
#include "support/hex_text.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <functional>
#include <iterator>

namespace ostil {
namespace {

TEST(OstilctlFirmware, ExitStatusTellsHowTheUpgradeEnded) {
    const auto program = sampleProgram(16 * 6);
    struct Case {
        const char* name;
        std::vector<std::string> args;  // after "firmware FILE"
        std::function<void(OstilctlRunner&)> arrange;
        int status;
        bool flashed;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"finished", {"--yes"}, nullptr, 0, true, nullptr},
        {"check only", {"--check"}, nullptr, 0, false, "11 packets"},
        {"no terminal and no --yes", {}, nullptr, 1, false, "nothing was sent"},
        {"loader error", {"--yes"}, [](OstilctlRunner& r) { r.phone->loader().faults.errorAtPacket = 2; }, 3, false,
         "failed after 2 of 11 packets sent"},
        {"no ready answer", {"--yes"}, [](OstilctlRunner& r) { r.phone->loader().faults.silent = true; }, 3, false,
         "failed after 0 of 11"},
        {"a cable that does not come back", {"--yes"},
         [](OstilctlRunner& r) { r.phone->faults.pullCableAfterBytes = 60; }, 3, false, "has not come back"},
        {"neither the door phone nor a waiting loader answers", {"--yes"},
         [](OstilctlRunner& r) { r.phone->faults.silent = true; }, 3, false, "no door phone answers on "},
        {"no status answer, and the question not answered", {},
         [](OstilctlRunner& r) { r.phone->faults.silent = true; }, 3, false, "no door phone answers on "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OstilctlRunner run;
        run.put("fw.HEX", hexFileFor(program));
        // The status poll comes first; the faults wait until the upgrade starts.
        if (c.arrange) c.arrange(run);
        std::vector<std::string> args = {"firmware", run.path("fw.HEX")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(run.phone->loader().flash() == expectedFlash(program), c.flashed);
        if (c.said) EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << r.out << r.err;
        // A failure is one line: what the window said and what it means.
        if (c.status == 3) EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(OstilctlFirmware, ADamagedFileIsRefusedWithItsLineAndNothingIsSent) {
    OstilctlRunner run;
    std::string text = hexFileFor(sampleProgram(32));
    text[1] = 'x';  // the first record's byte count
    run.put("bad.HEX", text);
    bool heard = false;
    run.phone->faults.pullCableAfterBytes = 1;  // the first byte on the cable would pull it
    const auto r = run({"firmware", run.path("bad.HEX"), "--yes"});
    heard = !run.phone->plugged();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1: 'x' is not a hex digit"), std::string::npos) << r.err;
    EXPECT_FALSE(heard);
}

TEST(OstilctlFirmware, CheckKeepsTheWindowsRuleForTheNameAndWarnsOfAMissingEndRecord) {
    OstilctlRunner run;
    run.put("firmware.TXT", hexFileFor(sampleProgram(32)));
    auto r = run({"firmware", run.path("firmware.TXT"), "--check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("firmware.TXT: the name does not end in .HEX; nothing was sent"), std::string::npos) << r.err;

    run.put("noend.HEX", hexFileFor(sampleProgram(32), false));
    r = run({"firmware", run.path("noend.HEX"), "--check"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("No end record: the door phone will stay in its loader."), std::string::npos) << r.err;
}

TEST(OstilctlFirmware, PollsAtOnceAndUpgradesWithoutWaitingForTheWindowsFirstTick) {
    OstilctlRunner run;
    run.put("fw.HEX", hexFileFor(sampleProgram(16 * 6)));
    const std::int64_t start = run.clock.nowMicros();
    const auto r = run({"firmware", run.path("fw.HEX"), "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The poll, the loader's boot and eleven packets; the window's first tick alone
    // would come two seconds after the start.
    EXPECT_LT(run.clock.nowMicros() - start, 1'500'000);
    // The file is remembered for the firmware window's open dialog, as the window does.
    EXPECT_NE(run.contents("Config.ini").find("FIRM=" + run.path("fw.HEX")), std::string::npos);
}

// ostilctl runs the loader engine itself: no firmware window, no main-window header.
TEST(OstilctlFirmware, TheCommandBuildsNoWindow) {
    std::ifstream in(std::string(OSTIL_SOURCE_DIR) + "/src/cli/cli_firmware.cpp");
    ASSERT_TRUE(in) << "cli_firmware.cpp not found";
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(source.find("firmware::LoaderEngine"), std::string::npos);
    for (const char* include : {"firmware/firmware_window.h", "\"mainwindow/"})
        EXPECT_EQ(source.find(include), std::string::npos) << include;
    EXPECT_EQ(source.find("FirmwareWindow"), std::string::npos);
}

}  // namespace
}  // namespace ostil
