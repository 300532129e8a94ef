// "Verify after writing" and "Keep a copy before writing" through the real start-up,
// against the simulated door phone in virtual time.
#include "mainwindow/main_window.h"
#include "document/write_safeguards.h"
#include "params/button_fields.h"
#include "sim/simulated_door_phone.h"
#include "support/main_window_fixture.h"
#include "support/window_timers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

namespace fs = std::filesystem;
// The device clock the simulated door phone starts from, so every run of these tests begins at the
// same virtual moment.
const sim::DeviceDateTime kStart{2026, 5, 14, 9, 30, 0, 4};

// Fixture that joins the main window fixture with a document observer, so a test drives the real
// start-up and also hears the notes the window reports. The constructor must finish before a test
// clicks anything: it attaches the phone, writes the settings file, starts the window, wires the
// observer and timers, then runs the virtual clock.
struct SafeguardLine : MainWindowFixture, DocumentObserver {
    std::shared_ptr<sim::SimulatedDoorPhone> phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, kStart);
    std::unique_ptr<WindowTimers> timers;
    std::string note;
    std::function<void()> afterWrite;  // runs once, when a write has ended
    // Set only by writeAll, so transfers that end during start-up never trigger afterWrite.
    bool writing = false;

    explicit SafeguardLine(const std::string& provisioning) {
        bus.attach(phone);
        // The test's switches, such as "VerifyAfterWriting=1\r\n", go into the [Provisioning]
        // section; an empty string leaves both switches at their default, off.
        write("Config.ini", "[Setup]\r\nLang=English.lng\r\nCommunicator=0\r\n[Provisioning]\r\n" + provisioning);
        window->Forw({});
        window->addObserver(*this);
        // The timers deliver the window's timer events from the fixture's virtual clock; runFor
        // then lets the start-up sequence proceed before the test acts.
        timers = std::make_unique<WindowTimers>(clock, *window);
        ui.defaultAnswer = form::Answer::Yes;  // the button-count question before a write
        timers->runFor(3100);
    }
    // Removes the observer while the window still exists, since the window holds a reference to it
    // and the base fixture destroys the window afterwards.
    ~SafeguardLine() override { window->removeObserver(*this); }
    // Successes and notes both land in note, so the last one reported wins; the verify test reads
    // the final write report from it.
    void transferSucceeded(const std::string& n) override { note = n; }
    void transferNoted(const std::string& n) override { note = n; }
    // std::exchange empties afterWrite before calling it, so the action runs at most once even
    // when further transfers end.
    void transferEnded(const link::TransferOutcome&) override {
        if (writing && afterWrite) std::exchange(afterWrite, {})();
    }
    form::Form& form() { return window->form(); }
    void writeAll() {
        writing = true;
        form().userClick("Writeall1");
        // Copy, write, read-back and report, each started by a supervisor tick.
        timers->runFor(120'000);
    }
    // The first number field of button 1; the tests read it to check that the window still holds
    // what was written.
    std::string firstNumber() { return form().edit(params::firstNumberField(1)).text(); }
    // The error_code overload of directory_iterator sets e instead of throwing when backups is
    // missing or is not a folder, so copies() then returns an empty list.
    std::vector<fs::path> copies() {
        std::vector<fs::path> out;
        std::error_code e;
        for (const auto& entry : fs::directory_iterator(folder.file("backups"), e)) out.push_back(entry.path());
        return out;
    }
};

