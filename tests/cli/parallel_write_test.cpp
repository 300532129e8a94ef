// write to several door phones at once: each simulated door phone on its own
// pseudo-terminal, one ostilctl child per cable, a table at the end.
#include "cli/cli_parallel_write.h"
#include "sim/door_phone_timing.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_door_phone.h"
#include "link/cable_kinds.h"
#include "platform/clock.h"
#include "support/installation.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <memory>
#include <set>

namespace ostil {
namespace {

// Positions a write takes from the door phone's status (28, 30, 31) or never sets (26, 27, 256).
const std::set<int> kNotWritten = {26, 27, 28, 30, 31, 256};

// Each simulated door phone is paired with the pseudo-terminal bridge that serves it; both live as
// long as the case runs.
struct Bench {
    std::shared_ptr<sim::SimulatedDoorPhone> phone;
    std::unique_ptr<sim::PtyBridge> bridge;
};

// Binary read of the whole file into bytes, so position p of the encoded block is fileBytes(...)[p
// - 1].
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OstilctlParallelWrite, EachDoorPhoneHoldsTheFileOrTheTableNamesTheOneThatFailed) {
    struct Case {
        const char* name;
        int phones;
        int pulledPhone;  // -1: none
    };
    // pulledPhone is an index into the phones, so the third case fails only the second of the
    // three.
    const Case cases[] = {{"two phones", 2, -1}, {"three phones", 3, -1}, {"three phones, one cable pulled", 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        installShippedData(folder.path());
        const std::string ostilctl = builtProgram("ostilctl");
        const std::string file = folder.file("a.BVS"), block = folder.file("a.bin");
        ASSERT_EQ(runProgram(ostilctl, {"--folder", folder.path(), "new", file}).status, 0);
        // block encode turns the settings file into the 256-byte image that every door phone
        // should hold after the write.
        ASSERT_EQ(runProgram(ostilctl, {"--folder", folder.path(), "block", "encode", file, block}).status, 0);
        const std::vector<std::uint8_t> expected = fileBytes(block);
        ASSERT_EQ(expected.size(), 256u);

        SystemClock clock;
        // Sized once before the loop, so the Bench entries are never reallocated while their
        // bridges run.
        std::vector<Bench> phones(static_cast<std::size_t>(c.phones));
        std::string extra;
        std::vector<std::string> args = {"--folder", folder.path(), "write", file, "--yes"};
        for (int i = 0; i < c.phones; ++i) {
            Bench& b = phones[static_cast<std::size_t>(i)];
            b.phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, clock);
            b.phone->setTiming(sim::DoorPhoneTiming::zero());
            // Something else than the file everywhere a write sets, so that only a whole write passes.
            for (int p = 1; p <= 256; ++p)
                if (!kNotWritten.count(p)) b.phone->memory().setParam(p, 0xAA);
            // The pulled door phone stops after 200 bytes, before the 256-byte image can be
            // complete.
            if (i == c.pulledPhone) b.phone->faults.pullCableAfterBytes = 200;
            b.bridge = std::make_unique<sim::PtyBridge>(b.phone);
            ASSERT_TRUE(b.bridge->open()) << b.bridge->error();
            b.bridge->start();
            // One comma-separated OSTIL_EXTRA_DEVICES entry makes all the pseudo-terminals visible
            // to the program; each --device then picks one cable.
            extra += (i ? "," : "") + b.bridge->extraDevicesEntry();
            args.insert(args.end(), {"--device", b.bridge->path()});
        }
        // The environment gives the program the pseudo-terminals as devices.
        const ProgramRun run = runProgram(ostilctl, args, {"OSTIL_EXTRA_DEVICES=" + extra});
        // Bridges are stopped only after the parent and its children have exited.
        for (Bench& b : phones) b.bridge->stop();

        // One failed cable is enough to make the whole run exit with 3, while the others still
        // report written.
        EXPECT_EQ(run.status, c.pulledPhone < 0 ? 0 : 3) << run.err;
        for (int i = 0; i < c.phones; ++i) {
            const Bench& b = phones[static_cast<std::size_t>(i)];
            const std::string path = b.bridge->path();
            const bool pulled = i == c.pulledPhone;
            // The table: one row per cable with its result.
            // (The device column is as wide as its longest path: /dev/pts/9 beside /dev/pts/10.)
            const std::string result = pulled ? "failed \\(exit 3\\)" : "written";
            // " +" absorbs the padding that aligns the device column whatever the path lengths.
            EXPECT_TRUE(std::regex_search(run.out, std::regex(path + " +" + result))) << run.out;
            if (pulled) {
                // A child's error lines reach the parent's standard error prefixed with its device
                // path.
                EXPECT_NE(run.err.find(path + ": ostilctl: "), std::string::npos) << run.err;
                continue;
            }
            // Every written position must equal the encoded block; the positions in kNotWritten
            // are not checked.
            for (int p = 1; p <= 256; ++p)
                if (!kNotWritten.count(p))
                    ASSERT_EQ(b.phone->memory().param(p), expected[static_cast<std::size_t>(p - 1)]) << path << " position " << p;
        }
    }
}

// A door phone that takes this many bytes and then answers nothing more.
class StallingDoorPhone : public sim::SimulatedDoorPhone {
public:
    // Zero timing makes the door phone answer at once, so with 300 answered bytes each one stalls
    // partway through the write.
    StallingDoorPhone(Clock& clock, int answerBytes) : sim::SimulatedDoorPhone(link::kVrdkCable, clock), left_(answerBytes) {
        setTiming(sim::DoorPhoneTiming::zero());
    }
    // Bytes past the limit are dropped without an answer, and the flag is raised.
    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        if (left_ == 0) {
            stalled = true;
            return;
        }
        --left_;
        sim::SimulatedDoorPhone::received(byte, nowMicros);
    }
    std::atomic<bool> stalled = false;

private:
    int left_;
};

