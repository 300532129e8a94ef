// ostilctl keypad status / read / write on the keypad engine: what a block without
// its marker gives, what goes on the wire, a signal during a transfer, and that no
// keypad window is built for them.
#include "keypad/keypad_file.h"
#include "keypad/keypad_protocol.h"
#include "params/parameter_access.h"
#include "platform/interrupt_watch.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_keypad.h"
#include "support/installation.h"
#include "support/interrupting_clock.h"
#include "support/keypad_fixture.h"
#include "support/ostilctl_runner.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>

namespace ostil {
namespace {

// Reads the whole file in binary mode, so the bytes compare exactly; a file that cannot be opened
// gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A keypad that counts the version queries it is sent (the blocks here hold no "B").
class CountingKeypad : public sim::SimulatedKeypad {
public:
    // Counts the query before passing the byte on, so the base keypad still answers it as usual.
    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        if (byte == keypad::protocol::kVersionQuery) ++versionQueries;
        sim::SimulatedKeypad::received(byte, nowMicros);
    }
    int versionQueries = 0;
};

// ostilctl with the keypad on its bus.
class KeypadCtl {
public:
    // Each command builds a fresh bus on the runner's clock, but every bus attaches the same
    // keypad, so its memory and versionQueries carry over from one command to the next.
    KeypadCtl() {
        runner.env.makeBus = [this](const cli::GlobalOptions&) {
            auto bus = std::make_unique<sim::SimulatedBus>(runner.clock);
            bus->attach(keypad);
            return std::unique_ptr<DeviceBus>(std::move(bus));
        };
    }
    OstilctlRunner runner;
    std::shared_ptr<CountingKeypad> keypad = std::make_shared<CountingKeypad>();
};

TEST(OstilctlKeypadEngine, AMarkerlessBlockIsSavedAsTheWindowDecodesItWithAWarning) {
    KeypadCtl ctl;
    // Every byte is 0xFF, so the block cannot start with the 0x55 marker and the read must take
    // the warning path.
    std::fill(ctl.keypad->memory().begin(), ctl.keypad->memory().end(), 0xFF);
    const std::string path = ctl.runner.path("blank.KDI");
    const auto r = ctl.runner({"keypad", "read", path});
    EXPECT_EQ(r.status, 0);
    // The warning alone does not fail the read: the status stays 0 and the file is still saved.
    EXPECT_EQ(r.err, "ostilctl: The data read do not begin with the 0x55 marker and may not be valid.\n");

    // Klavin's Read of the same keypad, saved.
    KeypadRig rig;
    std::fill(rig.keypad->memory().begin(), rig.keypad->memory().end(), 0xFF);
    auto& w = rig.startAndQuery();
    rig.click("Read1");
    ASSERT_EQ(rig.messages().size(), 2u);
    // The window shows this warning as its first message, before the read completes.
    EXPECT_EQ(rig.messages()[0], "Načtená data nezačínají značkou 0x55, mohou být neplatná.");
    const std::string windowPath = rig.folder.file("window.KDI");
    ASSERT_TRUE(keypad::SaveKeypadFile(params::ParameterAccess(w.form()), windowPath).ok);
    // The command line and the window must produce byte-identical files from the same markerless
    // block.
    EXPECT_EQ(readAll(path), readAll(windowPath));
}

TEST(OstilctlKeypadEngine, WritesWhatTheWindowWritesWithOneVersionQueryPerCommand) {
    KeypadRig rig;
    auto& w = rig.startAndQuery();
    // Three fields are moved off their defaults, so a write that dropped or misplaced any of them
    // would leave memory that differs from the window's.
    w.form().edit("Edit4").setText("1357");
    w.form().combo("ComboBox8").setText("7");
    w.form().checkBox("CheckBox3").setChecked(false);
    const std::string file = rig.folder.file("distinct.KDI");
    ASSERT_TRUE(keypad::SaveKeypadFile(params::ParameterAccess(w.form()), file).ok);
    rig.click("Zapsat1");
    // The window's own write to a separate keypad is the reference for the memory comparison that
    // follows.
    ASSERT_EQ(rig.keypad->blocksWritten(), 1);

    KeypadCtl ctl;
    EXPECT_EQ(ctl.runner({"keypad", "write", file}).status, 0);
    EXPECT_EQ(ctl.keypad->memory(), rig.keypad->memory());
    // The count goes up by exactly one for each command (write, read, status), so no command asks
    // for the version twice.
    EXPECT_EQ(ctl.keypad->versionQueries, 1);
    EXPECT_EQ(ctl.runner({"keypad", "read", ctl.runner.path("back.KDI")}).status, 0);
    // Reading back what was written gives the same file the window saved, so write and read agree
    // record for record.
    EXPECT_EQ(readAll(ctl.runner.path("back.KDI")), readAll(file));
    EXPECT_EQ(ctl.keypad->versionQueries, 2);
    EXPECT_EQ(ctl.runner({"keypad", "status"}).status, 0);
    EXPECT_EQ(ctl.keypad->versionQueries, 3);
}


TEST(OstilctlKeypadEngine, ASignalStopsReadAndWriteAtASafePoint) {
    OstilctlRunner files;
    ASSERT_EQ(files({"keypad", "new", files.path("new.KDI")}).status, 0);
    files.put("old.KDI", "the earlier file");
    struct Case {
        std::vector<std::string> command;
        int signal;
        std::int64_t atMs;  // in the middle of the block
        int status;
        std::string says;
    } cases[] = {
        {{"keypad", "read", files.path("old.KDI")}, SIGINT, 300, 130,
         "ostilctl: reading stopped by SIGINT; " + files.path("old.KDI") + " was not written\n"},
        {{"keypad", "write", files.path("new.KDI")}, SIGTERM, 600, 143,
         "ostilctl: writing stopped by SIGTERM after N of 128 bytes of the block; the keypad may hold part of the "
         "block only: run keypad write again to make it whole\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        InterruptingClock clock;
        auto keypad = std::make_shared<sim::SimulatedKeypad>();
        cli::Environment env{clock, [&](const cli::GlobalOptions&) {
                                 auto bus = std::make_unique<sim::SimulatedBus>(clock);
                                 bus->attach(keypad);
                                 return std::unique_ptr<DeviceBus>(std::move(bus));
                             }};
        // `at` is an absolute virtual time in microseconds on this fresh clock, so 300 ms becomes
        // 300000.
        clock.at = c.atMs * 1000;
        clock.signal = c.signal;
        std::vector<std::string> args = {"--folder", files.folder.path()};
        args.insert(args.end(), c.command.begin(), c.command.end());
        std::ostringstream out, err;
        std::istringstream in;
        EXPECT_EQ(cli::run(args, cli::Streams{out, err, in, false, false}, &env), c.status);
        // The byte count depends on where the signal lands, so "after 57 of" becomes "after N of"
        // before the comparison. The read message has no count and passes through unchanged.
        EXPECT_EQ(std::regex_replace(err.str(), std::regex("after [0-9]+ of"), "after N of"), c.says);
        // Neither case may touch old.KDI: the read target stays as it was, and the write never
        // opens it.
        EXPECT_EQ(files.contents("old.KDI"), "the earlier file");
        // A write stopped inside the block never counts as a finished block on the keypad.
        EXPECT_EQ(keypad->blocksWritten(), 0);
    }
}

// No keypad command builds Klavin's window: the command-line sources include
// neither the window core nor its windowless host.
TEST(OstilctlKeypadEngine, NoCommandLineSourceIncludesTheKeypadWindow) {
    // Lists src/cli alone, without descending into subfolders; OSTIL_SOURCE_DIR comes from the
    // build.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/src/cli")) {
        const std::string text = readAll(entry.path().string());
        // Searches the raw text, so any mention of either header path fails the test, not only an
        // #include line.
        for (const char* header : {"keypad/keypad_main_window.h", "keypad/headless_keypad_host.h"})
            EXPECT_EQ(text.find(header), std::string::npos) << entry.path().filename() << " includes " << header;
    }
}

// The keypad behind a pseudo-terminal stops answering part-way through a block, so
// that the write is surely still running when the signal comes.
class StallingKeypad : public sim::SimulatedKeypad {
public:
    // Zero timing makes each answered byte reply at once; left_ is how many more bytes will still
    // be answered.
    explicit StallingKeypad(int answerBytes) : sim::SimulatedKeypad(sim::KeypadTiming::zero()), left_(answerBytes) {}
    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        // Once the count runs out, every further byte is swallowed and the flag is raised for the
        // signal poll to see.
        if (left_ == 0) {
            stalled = true;
            return;
        }
        --left_;
        sim::SimulatedKeypad::received(byte, nowMicros);
    }
    // Atomic because signalWhen polls it while bytes are still arriving over the bridge.
    std::atomic<bool> stalled = false;

private:
    int left_;
};

