// The keypad exchanges end to end against the simulated keypad, in virtual time.
#include "keypad/keypad_image.h"
#include "keypad/keypad_texts.h"
#include "keypad/keypad_window_form.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

namespace ostil::keypad {
namespace {

// Messages by their language key and what follows the text.
struct Message {
    // Key into the window's language table; texts() turns it into the string the window shows.
    int key;
    // Appended verbatim after the looked-up text, so withReply(kCommError, "") expects the text
    // plus two trailing spaces, while a bare kCommError expects none.
    std::string suffix;
};
const Message kCommError{msg::kCommunicationError, ""};
const Message kNoKeypad{msg::kNoKeypad, ""};
const Message kUsbError{msg::kUsbNotRecognised, ""};
// Keeps the key and sets the suffix to two spaces plus the keypad's reply, e.g.
// withReply(kCommError, "D") expects the communication error text followed by "  D".
Message withReply(Message m, const std::string& reply) { return {m.key, "  " + reply}; }

// Builds the expected texts from the rig's loaded language, so the expectations follow whichever
// .lng file the window actually uses rather than fixed strings.
std::vector<std::string> texts(const KeypadRig& rig, const std::vector<Message>& messages) {
    std::vector<std::string> out;
    for (const Message& m : messages) out.push_back(rig.window->language().message(m.key) + m.suffix);
    return out;
}

// What the window says after a Read or Write that went through, or a write cut short
// (Cesky.lng is the rig's language).
const std::string kReadDone = "Nastavení bylo načteno z klávesnice.";
const std::string kWriteDone = "Nastavení bylo zapsáno do klávesnice.";
const std::string kWriteCutShort =
    "Zápis nebyl dokončen: klávesnice může mít uloženu jen část nastavení.\nZkontrolujte kabel a zapište znovu.";

// Distinctive settings in the keypad's memory.
void storeDistinctiveBlock(sim::SimulatedKeypad& keypad) {
    // Writes straight into the simulated keypad's memory, bypassing the protocol, so a later Read
    // has to decode these exact bytes; after a Read of this block the read-back test expects
    // ComboBox1 "99", Edit1 "12345678" and Edit20 "90".
    auto& m = keypad.memory();
    m[1] = 1; m[2] = 1; m[3] = 99; m[4] = 2; m[5] = 0; m[6] = 7; m[7] = 40; m[8] = 1; m[9] = 20;
    m[10] = 1; m[11] = 10; m[12] = 0; m[13] = 0;
    // The encoded code bytes go in from index 32 and the second code's bytes from index 116; every
    // other index keeps what the simulator already held.
    const auto code = encodeCode("12345678");
    std::copy(code.begin(), code.end(), m.begin() + 32);
    const auto door = encodeCode("90");
    std::copy(door.begin(), door.end(), m.begin() + 116);
}

// The intro runs on a 4000 ms first timer interval; the first tick after it closes the intro,
// switches to 300 ms polling, asks whether to load a settings file and runs exactly one version
// query.
TEST(KeypadLink, FirstTickClosesTheIntroAsksAndQueriesTheVersion) {
    KeypadRig rig;
    auto& w = rig.start();
    EXPECT_EQ(w.timer().interval(), 4000);
    EXPECT_EQ(w.form().panel(statusPanelName(0)).caption(), "USB: ID-Interface");
    // At 3999 ms the intro is still up, so the close belongs to the tick and not to the clock
    // passing.
    rig.clock.advanceMs(3999);
    EXPECT_TRUE(w.introShowing());
    rig.tick();
    EXPECT_TRUE(rig.host.introClosed());
    EXPECT_EQ(w.timer().interval(), 300);
    ASSERT_EQ(rig.ui.questions.size(), 1u);
    EXPECT_EQ(rig.ui.questions[0].text, "Chcete načíst soubor s nastavením?");
    EXPECT_EQ(w.form().panel(statusPanelName(2)).caption(), "Firmware: 1.02");
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_FALSE(w.engine().connected()) << "the cable is released after every exchange";
    // Later ticks only refresh the status bar.
    rig.tick();
    // A second tick leaves the exchange count at 1: the query ran once, at start-up.
    EXPECT_EQ(rig.host.exchangesRun(), 1);
}

TEST(KeypadLink, ReadDecodesTheBlockAndWriteSendsItBack) {
    KeypadRig rig;
    storeDistinctiveBlock(*rig.keypad);
    // Snapshot taken before any exchange; it is the base from which the memory after the write is
    // predicted.
    const auto stored = rig.keypad->memory();
    auto& w = rig.startAndQuery();

    rig.click("Read1");
    EXPECT_EQ(rig.messages(), std::vector<std::string>{kReadDone});
    const auto& f = w.form();
    EXPECT_TRUE(f.checkBox("CheckBox2").checked());
    EXPECT_EQ(f.combo("ComboBox1").text(), "99");
    EXPECT_EQ(f.combo("ComboBox4").text(), "2 impulses");
    EXPECT_EQ(f.combo("ComboBox6").text(), "40");
    EXPECT_EQ(f.combo("ComboBox7").text(), "10");
    EXPECT_EQ(f.edit("Edit1").text(), "12345678");
    EXPECT_EQ(f.edit("Edit20").text(), "90");
    EXPECT_FALSE(f.combo("ComboBox3").enabled()) << "the enabling rules follow the values read";

    // Write the same back after a change, and read it again over fresh controls.
    w.form().edit("Edit5").setText("4321");
    w.form().combo("ComboBox8").setText("3");
    rig.click("Zapsat1");
    EXPECT_EQ(rig.messages(), (std::vector<std::string>{kReadDone, kWriteDone}));
    EXPECT_EQ(rig.keypad->blocksWritten(), 1);
    // Expected memory is the read block with only the edited values changed: index 11 becomes 3
    // from ComboBox8, and Edit5's code lands at index 48. Every other control written back
    // therefore has to encode to the byte it was read from.
    auto expected = stored;
    expected[11] = 3;
    const auto code = encodeCode("4321");
    std::copy(code.begin(), code.end(), expected.begin() + 48);
    // The write puts 0xFF at indexes 14, 72 and 120 whatever they held before, so those three must
    // be patched into the expectation too.
    for (int reserved : {14, 72, 120}) expected[static_cast<size_t>(reserved)] = 0xFF;
    EXPECT_EQ(rig.keypad->memory(), expected);

    // New clears Edit5, so the "4321" seen after the second Read can only have come from the
    // keypad and not from the leftover control.
    rig.click("Novy1");
    EXPECT_EQ(f.edit("Edit5").text(), "");
    rig.click("Read1");
    EXPECT_EQ(f.edit("Edit5").text(), "4321");
    EXPECT_EQ(f.combo("ComboBox8").text(), "3");
    EXPECT_EQ(f.combo("ComboBox1").text(), "99");
}

TEST(KeypadLink, AWriteGoesThroughOnAHostSlowerThanTheKeypadsAnswer) {
    KeypadRig rig;
    auto& w = rig.startAndQuery();
    w.form().edit("Edit2").setText("2468");
    // Each look at the time takes longer than a byte out and its "D" back.
    rig.clock.lagMicros = 2 * 2 * keypad::protocol::kByteMicros;
    rig.click("Zapsat1");
    EXPECT_EQ(rig.messages(), std::vector<std::string>{kWriteDone});
    EXPECT_EQ(rig.keypad->blocksWritten(), 1);
}

// With a silent keypad the start-up query fails without a message. A Read then runs a query of its
// own (exchange 2), reports the timeout and never starts the block transfer.
TEST(KeypadLink, FirstQueryFailsQuietlyAndALaterReadCountsItsOwnTimeOut) {
    KeypadRig rig;
    rig.keypad->faults.silent = true;
    rig.startAndQuery();
    EXPECT_TRUE(rig.messages().empty()) << "the automatic query at start-up stays quiet";

    rig.click("Read1");
    EXPECT_EQ(rig.messages(), texts(rig, {withReply(kCommError, "")}));
    EXPECT_EQ(rig.host.exchangesRun(), 2) << "the read did not start after a failed query";

    rig.keypad->faults.silent = false;
    storeDistinctiveBlock(*rig.keypad);
    rig.click("Read1");
    // The second message is the success of the second Read; the error from the first one stays
    // first in the list.
    EXPECT_EQ(rig.messages().size(), 2u);
    EXPECT_EQ(rig.messages().back(), kReadDone);
    EXPECT_EQ(rig.window->form().combo("ComboBox1").text(), "99");
}

TEST(KeypadLink, TimeOutKeepsItsWallClockLength) {
    KeypadRig rig;
    rig.startAndQuery();
    rig.keypad->faults.silent = true;
    const std::int64_t before = rig.clock.nowMicros();
    rig.click("Read1");
    // Virtual-clock microseconds divided down to whole milliseconds: the expected range is 1041 to
    // 1071 ms, i.e. the wait plus two 20 ms opening steps, with up to 30 ms of ticks on top.
    const std::int64_t took = (rig.clock.nowMicros() - before) / 1000;
    // Opening (2 x 20 ms) and the 1001 ms wait for the version reply, a few ms of ticks.
    EXPECT_GE(took, 1001 + 40);
    EXPECT_LE(took, 1001 + 40 + 30);
}

TEST(KeypadLink, FaultsEndTheExchangeWithTheirMessage) {
    struct Case {
        const char* name;
        void (*arm)(sim::KeypadFaults&);
        const char* command;
        std::vector<Message> messages;
        bool blockWritten;
        bool cutShort = false;  // a write that stopped after some bytes is said so
    };
    // Only "D instead of Z" leaves a written block, because there the keypad took the whole block
    // before giving the wrong final answer. cutShort cases expect the partial-write warning after
    // the fault message.
    const std::vector<Case> cases = {
        {"no keypad tag", [](sim::KeypadFaults& f) { f.noKeypadTag = true; }, "Read1", {kNoKeypad}, false},
        {"no keypad tag before a write", [](sim::KeypadFaults& f) { f.noKeypadTag = true; }, "Zapsat1", {kNoKeypad}, false},
        {"reply one byte too long", [](sim::KeypadFaults& f) { f.wrongLengthReplies = 1; }, "Read1", {withReply(kCommError, "")}, false},
        {"D instead of Z", [](sim::KeypadFaults& f) { f.nextPleaseInsteadOfFinished = true; }, "Zapsat1", {withReply(kCommError, "D")}, true, true},
        {"Z before the end", [](sim::KeypadFaults& f) { f.finishedAfterOffset = 40; }, "Zapsat1", {withReply(kCommError, "Z")}, false, true},
        // B, S: the cable refuses the "M" of the read.
        {"failed write", [](sim::KeypadFaults& f) { f.refuseWritesAfterBytes = 2; }, "Read1", {kUsbError}, false},
        // B, D, M, 0x55, offsets 1..9: the cable goes during the block, no answer comes.
        {"pulled cable", [](sim::KeypadFaults& f) { f.pullCableAfterBytes = 13; }, "Zapsat1", {withReply(kCommError, "D")}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeypadRig rig;
        auto& w = rig.startAndQuery();
        w.form().edit("Edit3").setText("777");
        // Faults are armed after startAndQuery, so the start-up query runs clean and only the
        // clicked command meets the fault; Edit3 was set beforehand so a failed Read can be shown
        // to leave it alone.
        c.arm(rig.keypad->faults);
        rig.click(c.command);
        std::vector<std::string> expected = texts(rig, c.messages);
        if (c.cutShort) expected.push_back(kWriteCutShort);
        EXPECT_EQ(rig.messages(), expected);
        EXPECT_EQ(rig.keypad->blocksWritten(), c.blockWritten ? 1 : 0);
        // Whatever the fault, the engine ends in Failed and both menu commands are enabled again.
        EXPECT_EQ(w.engine().lastOutcome().kind, link::OutcomeKind::Failed);
        EXPECT_TRUE(w.form().menuItem("Read1").enabled());
        EXPECT_TRUE(w.form().menuItem("Zapsat1").enabled());
        if (std::string(c.command) == "Read1") {
            EXPECT_EQ(w.form().edit("Edit3").text(), "777") << "controls kept";
        }
    }
}

// Read1 and Zapsat1 are off while the exchange window is shown.
class RecordingHost : public HeadlessKeypadHost {
public:
    // Holds a reference to the form pointer because the window needs the host before it exists;
    // the test fills the pointer in once the window is built.
    RecordingHost(Clock& clock, form::Form*& window) : HeadlessKeypadHost(clock), window_(window) {}
    void runExchangeWindow(KeypadEngine& engine) override {
        // Records, at the moment each exchange window opens, whether either command was still
        // enabled.
        commandsEnabledDuring.push_back(window_->menuItem("Read1").enabled() || window_->menuItem("Zapsat1").enabled());
        HeadlessKeypadHost::runExchangeWindow(engine);
    }
    std::vector<bool> commandsEnabledDuring;

private:
    form::Form*& window_;
};

TEST(KeypadLink, MenuCommandsAreOffWhileAnExchangeRuns) {
    KeypadRig rig;
    form::Form* form = nullptr;
    RecordingHost host(rig.clock, form);
    // The window is built directly around the rig's clock, bus, user interface and folder, with
    // this host in place of rig.host.
    keypad::KeypadMainWindow w({rig.clock, rig.bus, rig.ui, [&rig] { return rig.folder.path(); }, {}}, host);
    form = &w.form();
    w.FormShow({});
    // Advancing 4000 ms and calling Timer1Timer reproduces the first tick, which runs the start-up
    // query.
    rig.clock.advanceMs(4000);
    w.Timer1Timer();
    w.form().userClick("Zapsat1");
    // Three exchange windows ran across the start-up tick and the write, and neither command was
    // enabled during any of them.
    EXPECT_EQ(host.commandsEnabledDuring, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(w.form().menuItem("Read1").enabled());
}

TEST(KeypadLink, StatusBarClickAsksForANewQuery) {
    KeypadRig rig;
    auto& w = rig.startAndQuery();
    // Version byte 105 is expected to show as "1.05". The status bar click only marks a query
    // pending; the query itself runs on the next tick.
    rig.keypad->setVersionByte(105);
    rig.click("StatusBar1");
    EXPECT_TRUE(w.engine().versionQueryPending());
    rig.tick();
    EXPECT_EQ(w.form().panel(statusPanelName(2)).caption(), "Firmware: 1.05");
}

TEST(KeypadLink, NoCableMeansNoExchange) {
    KeypadRig rig;
    rig.keypad->setPlugged(false);
    auto& w = rig.startAndQuery();
    // Without a cable the USB panel shows dashes, and each command fails with the bare
    // communication error, with no reply suffix.
    EXPECT_EQ(w.form().panel(statusPanelName(0)).caption(), "USB: ------------");
    rig.click("Read1");
    rig.click("Zapsat1");
    EXPECT_EQ(rig.messages(), texts(rig, {kCommError, kCommError}));
}

}  // namespace
}  // namespace ostil::keypad