TEST(OstilctlParallelWrite, ARealSignalReachesEveryChildAndTheTableSaysHowFarEachGot) {
    TempDir folder;
    installShippedData(folder.path());
    const std::string ostilctl = builtProgram("ostilctl");
    const std::string file = folder.file("a.BVS");
    ASSERT_EQ(runProgram(ostilctl, {"--folder", folder.path(), "new", file}).status, 0);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        SystemClock clock;
        // Each stops answering among the phone numbers.
        std::vector<std::shared_ptr<StallingDoorPhone>> phones;
        std::vector<std::unique_ptr<sim::PtyBridge>> bridges;
        ProgramStart start;
        start.program = ostilctl;
        start.args = {"--folder", folder.path(), "write", file, "--yes"};
        std::string extra;
        for (int i = 0; i < 3; ++i) {
            // Each phone answers its first 300 bytes and then stops.
            auto& phone = phones.emplace_back(std::make_shared<StallingDoorPhone>(clock, 300));
            auto& bridge = bridges.emplace_back(std::make_unique<sim::PtyBridge>(phone));
            ASSERT_TRUE(bridge->open()) << bridge->error();
            bridge->start();
            extra += (i ? "," : "") + bridge->extraDevicesEntry();
            start.args.insert(start.args.end(), {"--device", bridge->path()});
        }
        start.env = {"OSTIL_EXTRA_DEVICES=" + extra};
        start.signal = signal;
        // Sent to the parent alone, mid-write: the first door phone waits for the
        // next byte, the others write on or wait too.
        start.signalWhen = [&] {
            for (const auto& p : phones)
                if (p->stalled) return true;
            return false;
        };
        const ProgramRun run = runProgram(start);
        for (auto& b : bridges) b->stop();
        // The parent's exit status is 128 plus the signal, the same as a single write would give.
        EXPECT_EQ(run.status, 128 + signal) << run.out << run.err;
        const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        for (const auto& b : bridges) {
            // Each child stopped at its safe point and said so; the table names the signal.
            EXPECT_TRUE(std::regex_search(run.out, std::regex(b->path() + " +stopped by " + name))) << run.out;
            // Each child's own stop line appears in the parent's error output behind its device
            // path, so a missing child fails here.
            const std::size_t said = run.err.find(b->path() + ": ostilctl: writing stopped by " + name);
            ASSERT_NE(said, std::string::npos) << run.err;
            // ... with what went through.
            const std::string line = run.err.substr(said, run.err.find('\n', said) - said);
            EXPECT_NE(line.find("Done before it stopped: parameters written"), std::string::npos) << line;
        }
    }
}

