// The firmware window through the program's own start-up: the main window started
// on a simulated door phone (language and model applied, status polled), then
// Option > Firmware upgrade, in virtual time.
#include "firmware/firmware_window.h"

#include "mainwindow/firmware_command.h"
#include "sim/simulated_door_phone.h"
#include "support/hex_text.h"
#include "support/main_window_fixture.h"
#include "support/text_helpers.h"
#include "support/window_timers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace ostil::firmware {
namespace {

using mainwindow::Answer;

// A fixed start for the simulated door phone's clock, so every run begins alike in virtual time.
const sim::DeviceDateTime kStart{2026, 5, 14, 9, 30, 0, 4};

// Starts the main window on the VRDK model with a simulated door phone on the fixture's bus, then
// runs the window's timers in virtual time until the status replies give a firmware version; tests
// then open the firmware window from the menu.
struct FirmwareFixture : MainWindowFixture {
    std::shared_ptr<sim::SimulatedDoorPhone> phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, kStart);
    std::unique_ptr<WindowTimers> timers;
    // Tests may replace the sample before building a HEX file from it.
    std::vector<std::uint8_t> program = sampleProgram(16 * 8);

    // durationText: the shipped language file's Message 32 replaced by this.
    explicit FirmwareFixture(const std::string& durationText = {}) {
        // The shipped Message 32 line must be in English.lng; it is swapped in place before
        // start-up so the window loads the new text.
        if (!durationText.empty()) {
            std::string lng = read("English.lng");
            const std::string builtIn = "32=Upgrade time is cca 10minutes.";
            lng.replace(lng.find(builtIn), builtIn.size(), "32=" + durationText);
            write("English.lng", lng);
        }
        startWithModel(kVrdkModel);
        recreate();
        // The phone is attached before Forw and the timers are made after it, so the first status
        // polls find a device to answer them.
        bus.attach(phone);
        window->Forw({});
        timers = std::make_unique<WindowTimers>(clock, *window);
        // Until the status replies come in: the version tells whether "F" goes first.
        timers->runUntil([&] { return !window->transferState().FirmwareVersionText.empty(); }, 5000);
    }
    FirmwareWindow& fw() { return window->firmwareWindow(); }
    // Looks up a section and key in the language table the window loaded.
    std::string text(const char* section, int key) { return window->language().table().text(section, key); }
    form::Form& form() { return fw().form(); }
    // Writes the file into the fixture folder and returns its full path, as the open dialog would
    // give it.
    std::string writeHex(const std::string& name, const std::string& text) {
        write(name, text);
        return folder.file(name);
    }
    // Wakes the run as the window layer does (an answer readable or the step due),
    // until the run has ended.
    void runUpgrade() {
        link::ReceiveWatch& watch = fw().replyWatch();
        // At most 200000 wakes, so a run that never ends fails the test instead of hanging; each
        // wake moves the virtual clock up to the watch's deadline, then runs the due step.
        for (int i = 0; i < 200000 && watch.enabled(); ++i) {
            watch.wait(clock, watch.deadlineMicros());
            watch.fire();
        }
    }
    // Option > Firmware upgrade, with `inWindow` run while the window is shown.
    void openWindow(const std::function<void()>& inWindow) {
        // The modal window must be the firmware window, TForm4; inWindow is captured by reference,
        // which holds because the window is shown and closed within the userClick call below.
        display.onShowModal = [&](const std::string& name) {
            ASSERT_EQ(name, "TForm4");
            inWindow();
        };
        window->form().userClick("Firmwareupgrade1");
    }
};