TEST(OstilctlKeypadEngine, ARealSignalStopsARealWriteOverThePseudoTerminal) {
    TempDir folder;
    installShippedData(folder.path());
    // The file is made by a separate run of the built program, so the write under test starts from
    // a valid new file.
    ASSERT_EQ(runProgram(builtProgram("ostilctl"), {"--folder", folder.path(), "keypad", "new", folder.file("a.KDI")}).status, 0);
    // "B", "D" "M", the marker and 20 block bytes are answered; the next byte (the
    // 22nd of the block) goes in and is not.
    auto keypad = std::make_shared<StallingKeypad>(24);
    sim::PtyBridge bridge(keypad);
    ASSERT_TRUE(bridge.open()) << bridge.error();
    bridge.start();
    ProgramStart start;
    start.program = builtProgram("ostilctl");
    start.args = {"--folder", folder.path(), "keypad", "write", folder.file("a.KDI")};
    // Points the program at the pseudo-terminal's entry, so the write goes to the stalling keypad
    // and not to a real cable.
    start.env = {"OSTIL_EXTRA_DEVICES=" + bridge.extraDevicesEntry()};
    start.signal = SIGINT;
    // The real SIGINT is sent only after the keypad has gone silent, so the write is certainly
    // blocked mid-block when the signal arrives.
    start.signalWhen = [&] { return keypad->stalled.load(); };
    const ProgramRun run = runProgram(start);
    // Stopped after the child has exited, so every byte it sent has reached the keypad.
    bridge.stop();
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_NE(run.err.find("writing stopped by SIGINT after 22 of 128 bytes of the block"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The stall falls inside the block, so the keypad never completes one.
    EXPECT_EQ(keypad->blocksWritten(), 0);
}

}  // namespace
}  // namespace ostil
