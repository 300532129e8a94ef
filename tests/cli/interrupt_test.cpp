// SIGINT and SIGTERM during a transfer: the transfer stops at its next safe point,
// one line says how far it got, the file is whole or untouched, and the status is
// 128 + the signal. The signal is noted as its handler notes it, at a set point of
// virtual time in the middle of the transfer.
#include "platform/interrupt_watch.h"
#include "support/hex_text.h"
#include "support/interrupting_clock.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <csignal>

namespace ostil {
namespace {


struct Interrupted {
    int status;
    std::string err;
};

// The door phone on its cable, kept from one command to the next.
struct Line {
    InterruptingClock clock;
    std::shared_ptr<sim::SimulatedDoorPhone> phone =
        std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, OstilctlRunner::kPhoneStart, clock.nowMicros());
};

// Runs the command on the line; a signal is noted afterMs into it (none when negative).
Interrupted runOn(Line& line, OstilctlRunner& files, const std::vector<std::string>& command, int signal,
                  std::int64_t afterMs) {
    cli::Environment env{line.clock, [&](const cli::GlobalOptions&) {
                             auto bus = std::make_unique<sim::SimulatedBus>(line.clock);
                             bus->attach(line.phone);
                             return std::unique_ptr<DeviceBus>(std::move(bus));
                         }};
    line.clock.at = afterMs < 0 ? -1 : line.clock.nowMicros() + afterMs * 1000;
    line.clock.signal = signal;
    std::vector<std::string> args = {"--folder", files.folder.path(), "--model", "0"};
    args.insert(args.end(), command.begin(), command.end());
    std::ostringstream out, err;
    std::istringstream in;
    const int status = cli::run(args, cli::Streams{out, err, in, false, false}, &env);
    return {status, err.str()};
}

Interrupted runInterrupted(OstilctlRunner& files, const std::vector<std::string>& command, int signal, std::int64_t afterMs) {
    Line line;
    return runOn(line, files, command, signal, afterMs);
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

// "Run the command again": the door phone left in its loader does not answer the
// status poll; the command wakes the waiting loader and the upgrade completes.
TEST(OstilctlInterrupt, RunningTheCommandAgainFinishesAnInterruptedUpgrade) {
    OstilctlRunner files;
    const auto program = sampleProgram(16 * 60);
    files.put("fw.HEX", hexFileFor(program));
    const std::vector<std::string> command = {"firmware", files.path("fw.HEX"), "--yes"};
    Line line;
    const Interrupted stopped = runOn(line, files, command, SIGINT, 2000);
    ASSERT_EQ(stopped.status, 130) << stopped.err;
    ASSERT_EQ(line.phone->mode(), sim::SimulatedDoorPhone::Mode::Loader);
    ASSERT_NE(line.phone->loader().flash(), expectedFlash(program));

    const Interrupted again = runOn(line, files, command, 0, -1);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(line.phone->loader().flash(), expectedFlash(program));
    EXPECT_EQ(line.phone->mode(), sim::SimulatedDoorPhone::Mode::Normal);
    // The new log is the whole run's: woken with one "w", every packet answered.
    const std::string log = files.contents("LOG_FW_file.TXT");
    EXPECT_NE(log.find("Send<=>Receive\r\n77<=>Y\r\n08<=>O\r\n"), std::string::npos) << log.substr(0, 200);
}

}  // namespace
}  // namespace ostil