TEST(FirmwareWindow, UpgradesTheDoorPhoneFromTheOptionMenu) {
    FirmwareFixture f;
    const std::string path = f.writeHex("new firmware.HEX", hexFileFor(f.program));
    ASSERT_TRUE(f.window->form().find("Firmwareupgrade1")->enabled());
    f.ui.openChoice = path;
    f.ui.answers = {Answer::Yes};
    bool pausedWhileOpen = false;
    std::vector<int> barPositions;
    f.openWindow([&] {
        // While the window is shown, the supervisor timer and the status poll are stopped; both
        // are checked again after it closes.
        pausedWhileOpen = !f.window->supervisorTimer().enabled() && !f.window->doorPhone().pollEnabled();
        EXPECT_EQ(f.form().label("Label3").caption(), "DoorPhone OSTIL");
        EXPECT_FALSE(f.form().find("Button2")->enabled());
        // Button1 opens ui.openChoice; a good file enables Button2, shows its path in Label2 and
        // its text in Memo1, whose first line is the file's first 43 characters.
        f.form().userClick("Button1");
        EXPECT_TRUE(f.form().find("Button2")->enabled());
        EXPECT_EQ(f.form().label("Label2").caption(), path);
        EXPECT_EQ(f.form().memo("Memo1").lines().front(), hexFileFor(f.program).substr(0, 43));
        // Button2 asks the question, answered Yes, before anything is sent.
        f.form().userClick("Button2");
        // Every change of ProgressBar2's position is recorded while the run goes on.
        int sub = f.form().subscribe([&](form::Control& c, form::Change ch) {
            if (c.name() == "ProgressBar2" && ch == form::Change::Position)
                barPositions.push_back(static_cast<form::ProgressBar&>(c).position());
        });
        f.runUpgrade();
        f.form().unsubscribe(sub);
        // After the run only Button3 stays enabled.
        EXPECT_EQ(f.form().label("Label1").caption(), "Finish");
        EXPECT_FALSE(f.form().find("Button1")->enabled());
        EXPECT_FALSE(f.form().find("Button2")->enabled());
        EXPECT_TRUE(f.form().find("Button3")->enabled());
    });
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_TRUE(f.window->supervisorTimer().enabled());
    EXPECT_TRUE(f.window->doorPhone().pollEnabled());
    // After this upgrade the main window no longer sends F first.
    EXPECT_FALSE(f.window->transferState().FirmwareNeedsF);

    // What the door phone holds is the file.
    EXPECT_EQ(f.phone->loader().flash(), expectedFlash(f.program));
    EXPECT_GT(barPositions.size(), 5u);
    ASSERT_FALSE(f.ui.questions.empty());
    const auto& q = f.ui.questions.back();
    EXPECT_EQ(q.caption, "OSTIL DoorPhone");
    EXPECT_EQ(q.defaultButton, Answer::No);
    // With the shipped duration text the window puts its own estimate first, here about 5 seconds
    // for this program; a language file's own text is kept instead, as the last test shows.
    EXPECT_EQ(q.text.substr(0, q.text.find('\n')), "Upgrade time is about 5 seconds.");
    ASSERT_FALSE(f.ui.messages.empty());
    // The last message tells of the successful end, Message 28.
    EXPECT_EQ(f.ui.messages.back().text, f.text("Message", 28));

    // The firmware log, also shown in Memo2.
    const std::vector<std::string> log = crlfLines(f.read("LOG_FW_file.TXT"));
    ASSERT_GT(log.size(), 8u);
    EXPECT_EQ(log[1], "========================");
    EXPECT_EQ(log[2], "Send<=>Receive");
    EXPECT_EQ(log[3].substr(2), "<=>Y");  // the last wake byte, answered
    EXPECT_EQ(log[4], "08<=>O");          // the first packet: word 0x0008, low byte first
    // The last exchange answers FF with K and is followed by the closing rule; the final line is
    // not checked.
    EXPECT_EQ(log[log.size() - 3], "FF<=>K");
    EXPECT_EQ(log[log.size() - 2], "========================");
    // Memo2 shows the log line for line.
    EXPECT_EQ(f.form().memo("Memo2").lines().size(), log.size());
    // The file's folder is remembered for next time.
    EXPECT_NE(f.read("Config.ini").find("FIRM=" + path), std::string::npos);
}

TEST(FirmwareWindow, RefusesABadFileBeforeAnythingIsSent) {
    FirmwareFixture f;
    std::string text = hexFileFor(f.program);
    // One wrong checksum in the third line.
    std::size_t third = text.find('\n', text.find('\n') + 1) + 1;
    std::size_t end = text.find('\r', third);
    text[end - 1] = text[end - 1] == '0' ? '1' : '0';
    struct Case {
        std::string path;
        std::string message;
    };
    // Each message is matched only as a prefix, since the rest, such as the computed checksum or
    // the system's reason, varies.
    const std::vector<Case> cases = {
        {f.writeHex("bad.HEX", text), "Error file\nline 3: checksum is "},
        {f.writeHex("firmware.txt", hexFileFor(f.program)),
         "Error file\n" + f.folder.file("firmware.txt") + "\nthe name does not end in .HEX"},
        {"/a.hex", "Error file\n/a.hex\nthe name is shorter than 8 characters"},
        {f.folder.file("missing.HEX"), "Error file\nThe file cannot be opened ("},
        {f.folder.file("pipe.HEX"), "Error file\nNot an ordinary file"},
        {f.folder.file("zero.HEX"), "Error file\nNot an ordinary file"},
    };
    // A named pipe and a device would never end: refused without waiting.
    ASSERT_EQ(::mkfifo(f.folder.file("pipe.HEX").c_str(), 0600), 0);
    // A link to a device that never ends, refused like the pipe.
    std::filesystem::create_symlink("/dev/zero", f.folder.file("zero.HEX"));
    f.openWindow([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            f.ui.openChoice = c.path;
            f.form().userClick("Button1");
            ASSERT_FALSE(f.ui.messages.empty());
            EXPECT_EQ(f.ui.messages.back().text.substr(0, c.message.size()), c.message);
            EXPECT_FALSE(f.form().find("Button2")->enabled());
            // With no file accepted, the upgrade cannot start from code either.
            EXPECT_FALSE(f.fw().startUpgrade());
        }
    });
    // No question was asked and the loader never started.
    EXPECT_TRUE(f.ui.questions.empty());
    EXPECT_FALSE(f.phone->loader().running());
}

