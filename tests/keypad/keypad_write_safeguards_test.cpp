// Klavin's Option menu safeguards around a write, through the window's real start-up
// against the simulated keypad: the copy before a write, the read-back after it, and
// both switches kept in Config.ini.
#include "keypad/keypad_image.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_window_form.h"
#include "params/differing_values.h"
#include "params/parameter_access.h"
#include "params/value_snapshot.h"
#include "keypad/keypad_catalogue.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ostil::keypad {
namespace {

namespace fs = std::filesystem;

// The rig's language is Czech (Cesky.lng): what the status bar and the boxes say there.
const std::string kVerified = "Zapsat parametry: ověřeno";
// Shown when the read-back itself fails. The NEOVĚŘENO text with a count instead means that values
// were read but differ.
const std::string kReadBackFailed = "Zapsat parametry: neověřeno: zpětné čtení selhalo";
const std::string kDiffersHeading = "Tato nastavení načtená zpět z klávesnice se liší od zapsaných.";
// The message goes on with a reason after the parenthesis; the tests match only this prefix.
const std::string kCopyFailedStart = "Nic nebylo zapsáno: kopii nastavení klávesnice nelze vytvořit (";

// Bytes the host sends for a whole block write ("B", "D", "M", then the 128 bytes).
constexpr int kWriteBytes = 3 + 128;

// The status-bar panel holding the write result; it stays empty while both safeguards are off.
std::string writeResult(KeypadRig& rig) { return rig.window->form().panel(statusPanelName(kWriteResultPanel)).caption(); }

// Lists the entries of a copies folder. A missing folder, or a plain file in its place, gives an
// empty list because is_directory is false, and the error_code keeps that check from throwing.
std::vector<fs::path> copiesIn(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
}

// rfind from position 0 matches only at the start, so this is true when any message begins with
// the given text.
bool anyMessageStartsWith(const KeypadRig& rig, const std::string& start) {
    for (const std::string& m : rig.messages())
        if (m.rfind(start, 0) == 0) return true;
    return false;
}

// With both switches off, a write costs exactly two exchanges, the query and the block. It leaves
// the result panel empty and puts nothing in the backups folder.
TEST(KeypadWriteSafeguards, OffByDefaultAWriteIsTheWriteAlone) {
    KeypadRig rig;
    auto& w = rig.startAndQuery();
    EXPECT_FALSE(w.form().menuItem(kVerifyAfterWritingItem).checked());
    EXPECT_FALSE(w.form().menuItem(kKeepCopyItem).checked());
    EXPECT_EQ(w.form().menuItem(kVerifyAfterWritingItem).caption(), "&Ověřit po zápisu");
    EXPECT_EQ(w.form().menuItem(kOptionMenu).caption(), "Nastavení");
    const int before = rig.host.exchangesRun();
    rig.click("Zapsat1");
    EXPECT_EQ(rig.host.exchangesRun() - before, 2) << "the query before the block, and nothing more";
    EXPECT_EQ(writeResult(rig), "");
    EXPECT_TRUE(copiesIn(rig.folder.file("backups")).empty());
}

// Each case sets ComboBox8 to 3 and Edit1 to 1234 and writes with verify on. flipBitAt 11 or 32
// makes the keypad alter the byte at that offset, so that one field reads back otherwise; 0 leaves
// every byte as written.
TEST(KeypadWriteSafeguards, VerifyReadsBackAndTellsWhatDiffers) {
    struct Case {
        const char* name;
        int flipBitAt;          // a worn cell of the keypad (0: none)
        bool readBackFails;     // the cable goes during the read-back
        std::string field;      // the field that reads back otherwise
        std::string status;
    };
    const Case cases[] = {
        {"equal", 0, false, "", kVerified},
        {"a list differs", 11, false, "ComboBox8", "Zapsat parametry: NEOVĚŘENO: 1 načtených nastavení se liší"},
        {"a code differs", 32, false, "Edit1", "Zapsat parametry: NEOVĚŘENO: 1 načtených nastavení se liší"},
        {"the read-back fails", 0, true, "", kReadBackFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeypadRig rig;
        auto& w = rig.startAndQuery();
        rig.click(kVerifyAfterWritingItem);
        EXPECT_TRUE(w.form().menuItem(kVerifyAfterWritingItem).checked());
        w.form().combo("ComboBox8").setText("3");
        w.form().edit("Edit1").setText("1234");
        rig.keypad->faults.flipBitAtOffset = c.flipBitAt;
        // B and S of the read-back come in, then the cable goes.
        if (c.readBackFails) rig.keypad->faults.pullCableAfterBytes = rig.keypad->bytesIn() + kWriteBytes + 2;
        rig.click("Zapsat1");
        EXPECT_EQ(rig.keypad->blocksWritten(), 1);
        EXPECT_EQ(writeResult(rig), c.status);
        // The window keeps what was written.
        EXPECT_EQ(w.form().combo("ComboBox8").text(), "3");
        EXPECT_EQ(w.form().edit("Edit1").text(), "1234");
        const bool boxShown = anyMessageStartsWith(rig, kDiffersHeading);
        EXPECT_EQ(boxShown, !c.field.empty()) << ::testing::PrintToString(rig.messages());
        // Cases without a differing field end here; the rest check the wording of the box.
        if (c.field.empty()) continue;
        // The box names the field as the window shows it, with both values.
        const std::string box = rig.messages().back();
        const form::Form& f = w.form();
        // The field's label comes from its caption control, stripped by bareCaption. For Edit1,
        // the Hesla1 menu caption goes in front, so the box line reads "caption: written -> …".
        const std::string label = params::bareCaption(f.find(keypadCaptionControl(*findKeypadParameter(c.field)))->caption());
        const std::string caption =
            c.field == "Edit1" ? params::bareCaption(f.find("Hesla1")->caption()) + " " + label : label;
        const std::string written = c.field == "Edit1" ? "1234" : "3";
        // Only the written value before the arrow is matched; the value read back depends on the
        // flipped bit.
        EXPECT_NE(box.find("\n" + caption + ": " + written + " -> "), std::string::npos) << box;
    }
}

// Byte 11 is set to 7 before start-up, so the keypad holds another value than the 3 that gets
// written, and before keeps those decoded values. If the copies folder cannot be made, or the
// keypad stays silent, nothing is written and a kCopyFailedStart message appears.
TEST(KeypadWriteSafeguards, ACopyBeforeWritingHoldsWhatTheKeypadHeldOrNothingIsWritten) {
    struct Case {
        const char* name;
        bool folderBlocked;  // a file where the copies folder would be
        bool keypadSilent;
        bool written;
    };
    const Case cases[] = {
        {"copy made", false, false, true},
        {"the folder cannot be made", true, false, false},
        {"the keypad does not answer", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeypadRig rig;
        rig.keypad->memory()[11] = 7;  // ComboBox8 holds another value before the write
        const params::ValueSnapshot before = decodedKeypadValues(rig.keypad->memory());
        auto& w = rig.startAndQuery();
        rig.click(kKeepCopyItem);
        const std::string copies = rig.folder.file("backups");
        // A plain file at the backups path keeps a folder from being created there.
        if (c.folderBlocked) std::ofstream(copies) << "not a folder";
        rig.keypad->faults.silent = c.keypadSilent;
        w.form().combo("ComboBox8").setText("3");
        rig.click("Zapsat1");
        EXPECT_EQ(rig.keypad->blocksWritten(), c.written ? 1 : 0);
        EXPECT_EQ(anyMessageStartsWith(rig, kCopyFailedStart), !c.written) << ::testing::PrintToString(rig.messages());
        if (!c.written) {
            // With a file in the folder's place, copiesIn is empty anyway, so the check is made
            // only for the silent keypad.
            if (!c.folderBlocked) EXPECT_TRUE(copiesIn(copies).empty());
            continue;
        }
        EXPECT_EQ(rig.keypad->memory()[11], 3);
        const std::vector<fs::path> made = copiesIn(copies);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].extension(), ".KDI");
        EXPECT_EQ(w.safeguards().lastCopy(), made[0].string());
        params::ValueSnapshot copy(keypadRows());
        ASSERT_TRUE(LoadKeypadFile(copy, made[0].string()).ok());
        // The copy matches the values from before start-up, with 7, while the window differs from
        // them because it holds 3.
        EXPECT_TRUE(copy.differingRows(before).empty()) << "the copy holds what the keypad held";
        EXPECT_FALSE(before.differingRows(params::ValueSnapshot::of(params::ParameterAccess(w.form()), keypadRows())).empty());
        EXPECT_EQ(w.form().combo("ComboBox8").text(), "3") << "the window keeps what was written";

        // File > Open a copy starts in that folder.
        rig.ui.openChoice = made[0].string();
        // Answering No to the save question drops the window's edits, so Open loads the copy and
        // the window again equals the values from before the write.
        rig.ui.defaultAnswer = form::Answer::No;  // the unsaved changes go
        rig.click(kOpenCopyItem);
        EXPECT_EQ(fs::path(rig.ui.openFolder), fs::path(copies));
        EXPECT_TRUE(params::ValueSnapshot::of(params::ParameterAccess(w.form()), keypadRows()).differingRows(before).empty());
    }
}

// Turns both switches on and closes, answering No in case the close asks about saving. The keys
// appear under Provisioning as "1", and a new start reads them back and checks both menu items.
TEST(KeypadWriteSafeguards, TheSwitchesAreKeptInConfigIni) {
    KeypadRig rig;
    {
        auto& w = rig.startAndQuery();
        rig.click(kVerifyAfterWritingItem);
        rig.click(kKeepCopyItem);
        rig.ui.defaultAnswer = form::Answer::No;
        ASSERT_TRUE(w.FormClose());
    }
    IniFile ini(rig.folder.file("Config.ini"));
    EXPECT_EQ(ini.readString("Provisioning", "K-VerifyAfterWriting", ""), "1");
    EXPECT_EQ(ini.readString("Provisioning", "K-KeepCopyBeforeWriting", ""), "1");
    auto& again = rig.start();
    EXPECT_TRUE(again.safeguards().verifies());
    EXPECT_TRUE(again.form().menuItem(kVerifyAfterWritingItem).checked());
    EXPECT_TRUE(again.form().menuItem(kKeepCopyItem).checked());
}

}  // namespace
}  // namespace ostil::keypad
