// Keypad settings files through the window as the program starts it: the bytes
// written, reading by position, refusals, the save dialog's replace loop.
#include "files/settings_record.h"
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_file.h"
#include "params/parameter_access.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostil::keypad {
namespace {

// Opens in binary mode so no byte is translated; the two iterators copy the whole stream into the
// returned string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream writes the bytes verbatim in binary mode and is closed at the end of the
// statement, so the file is complete before the next line runs.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every control away from the defaults of New.
void changeEveryControl(form::Form& f) {
    // Flips each of the five check boxes from whatever New set, so every one differs from the
    // defaults.
    for (int i = 1; i <= 5; ++i) f.checkBox("CheckBox" + std::to_string(i)).setChecked(!f.checkBox("CheckBox" + std::to_string(i)).checked());
    // Boxes 4 and 8 get item 1 and the rest get item 3 + i: ComboBox1 gets 4 and ComboBox7 gets
    // 10.
    for (int i = 1; i <= 8; ++i) f.combo("ComboBox" + std::to_string(i)).setItemIndex(i == 4 || i == 8 ? 1 : 3 + i);
    // Code i gets 10 + i followed by "9" (code 3 becomes "139"), except code 7, which is left
    // empty so that an empty code is also carried through the save and the open.
    for (int i = 1; i <= kCodeCount; ++i) f.edit(codeFieldName(i)).setText(i == 7 ? "" : std::to_string(10 + i) + "9");
}

// Takes a snapshot of every keypad row, so two whole windows can be compared with a single ==.
params::ValueSnapshot valuesOf(form::Form& f) {
    return params::ValueSnapshot::of(params::ParameterAccess(f), keypadRows());
}

TEST(KeypadFile, SaveAsNewOpenBringsEveryControlBackWithTheFileBytesExact) {
    KeypadRig rig;
    auto& w = rig.start();
    auto& f = w.form();
    changeEveryControl(f);
    const auto saved = valuesOf(f);
    // The chosen path has no extension; the save appends ".KDI", as the next check shows.
    const std::string path = rig.folder.file("kit");
    rig.ui.saveChoice = path;
    rig.click("Ulozitjako1");
    EXPECT_EQ(w.settingsFile(), path + ".KDI");

    const std::string bytes = readAll(path + ".KDI");
    // The file is 33 records of 50 bytes each, 1650 in all, with no header.
    ASSERT_EQ(bytes.size(), 1650u);
    // A record opens with the key's length byte (6), then the key, padded with zero bytes up to
    // offset 17.
    const std::string keyFieldOf6 = std::string("CB01: ") + std::string(10, '\0');
    EXPECT_EQ(bytes.substr(0, 17), std::string("\x06", 1) + keyFieldOf6);
    // A five-character key keeps the blank the record before left behind.
    EXPECT_EQ(bytes.substr(5 * 50, 17), std::string("\x05", 1) + "CoB4: " + std::string(10, '\0'));
    // Record 13 holds RB01 and record 14 holds ED01.
    EXPECT_EQ(bytes.substr(12 * 50, 7), std::string("\x06", 1) + "RB01: ");
    EXPECT_EQ(bytes.substr(13 * 50, 7), std::string("\x05", 1) + "ED01: ");
    // Record 20 (ED07) holds the empty code: length 0, blanks to 48, 0 at 49.
    const std::string empty = bytes.substr(19 * 50, 50);
    // Offset 17 is the value's length byte, right after the 17-byte key field; the value area runs
    // from 18 to 48.
    EXPECT_EQ(empty[17], '\0');
    EXPECT_EQ(empty.substr(18, 31), std::string(31, ' '));
    EXPECT_EQ(empty[49], '\0');
    // Record 5 stores ComboBox1's item index, which changeEveryControl set to 3 + 1 = 4.
    EXPECT_EQ(files::settingsRecordValue(bytes.substr(4 * 50, 50)), "4");

    rig.click("Novy1");
    // New has to reset the window, or the comparison after Open would pass without anything being
    // read.
    EXPECT_FALSE(valuesOf(f) == saved);
    rig.ui.openChoice = path + ".KDI";
    rig.click("Otevrit1");
    EXPECT_TRUE(valuesOf(f) == saved);
    EXPECT_TRUE(rig.messages().empty());
    // Save writes the same file again without a dialog.
    rig.click("Ulozit1");
    // The count is still 1: Save reuses the file that Save as chose and opens no dialog.
    EXPECT_EQ(rig.ui.saveDialogs, 1);
    EXPECT_EQ(readAll(path + ".KDI"), bytes);
    // New keeps the file: Save then writes the defaults into it.
    rig.click("Novy1");
    rig.click("Ulozit1");
    EXPECT_EQ(rig.ui.saveDialogs, 1);
    // After New the window keeps its file name, so Save writes New's defaults into it, exactly as
    // encodeKeypadFile produces them.
    EXPECT_EQ(readAll(path + ".KDI"), encodeKeypadFile(params::ParameterAccess(f)));
    EXPECT_NE(readAll(path + ".KDI"), bytes);
}

TEST(KeypadFile, ReadByPositionWithTheValueRules) {
    KeypadRig rig;
    auto& f = rig.start().form();
    params::ValueSnapshot defaults(keypadRows());
    params::ParameterAccess access(f);
    const std::string good = encodeKeypadFile(access);
    auto withRecord = [&](int number, const std::string& key, const std::string& value) {
        std::string bytes = good;
        // Replaces the 50-byte record at 1-based position `number` with a freshly written record.
        bytes.replace(static_cast<size_t>(number - 1) * 50, 50, files::SettingsRecordWriter().record(key, value));
        return bytes;
    };
    // Record 5 holds an item index; a key of another record changes nothing.
    ASSERT_TRUE(applyKeypadFile(f, withRecord(5, "CoB8:", "7")).ok());
    // The key "CoB8:" is ignored: record 5's value 7 is taken as ComboBox1's item index, whose
    // text is "7".
    EXPECT_EQ(f.combo("ComboBox1").text(), "7");
    // The value -1 clears the selection rather than being refused.
    ASSERT_TRUE(applyKeypadFile(f, withRecord(5, "CoB1: ", "-1")).ok());
    EXPECT_EQ(f.combo("ComboBox1").itemIndex(), -1);
    // Check boxes 1-4: anything but "1" unchecks; RB01 keeps its box for anything but 1/0.
    f.checkBox("CheckBox2").setChecked(true);
    // "2" is not "1", so CheckBox2 unchecks even though it was checked before.
    ASSERT_TRUE(applyKeypadFile(f, withRecord(2, "CB02: ", "2")).ok());
    EXPECT_FALSE(f.checkBox("CheckBox2").checked());
    // Running from both start states shows that RB01 = 2 leaves CheckBox5 as it was in either
    // case.
    for (const bool before : {false, true}) {
        f.checkBox("CheckBox5").setChecked(before);
        ASSERT_TRUE(applyKeypadFile(f, withRecord(13, "RB01: ", "2")).ok());
        EXPECT_EQ(f.checkBox("CheckBox5").checked(), before);
    }
    // Records swapped: the values go to the controls of the positions.
    std::string swapped = good;
    // Record 14 keeps ED01's position but carries the key ED02, and its value still lands in
    // Edit1.
    swapped.replace(13 * 50, 50, files::SettingsRecordWriter().record("ED02:", "4455"));
    swapped.replace(14 * 50, 50, files::SettingsRecordWriter().record("ED01:", "6677"));
    ASSERT_TRUE(applyKeypadFile(f, swapped).ok());
    EXPECT_EQ(f.edit("Edit1").text(), "4455");
    EXPECT_EQ(f.edit("Edit2").text(), "6677");
}

TEST(KeypadFile, ClickRulesFollowTheFile) {
    KeypadRig rig;
    auto& f = rig.start().form();
    params::ParameterAccess access(f);
    // Turns CheckBox2 off only long enough to encode the file, then back on, so the window differs
    // from the file before the apply.
    access.setOn(findKeypadParameter("CheckBox2")->row, false);
    const std::string doorPhoneOff = encodeKeypadFile(access);
    access.setOn(findKeypadParameter("CheckBox2")->row, true);
    ASSERT_TRUE(applyKeypadFile(f, doorPhoneOff).ok());
    // Loading the file applies the same rule a click on CheckBox2 would, so Edit11 is disabled.
    EXPECT_FALSE(f.find("Edit11")->enabled());
}

TEST(KeypadFile, DamagedFilesAreRefusedWholeNamingTheRecord) {
    // `cut` is the length the file is truncated to; a `badRecord` of 0 means no record is
    // replaced.
    struct Case { std::string name; int cut; int badRecord; const char* text; const char* expected; };
    // Cut to 1649 bytes, the last record is one byte short, so record 33 is the one named; an
    // empty file fails at record 1; the third case puts the text "x" into record 8.
    for (const Case& c : {Case{"short", 1649, 0, "", "záznam 33 (ED20)"}, Case{"empty", 0, 0, "", "záznam 1 (CB01)"},
                          Case{"not a number", 1650, 8, "x", "„x“ není platné celé číslo"}}) {
        KeypadRig rig;
        auto& w = rig.start();
        auto& f = w.form();
        params::ParameterAccess access(f);
        std::string bytes = encodeKeypadFile(access);
        if (c.badRecord) bytes.replace(static_cast<size_t>(c.badRecord - 1) * 50, 50, files::SettingsRecordWriter().record("CoB2:", c.text));
        // For the "not a number" case, 1650 keeps the full length, so only the bad value can cause
        // the refusal.
        bytes.resize(static_cast<size_t>(c.cut));
        // The file's other records differ from the window, so a partial read would show.
        std::string changed = bytes;
        // Record 1 now says CB01 = 1; if the open applied record 1 before failing, the
        // before/after comparison would catch it.
        if (changed.size() >= 50) changed.replace(0, 50, files::SettingsRecordWriter().record("CB01: ", "1"));
        const std::string path = rig.folder.file("bad.KDI");
        writeAll(path, changed);
        const auto before = valuesOf(f);
        rig.ui.openChoice = path;
        rig.click("Otevrit1");
        EXPECT_TRUE(valuesOf(f) == before) << c.name;
        ASSERT_EQ(rig.messages().size(), 1u) << c.name;
        EXPECT_NE(rig.messages()[0].find(c.expected), std::string::npos) << rig.messages()[0];
        // In the language in use (the rig's is Czech).
        EXPECT_NE(rig.messages()[0].find(path + ", záznam "), std::string::npos) << rig.messages()[0];
        EXPECT_NE(rig.messages()[0].find("Soubor nebyl načten"), std::string::npos) << c.name;
        // A refused open does not take the chosen path as the current file.
        EXPECT_EQ(w.settingsFile(), "") << c.name;
    }
}

TEST(KeypadFile, OpenRefusesNoChoiceAndOtherExtensions) {
    struct Case { std::optional<std::string> choice; const char* message; };
    // nullopt stands for a dialog closed with no choice; the .BVS path is refused on its extension
    // alone.
    for (const Case& c : {Case{std::nullopt, "Nebyl vybrán žádný soubor"},
                          Case{"/tmp/settings.BVS", "Vybraný soubor není soubor pro nastavení ZemiDoorPhone"}}) {
        KeypadRig rig;
        auto& w = rig.start();
        rig.ui.openChoice = c.choice;
        rig.click("Otevrit1");
        EXPECT_EQ(rig.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(w.settingsFile(), "");
    }
}

TEST(KeypadFile, OpenRefusesAPipeAtOnce) {
    KeypadRig rig;
    auto& w = rig.start();
    // Nobody writes to the pipe: opening it plainly would wait for ever.
    ASSERT_EQ(::mkfifo(rig.folder.file("pipe.KDI").c_str(), 0600), 0);
    rig.ui.openChoice = rig.folder.file("pipe.KDI");
    rig.click("Otevrit1");
    ASSERT_EQ(rig.messages().size(), 1u);
    // rfind with position 0 checks that the message starts with the text.
    EXPECT_EQ(rig.messages()[0].rfind("Nejde o běžný soubor", 0), 0u) << rig.messages()[0];
    EXPECT_EQ(w.settingsFile(), "");
}

TEST(KeypadFile, SaveAsOntoAnExistingFileAnsweredNoThenCancelledWritesNothing) {
    KeypadRig rig;
    auto& w = rig.start();
    const std::string path = rig.folder.file("old.KDI");
    writeAll(path, "kept");
    // The first dialog picks the existing file; after No the dialog opens again and returns
    // nullopt, which cancels. That makes two dialogs and one question.
    rig.ui.saveChoices = {path, std::nullopt};
    rig.ui.answers = {form::Answer::No};
    rig.click("Ulozitjako1");
    EXPECT_EQ(rig.ui.saveDialogs, 2);
    ASSERT_EQ(rig.ui.questions.size(), 1u);
    EXPECT_EQ(rig.ui.questions[0].text, "Soubor již existuje, chcete ho přepsat?");
    // The replace question defaults to No, so a careless Enter keeps the old file.
    EXPECT_EQ(rig.ui.questions[0].defaultButton, form::Answer::No);
    EXPECT_EQ(readAll(path), "kept");
    EXPECT_EQ(w.settingsFile(), "");
    // Yes replaces it.
    rig.ui.saveChoices = {path};
    rig.ui.answers = {form::Answer::Yes};
    rig.click("Ulozitjako1");
    // The four-byte "kept" is replaced by a full 1650-byte settings file.
    EXPECT_EQ(readAll(path).size(), 1650u);
}

TEST(KeypadFile, FailedSaveKeepsTheEarlierFileAndSaysSo) {
    KeypadRig rig;
    rig.start();
    // The folder does not exist, so the write fails and exactly one message is expected.
    rig.ui.saveChoice = rig.folder.file("no-such-folder/kit.KDI");
    rig.click("Ulozitjako1");
    ASSERT_EQ(rig.messages().size(), 1u);
    EXPECT_NE(rig.messages()[0].find("Soubor se nepodařilo zapsat"), std::string::npos) << rig.messages()[0];
}

TEST(KeypadFile, CommandLineAndCloseQuestion) {
    KeypadRig first;
    auto& f = first.start().form();
    changeEveryControl(f);
    const auto saved = valuesOf(f);
    const std::string path = first.folder.file("startup.KDI");
    // SaveKeypadFile writes directly, with no dialog; `ok` reports whether the write succeeded.
    ASSERT_TRUE(SaveKeypadFile(params::ParameterAccess(f), path).ok);

    KeypadRig rig;
    // Started with the path as an argument, the window loads the file and takes it as its current
    // file, without any message.
    auto& w = rig.start({path});
    EXPECT_TRUE(valuesOf(w.form()) == saved);
    EXPECT_EQ(w.settingsFile(), path);
    EXPECT_TRUE(rig.messages().empty());
    // Closing: Yes saves through Save as, which proposes the current file.
    w.form().edit("Edit1").setText("9999");
    const std::string other = rig.folder.file("closed.KDI");
    rig.ui.saveChoice = other;
    rig.ui.answers = {form::Answer::Yes};
    // With an unsaved edit, closing asks first; Yes runs Save as, whose dialog here returns
    // `other`.
    w.FormClose();
    KeypadRig check;
    // A fresh rig opens the file written on close, to show that the edit reached it.
    auto& c = check.start({other});
    EXPECT_EQ(c.form().edit("Edit1").text(), "9999");
}

}  // namespace
}  // namespace ostil::keypad