TEST(FirmwareWindow, AnUpgradeWithoutRoomForItsLogRunsAndSaysSoWhereTheLogWouldBe) {
    FirmwareFixture f;
    // A non-empty folder takes the log's name, so no log file can be created there.
    std::filesystem::create_directories(f.folder.file("LOG_FW_file.TXT/taken"));
    f.ui.openChoice = f.writeHex("new.HEX", hexFileFor(f.program));
    f.ui.answers = {Answer::Yes};
    f.openWindow([&] {
        f.form().userClick("Button1");
        f.form().userClick("Button2");
        f.runUpgrade();
        EXPECT_EQ(f.form().label("Label1").caption(), "Finish");
        const auto& memo = f.form().memo("Memo2").lines();
        ASSERT_GE(memo.size(), 2u);
        // The memo names the path the log would have had instead of showing the exchanges.
        EXPECT_EQ(memo[0], "The firmware log cannot be written:");
        EXPECT_EQ(memo[1], f.folder.file("LOG_FW_file.TXT"));
    });
    // The upgrade itself went through despite the missing log.
    EXPECT_EQ(f.phone->loader().flash(), expectedFlash(f.program));
}

TEST(FirmwareWindow, AFileWithoutAnEndRecordIsWarnedOfBeforeTheRun) {
    FirmwareFixture f;
    // The false argument leaves out the end record, which the question below warns of.
    f.ui.openChoice = f.writeHex("firmware.HEX", hexFileFor(f.program, false));
    f.ui.answers = {Answer::No};
    f.openWindow([&] {
        f.form().userClick("Button1");
        f.form().userClick("Button2");
    });
    ASSERT_EQ(f.ui.questions.size(), 1u);
    // rfind with position 0 checks that the question starts with the warning.
    EXPECT_EQ(f.ui.questions[0].text.rfind("No end record: the door phone will stay in its loader.\n\n", 0), 0u)
        << f.ui.questions[0].text;
}

TEST(FirmwareWindow, DecliningTheQuestionSendsNothing) {
    FirmwareFixture f;
    f.ui.openChoice = f.writeHex("firmware.HEX", hexFileFor(f.program));
    f.ui.answers = {Answer::No};
    f.openWindow([&] {
        f.form().userClick("Button1");
        f.form().userClick("Button2");
        // Declining starts no run and leaves Button2 enabled for another try.
        EXPECT_FALSE(f.fw().replyWatch().enabled());
        EXPECT_TRUE(f.form().find("Button2")->enabled());
    });
    EXPECT_FALSE(f.phone->loader().running());
}

