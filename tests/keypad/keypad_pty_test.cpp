// The real serial path for the keypad: the program's window core opens the
// simulated keypad through a pseudo-terminal with the tty backend, as Klavin does
// with OSTIL_EXTRA_DEVICES. Real time, no timing asserted; the window and the
// keypad both run on a slower clock (support/stretched_clock.h), so that neither
// the window's one-second reply time-out, which a 128-byte block at 2400 baud fills
// by half, nor the keypad's 200 ms between the bytes of a command runs out on a
// loaded machine that wakes one of them late.
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_main_window.h"
#include "platform/ini_file.h"
#include "platform/tty_bus.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_keypad.h"
#include "support/installation.h"
#include "support/scripted_user_interface.h"
#include "support/stretched_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace ostil::keypad {
namespace {

constexpr int kSlower = 4;

TEST(KeypadOverPty, ReadsAndWritesThroughTheTtyBackend) {
    TempDir folder;
    copyShippedFile(folder.path(), "Cesky.lng");
    IniFile(folder.file("Config.ini")).writeString("Setup", "Lang", "Cesky.lng");
    auto keypad = std::make_shared<sim::SimulatedKeypad>(sim::KeypadTiming::zero());
    keypad->memory()[3] = 30;
    StretchedClock clock(kSlower);
    sim::PtyBridge bridge(keypad, clock);
    ASSERT_TRUE(bridge.open()) << bridge.error();
    bridge.start();

    TtyBus bus(bridge.extraDevicesEntry());
    form::ScriptedUserInterface ui;
    HeadlessKeypadHost host(clock);
    KeypadMainWindow window({clock, bus, ui, [&folder] { return folder.path(); }, {}}, host);
    window.FormShow({});
    EXPECT_EQ(window.engine().linkText(), "ID-Interface");
    window.form().userClick("Read1");
    EXPECT_EQ(window.form().combo("ComboBox1").text(), "30");
    EXPECT_EQ(window.engine().versionText(), "1.02");

    window.form().edit("Edit2").setText("2468");
    window.form().userClick("Zapsat1");
    bridge.stop();
    ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.front().text;
    EXPECT_EQ(ui.messages[1].text, "Nastavení bylo zapsáno do klávesnice.");
    EXPECT_EQ(keypad->blocksWritten(), 1);
    EXPECT_EQ(keypad->memory()[36], 0x42);
    EXPECT_EQ(keypad->memory()[37], 0x86);
}

}  // namespace
}  // namespace ostil::keypad
