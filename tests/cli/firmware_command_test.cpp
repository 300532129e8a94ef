// ostilctl firmware against the simulated door phone, in virtual time.
#include "support/hex_text.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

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

}  // namespace
}  // namespace ostil