// The switches are turned on through their menu items, the window is closed and recreated, and the
// new window must read both back from Config.ini.
TEST(WriteSafeguards, SwitchesAreOffByDefaultAndKeptAcrossARestart) {
    SafeguardLine line("");
    EXPECT_FALSE(line.window->safeguards().verifies());
    EXPECT_FALSE(line.form().menuItem(kKeepCopyItem).checked());
    line.form().userClick(kVerifyAfterWritingItem);
    line.form().userClick(kKeepCopyItem);
    EXPECT_TRUE(line.form().menuItem(kVerifyAfterWritingItem).checked());
    line.ui.defaultAnswer = form::Answer::No;  // nothing to save
    ASSERT_TRUE(line.window->FormClose());
    EXPECT_NE(line.read("Config.ini").find("[Provisioning]"), std::string::npos);
    // Observer and timers are detached from the old window before recreate replaces it, then the
    // constructor's wiring is redone on the new window.
    line.window->removeObserver(line);
    line.timers.reset();  // they run the window that goes now
    line.recreate();
    line.window->addObserver(line);
    line.window->Forw({});
    line.timers = std::make_unique<WindowTimers>(line.clock, *line.window);
    EXPECT_TRUE(line.window->safeguards().verifies());
    EXPECT_TRUE(line.window->safeguards().keepsCopies());
    EXPECT_TRUE(line.form().menuItem(kKeepCopyItem).checked());
}

// With KeepCopyBeforeWriting on, one write must leave exactly one .BVS file in backups and no
// message.
TEST(WriteSafeguards, ACopyOfTheDoorPhoneIsSavedBeforeTheWrite) {
    SafeguardLine line("KeepCopyBeforeWriting=1\r\n");
    line.form().edit(params::firstNumberField(1)).setText("123");
    line.writeAll();
    const std::vector<fs::path> copies = line.copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].extension(), ".BVS");
    EXPECT_EQ(line.firstNumber(), "123");  // the window keeps what was written
    // Comparing with the blank record only proves that something was written, not which bytes.
    EXPECT_NE(line.phone->memory().numberRecord(1), sim::DoorPhoneMemory::blankRecord());
    EXPECT_TRUE(line.ui.messages.empty());
}

// A plain file named backups stands where the folder should be, so no copy can be made; the write
// must stop with one message, the phone keeps its blank record, and the window keeps the edit.
TEST(WriteSafeguards, ACopyThatCannotBeMadeStopsTheWrite) {
    SafeguardLine line("KeepCopyBeforeWriting=1\r\n");
    line.write("backups", "a file where the folder should be");
    line.form().edit(params::firstNumberField(1)).setText("123");
    line.writeAll();
    ASSERT_EQ(line.ui.messages.size(), 1u);
    EXPECT_NE(line.ui.messages[0].text.find("Nothing was written"), std::string::npos);
    EXPECT_EQ(line.phone->memory().numberRecord(1), sim::DoorPhoneMemory::blankRecord());
    EXPECT_EQ(line.firstNumber(), "123");
}

// Each case runs a full write with VerifyAfterWriting on; in the spoiled case the phone's first
// number record is blanked once the write has ended, so the read-back finds one differing setting.
TEST(WriteSafeguards, VerifyReadsBackAndListsWhatDiffers) {
    struct Case {
        bool spoil;
        const char* noteEnd;
    };
    for (const Case c : {Case{false, ", verified"}, Case{true, ", NOT VERIFIED: 1 settings read back differ"}}) {
        SCOPED_TRACE(c.noteEnd);
        SafeguardLine line("VerifyAfterWriting=1\r\n");
        line.form().edit(params::firstNumberField(1)).setText("123");
        // afterWrite runs from transferEnded before the read-back, so the read-back sees the
        // blanked record.
        if (c.spoil)
            line.afterWrite = [&line] { line.phone->memory().setNumberRecord(1, sim::DoorPhoneMemory::blankRecord()); };
        line.writeAll();
        // Both cases report "Write all: OK"; a failed verification shows only in how the note ends
        // and in the message.
        EXPECT_TRUE(line.note.starts_with("Write all: OK")) << line.note;
        EXPECT_TRUE(line.note.ends_with(c.noteEnd)) << line.note;
        EXPECT_EQ(line.firstNumber(), "123");
        if (!c.spoil) {
            EXPECT_TRUE(line.ui.messages.empty());
            continue;
        }
        ASSERT_EQ(line.ui.messages.size(), 1u);
        // The message names the differing setting with the written value before the arrow.
        EXPECT_NE(line.ui.messages[0].text.find(": 123 -> "), std::string::npos) << line.ui.messages[0].text;
    }
}

}  // namespace
}  // namespace ostil::mainwindow
