// SIGINT and SIGTERM during a transfer: the transfer stops at its next safe point,
// one line says how far it got, the file is whole or untouched, and the status is
// 128 + the signal. The signal is noted as its handler notes it, at a set point of
// virtual time in the middle of the transfer.
#include "platform/interrupt_watch.h"
#include "support/hex_text.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <csignal>

namespace ostil {
namespace {

// A virtual clock that notes a signal once its time has come.
class InterruptingClock : public VirtualClock {
public:
    std::int64_t at = -1;
    int signal = SIGINT;
    void sleepMs(int ms) override {
        VirtualClock::sleepMs(ms);
        check();
    }
    void sleepUntilMicros(std::int64_t t) override {
        VirtualClock::sleepUntilMicros(t);
        check();
    }

private:
    void check() {
        if (at >= 0 && nowMicros() >= at) {
            InterruptWatch::note(signal);
            at = -1;
        }
    }
};

struct Interrupted {
    int status;
    std::string err;
};

Interrupted runInterrupted(OstilctlRunner& files, const std::vector<std::string>& command, int signal, std::int64_t afterMs) {
    InterruptingClock clock;
    auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, OstilctlRunner::kPhoneStart, clock.nowMicros());
    cli::Environment env{clock, [&](const cli::GlobalOptions&) {
                             auto bus = std::make_unique<sim::SimulatedBus>(clock);
                             bus->attach(phone);
                             return std::unique_ptr<DeviceBus>(std::move(bus));
                         }};
    clock.at = clock.nowMicros() + afterMs * 1000;
    clock.signal = signal;
    std::vector<std::string> args = {"--folder", files.folder.path(), "--model", "0"};
    args.insert(args.end(), command.begin(), command.end());
    std::ostringstream out, err;
    std::istringstream in;
    const int status = cli::run(args, cli::Streams{out, err, in, false, false}, &env);
    return {status, err.str()};
}

TEST(OstilctlInterrupt, ASignalStopsATransferAtASafePointAndSaysHowFarItGot) {
    OstilctlRunner files;
    files.put("a.BVS", "the earlier file");
    ASSERT_EQ(files({"new", files.path("b.BVS")}).status, 0);
    const struct {
        std::vector<std::string> command;
        int signal;
        int status;
        const char* says;
    } cases[] = {
        {{"read", files.path("a.BVS")}, SIGINT, 130, "reading stopped by SIGINT"},
        {{"read", files.path("a.BVS")}, SIGTERM, 143, "reading stopped by SIGTERM"},
        {{"write", files.path("b.BVS"), "--yes"}, SIGINT, 130, "writing stopped by SIGINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const Interrupted r = runInterrupted(files, c.command, c.signal, 3000);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // How far it got, once.
        EXPECT_NE(r.err.find("phone numbers"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("cancelled"), r.err.rfind("cancelled")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(files.contents("a.BVS"), "the earlier file");
    }
}

TEST(OstilctlInterrupt, ASignalStopsAnUpgradeBetweenPacketsAndTheLogGetsItsEnd) {
    OstilctlRunner files;
    files.put("fw.HEX", hexFileFor(sampleProgram(16 * 60)));
    const Interrupted r = runInterrupted(files, {"firmware", files.path("fw.HEX"), "--yes"}, SIGTERM, 3000);
    EXPECT_EQ(r.status, 143);
    EXPECT_NE(r.err.find("the upgrade was stopped by SIGTERM after "), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The log ends as a finished run's does: its tail lines are there.
    const std::string log = files.contents("LOG_FW_file.TXT");
    ASSERT_FALSE(log.empty());
    const size_t rule = log.rfind("========================\r\n");
    ASSERT_NE(rule, std::string::npos);
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(rule), log.end(), '\n'), 2) << "the rule and the date-time line end it";
}

}  // namespace
}  // namespace ostil