TEST(OstilctlParallelWrite, WithLogEachCableGetsItsOwnLogAndTheParentSaysWhere) {
    TempDir folder;
    installShippedData(folder.path());
    const std::string ostilctl = builtProgram("ostilctl");
    const std::string file = folder.file("a.BVS");
    ASSERT_EQ(runProgram(ostilctl, {"--folder", folder.path(), "new", file}).status, 0);
    SystemClock clock;
    std::vector<Bench> phones(2);
    std::string extra;
    // --log goes before the command, and the parent gives each child its own log file.
    std::vector<std::string> args = {"--folder", folder.path(), "--log", "write", file, "--yes"};
    for (std::size_t i = 0; i < phones.size(); ++i) {
        Bench& b = phones[i];
        b.phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, clock);
        b.phone->setTiming(sim::DoorPhoneTiming::zero());
        b.bridge = std::make_unique<sim::PtyBridge>(b.phone);
        ASSERT_TRUE(b.bridge->open()) << b.bridge->error();
        b.bridge->start();
        extra += (i ? "," : "") + b.bridge->extraDevicesEntry();
        args.insert(args.end(), {"--device", b.bridge->path()});
    }
    const ProgramRun run = runProgram(ostilctl, args, {"OSTIL_EXTRA_DEVICES=" + extra});
    for (Bench& b : phones) b.bridge->stop();
    ASSERT_EQ(run.status, 0) << run.err;
    for (const Bench& b : phones) {
        // A pseudo-terminal is named by its number: /dev/pts/7 logs into LOG_comm_file-7.TXT.
        const std::string log =
            folder.file("LOG_comm_file-" + std::filesystem::path(b.bridge->path()).filename().string() + ".TXT");
        EXPECT_NE(run.out.find("Log of " + b.bridge->path() + ": " + log), std::string::npos) << run.out;
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_FALSE(text.empty()) << log;
    }
    // With per-cable logs, the log without a suffix must not be created.
    EXPECT_FALSE(std::filesystem::exists(folder.file("LOG_comm_file.TXT"))) << "the shared log stays untouched";
}

TEST(OstilctlParallelWrite, EachChildGetsItsArgumentsAsTheyAreWithNoShell) {
    cli::Invocation inv;
    inv.command = "write";
    inv.global.folder = "/tmp/a folder";
    inv.global.model = 2;
    // The argument begins with a dash and holds shell metacharacters; it must come through
    // unchanged.
    inv.args = {"-odd; name $(x).BVS"};
    inv.flags = {"--yes", "--verify", "--backup"};
    inv.values = {{"--backup", "/tmp/copies `here`"}};
    const std::string device = "/dev/pts/7; rm -rf ~";
    // Expected order: program, global options, --device, command, flags (--backup followed by its
    // value), then "--" so that -odd... is taken as a file name and not an option.
    EXPECT_EQ(cli::writeChildArguments(inv, "/usr/bin/ostilctl", device),
              (std::vector<std::string>{"/usr/bin/ostilctl", "--folder", "/tmp/a folder", "--model", "2", "--device", device,
                                        "write", "--yes", "--verify", "--backup", "/tmp/copies `here`", "--",
                                        "-odd; name $(x).BVS"}));
    inv.global.log = true;
    const std::vector<std::string> withLog = cli::writeChildArguments(inv, "/usr/bin/ostilctl", device, "/tmp/log-7.TXT");
    // Elements 5 and 6 follow --model 2, so --log-file and its path sit among the global options,
    // before --device.
    EXPECT_EQ(std::vector<std::string>(withLog.begin() + 5, withLog.begin() + 7),
              (std::vector<std::string>{"--log-file", "/tmp/log-7.TXT"}));
}

// Each case is a usage error with status 2, so /dev/a and /dev/b need not exist.
TEST(OstilctlParallelWrite, RefusesWhatItCannotDoForSeveral) {
    TempDir folder;
    installShippedData(folder.path());
    const std::string ostilctl = builtProgram("ostilctl");
    const std::string file = folder.file("a.BVS");
    ASSERT_EQ(runProgram(ostilctl, {"--folder", folder.path(), "new", file}).status, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"write", file, "--device", "/dev/a", "--device", "/dev/b"}, 2, "confirm with --yes"},
        {{"write", file, "--yes", "--device", "/dev/a", "--device", "/dev/a"}, 2, "--device /dev/a is given twice"},
        {{"write", file, "--yes", "--all-devices", "--device", "/dev/a"}, 2, "either --all-devices or --device"},
        {{"--device", "/dev/a", "--device", "/dev/b", "status"}, 2, "--device names one cable, except for write"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--folder", folder.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // An empty OSTIL_EXTRA_DEVICES adds no extra devices.
        const ProgramRun run = runProgram(ostilctl, args, {"OSTIL_EXTRA_DEVICES="});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace ostil