TEST(FirmwareWindow, EndsAndTheirMessages) {
    struct Case {
        const char* name;
        std::function<void(sim::SimulatedLoader&)> fault;
        const char* status;
        std::function<std::string(FirmwareFixture&)> message;
    };
    // A refused second packet ends with ERROR and Firmware text 6; a loader that never answers Y
    // ends with Error conection and Messages 38 and 39 joined by CR LF.
    const std::vector<Case> cases = {
        {"E", [](sim::SimulatedLoader& l) { l.faults.errorAtPacket = 2; }, "ERROR",
         [](FirmwareFixture& f) { return f.text("Firmware", 6); }},
        {"no Y", [](sim::SimulatedLoader& l) { l.faults.silent = true; }, "Error conection",
         [](FirmwareFixture& f) { return f.text("Message", 38) + "\r\n" + f.text("Message", 39); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so one case's loader fault cannot reach the next.
        FirmwareFixture f;
        c.fault(f.phone->loader());
        f.ui.openChoice = f.writeHex("firmware.HEX", hexFileFor(f.program));
        f.ui.answers = {Answer::Yes};
        f.openWindow([&] {
            f.form().userClick("Button1");
            f.form().userClick("Button2");
            f.runUpgrade();
            EXPECT_EQ(f.form().label("Label1").caption(), c.status);
        });
        EXPECT_EQ(f.ui.messages.back().text, c.message(f));
    }
}

// The log's exchange lines of a run that goes without a fault up to packet
// `lastPacket`, whose tenth byte is answered `lastAnswer`.
std::vector<std::string> expectedExchanges(const std::vector<std::uint8_t>& program, int lastPacket, char lastAnswer) {
    // The packets the window sends, read back from the same HEX text.
    const std::vector<link::loader::Packet> packets = readFirmwareHex(hexFileFor(program)).image.packets;
    // The exchanges start with the last wake byte and its Y answer.
    std::vector<std::string> lines = {"77<=>Y"};
    // Each packet byte is logged in hex; bytes before the tenth are answered O, later ones K,
    // except on the last packet, whose answer is lastAnswer. With lastPacket 2, packet 0's tenth
    // byte gets K and packet 1's lastAnswer.
    for (int p = 0; p < lastPacket; ++p)
        for (int b = 0; b < link::loader::kPacketSize; ++b)
            lines.push_back(byteHex(packets[std::size_t(p)][std::size_t(b)]) + "<=>" +
                            (b < 9 ? 'O' : p + 1 < lastPacket ? 'K' : lastAnswer));
    return lines;
}

// The log's lines are written in batches while a run goes on: whatever way the run
// ends, every exchange is in the file, in order.
TEST(FirmwareWindow, TheLogIsWholeAndInOrderHoweverTheRunEnds) {
    const std::vector<std::uint8_t> program = sampleProgram(16 * 160);  // more than two batches of lines
    constexpr int kFailingPacket = 300;
    std::vector<std::string> exchanges = expectedExchanges(program, kFailingPacket, 'E');
    // Each exchange line is six characters and CR LF, 8 bytes, so this checks that the log needs
    // more than two batches.
    ASSERT_GT(exchanges.size() * 8, 2 * FirmwareLog::kBatchBytes);
    {
        SCOPED_TRACE("the loader refuses a packet");
        FirmwareFixture f;
        f.program = program;
        f.phone->loader().faults.errorAtPacket = kFailingPacket;
        f.ui.openChoice = f.writeHex("firmware.HEX", hexFileFor(f.program));
        f.ui.answers = {Answer::Yes};
        f.openWindow([&] {
            f.form().userClick("Button1");
            f.form().userClick("Button2");
            f.runUpgrade();
            // The log is whole when the message tells of the end.
            EXPECT_EQ(crlfLines(f.read("LOG_FW_file.TXT")).size(), exchanges.size() + 5);
        });
        const std::vector<std::string> log = crlfLines(f.read("LOG_FW_file.TXT"));
        ASSERT_EQ(log.size(), exchanges.size() + 5);  // three head lines, two tail lines
        EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end() - 2), exchanges);
        EXPECT_EQ(log[log.size() - 2], "========================");
    }
    {
        SCOPED_TRACE("the window is closed in the middle of the run");
        FirmwareFixture f;
        f.program = program;
        f.ui.openChoice = f.writeHex("firmware.HEX", hexFileFor(f.program));
        f.ui.answers = {Answer::Yes};
        f.openWindow([&] {
            f.form().userClick("Button1");
            f.form().userClick("Button2");
            link::ReceiveWatch& watch = f.fw().replyWatch();
            // Up to the answer to packet 250's tenth byte.
            while (watch.enabled() && f.fw().engine()->packetsThrough() < 250) {
                watch.wait(f.clock, watch.deadlineMicros());
                watch.fire();
            }
            // One more wake after the loop, then returning from inWindow closes the window with
            // the run still going.
            watch.wait(f.clock, watch.deadlineMicros());
            watch.fire();
        });
        // The expected exchanges end with packet 250 answered K, as the run had no error.
        exchanges = expectedExchanges(program, 250, 'K');
        const std::vector<std::string> log = crlfLines(f.read("LOG_FW_file.TXT"));
        ASSERT_EQ(log.size(), exchanges.size() + 3);  // no tail: the run did not end
        EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end()), exchanges);
    }
}

TEST(FirmwareWindow, ALanguageFilesOwnDurationTextStays) {
    // The fixture swaps Message 32 for this text before start-up; the duration line is then that
    // text unchanged, with no estimate of its own.
    FirmwareFixture f("Upgrade takes a while.");
    f.ui.openChoice = f.writeHex("firmware.HEX", hexFileFor(f.program));
    f.openWindow([&] {
        f.form().userClick("Button1");
        EXPECT_EQ(f.fw().durationLine(), "Upgrade takes a while.");
    });
}

}  // namespace
}  // namespace ostil::firmware
