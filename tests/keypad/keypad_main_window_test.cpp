// The keypad window core as the program starts it: entry and enabling rules,
// Config.ini shared with the door-phone program, the command line, the language.
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_texts.h"
#include "keypad/keypad_window_form.h"
#include "lang/door_phone_texts.h"
#include "document/program_config.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ostil::keypad {
namespace {

// userKeyPress returns 0 for a refused key: digits and backspace (8) are kept, while letters, '*',
// '#' and space are dropped.
TEST(KeypadEntryRules, CodeFieldsTakeDigitsAndRefuseASingleOne) {
    KeypadRig rig;
    auto& f = rig.start().form();
    struct Key { char32_t key; bool kept; };
    for (const Key k : {Key{U'0', true}, Key{U'9', true}, Key{8, true}, Key{U'a', false}, Key{U'*', false},
                        Key{U'#', false}, Key{U' ', false}})
        EXPECT_EQ(f.userKeyPress("Edit4", k.key) != 0, k.kept) << int(k.key);

    struct Exit { const char* text; const char* after; bool message; };
    // On exit, a lone digit, even one padded with spaces, is cleared and the two-digit minimum is
    // reported. Empty and 2 to 8 digits pass unchanged, and userExit returns false in every case.
    for (const Exit e : {Exit{"7", "", true}, Exit{" 7 ", "", true}, Exit{"12", "12", false}, Exit{"", "", false},
                         Exit{"12345678", "12345678", false}}) {
        rig.ui.messages.clear();
        f.edit("Edit3").setText(e.text);
        EXPECT_FALSE(f.userExit("Edit3"));
        EXPECT_EQ(f.edit("Edit3").text(), e.after) << e.text;
        EXPECT_EQ(rig.messages(), e.message ? std::vector<std::string>{"Minimální délka je 2 číslice"}
                                            : std::vector<std::string>{}) << e.text;
    }
    EXPECT_EQ(f.edit("Edit3").maxLength(), 8);
}

// Each combo drops a typed '3' (the key press returns 0). With no item selected, leaving the box
// restores the item listed here; a chosen index survives leaving.
TEST(KeypadEntryRules, ComboBoxesTakeNoKeysAndFallBackToTheirDefaults) {
    KeypadRig rig;
    auto& f = rig.start().form();
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"ComboBox1", "5"}, {"ComboBox2", "5"}, {"ComboBox3", "5"}, {"ComboBox5", "5"}, {"ComboBox6", "5"},
        {"ComboBox4", "1 impuls"}, {"ComboBox7", "0"}, {"ComboBox8", "2"}};
    for (const auto& [box, item] : defaults) {
        EXPECT_EQ(f.userKeyPress(box, U'3'), 0u) << box;
        f.combo(box).setItemIndex(-1);
        f.userExit(box);
        EXPECT_EQ(f.combo(box).text(), item) << box;
        // A chosen item stays.
        f.combo(box).setItemIndex(2);
        f.userExit(box);
        EXPECT_EQ(f.combo(box).itemIndex(), 2) << box;
    }
    // New sets the defaults of the table, which differ for ComboBox6.
    f.userClick("Novy1");
    EXPECT_EQ(f.combo("ComboBox6").text(), "0.5");
    EXPECT_TRUE(f.checkBox("CheckBox3").checked());
}

// Door controls are enabled exactly when the door phone box is checked. The outgoing switch group
// is disabled only when both the door phone and the outgoing button are checked.
TEST(KeypadEnablingRules, DoorPhoneAndOutgoingButtonSwitchTheirGroups) {
    KeypadRig rig;
    auto& f = rig.start().form();
    f.edit("Edit15").setText("4455");
    struct Case { bool doorPhone, outgoing; bool doorControls, outgoingSwitch; };
    for (const Case c : {Case{false, false, false, true}, Case{false, true, false, true}, Case{true, false, true, true},
                         Case{true, true, true, false}}) {
        f.checkBox("CheckBox5").setChecked(c.outgoing);
        // The box is set to the opposite of the wanted state so that the click flips it into place
        // and runs the enabling rules.
        f.checkBox("CheckBox2").setChecked(!c.doorPhone);
        f.userClick("CheckBox2");
        for (const char* name : {"Edit11", "Edit20", "Label15", "ComboBox2", "ComboBox6", "CheckBox5", "LMDGroupBox1", "LMDGroupBox5"})
            EXPECT_EQ(f.find(name)->enabled(), c.doorControls) << name << c.doorPhone << c.outgoing;
        for (const char* name : {"ComboBox3", "Label23", "LMDGroupBox6"})
            EXPECT_EQ(f.find(name)->enabled(), c.outgoingSwitch) << name << c.doorPhone << c.outgoing;
    }
    EXPECT_EQ(f.edit("Edit15").text(), "4455") << "disabling keeps the codes";
}

// Keys written by the door-phone program must survive the keypad program's close. The keypad
// program adds Lang and K-Color, and LOGFILE and Communicator stay as they were.
TEST(KeypadConfigFile, SharedWithTheDoorPhoneProgram) {
    KeypadRig rig;
    // The door-phone program has written its keys.
    document::TProgramConfig doorPhone;
    doorPhone.Lang = "Cesky.lng";
    doorPhone.LogFile = 1;
    doorPhone.Communicator = 3;
    ASSERT_TRUE(doorPhone.write(rig.folder.file("Config.ini")));

    auto& w = rig.start();
    EXPECT_EQ(fileNamePart(w.languageFile()), "Cesky.lng");
    // english1 is simply the first language entry, holding whichever file was found first, so the
    // chosen name is read back rather than assumed.
    w.form().userClick("english1");  // the first file found is listed first
    const std::string english = fileNamePart(w.languageFile());
    w.FormClose();

    IniFile ini(rig.folder.file("Config.ini"));
    EXPECT_EQ(ini.readString("Setup", "Lang", ""), english);
    EXPECT_EQ(ini.readString("Setup", "K-Color", ""), "1");
    EXPECT_EQ(ini.readInteger("Setup", "LOGFILE", 0), 1);
    EXPECT_EQ(ini.readInteger("Setup", "Communicator", 0), 3);

    // And the door-phone program's close keeps K-Color.
    ini.writeString("Setup", "K-Color", "7");
    // A read and write by the door-phone configuration must carry over K-Color, which it does not
    // set itself.
    document::TProgramConfig again;
    ASSERT_TRUE(again.read(rig.folder.file("Config.ini")));
    ASSERT_TRUE(again.write(rig.folder.file("Config.ini")));
    EXPECT_EQ(IniFile(rig.folder.file("Config.ini")).readString("Setup", "K-Color", ""), "7");
}

// Without Config.ini, start-up writes one naming English.lng and loads that file; the file panel
// shows no file name.
TEST(KeypadConfigFile, FirstStartCreatesItWithTheEnglishFile) {
    KeypadRig rig;
    std::filesystem::remove(rig.folder.file("Config.ini"));
    auto& w = rig.start();
    EXPECT_EQ(IniFile(rig.folder.file("Config.ini")).readString("Setup", "Lang", ""), "English.lng");
    EXPECT_EQ(w.languageFile(), rig.folder.file("English.lng"));
    EXPECT_EQ(w.form().panel(statusPanelName(1)).caption(), "File: ");
}

TEST(KeypadConfigFile, AConfigThatCannotBeWrittenIsToldOnceAndTheProgramWorksOn) {
    KeypadRig rig;
    std::filesystem::remove(rig.folder.file("Config.ini"));
    // A directory in place of Config.ini makes the write fail. The start-up reports it once, and
    // the close adds no second message.
    std::filesystem::create_directory(rig.folder.file("Config.ini"));
    auto& w = rig.start();
    ASSERT_EQ(rig.messages().size(), 1u);
    // Said in the language in use (the rig's is Czech).
    EXPECT_NE(rig.messages()[0].find("Nastavení programu nelze uložit:\n" + rig.folder.file("Config.ini")),
              std::string::npos);
    EXPECT_EQ(w.languageFile(), rig.folder.file("English.lng"));
    w.FormClose();
    EXPECT_EQ(rig.messages().size(), 1u);

    // A write-protected one is left as it is, and said so at the close.
    KeypadRig other;
    ::chmod(other.folder.file("Config.ini").c_str(), 0444);
    other.start().FormClose();
    ASSERT_EQ(other.messages().size(), 1u);
    EXPECT_NE(other.messages()[0].find("chráněn proti zápisu"), std::string::npos) << other.messages()[0];
}

TEST(KeypadCommandLine, RefusedNamesStopStartUpBeforeTheCable) {
    struct Case { const char* arg; const char* message; bool cableOpened; };
    // A .kdi name that does not exist is refused with "Není vybrán soubor", and a wrong extension
    // with "Vybrán jiný soubor"; either refusal stops start-up before the cable opens. An
    // upper-case name with a trailing space is accepted.
    for (const Case c : {Case{"a.kdi", "Není vybrán soubor", false}, Case{"settings.txt", "Vybrán jiný soubor", false},
                         Case{"settings.kdi", nullptr, true}, Case{"SETTINGS.KDI ", nullptr, true}}) {
        KeypadRig rig;
        // Names longer than 8 characters become full paths in the rig folder, so only "a.kdi" is
        // passed bare.
        const std::string arg = std::string(c.arg).size() > 8 ? rig.folder.file(c.arg) : c.arg;
        // Only accepted cases get a real file: the default values of keypadRows encoded in the
        // keypad file format.
        if (c.cableOpened) std::ofstream(arg, std::ios::binary) << encodeKeypadFile(params::ValueSnapshot(keypadRows()));
        auto& w = rig.start({arg});
        EXPECT_EQ(rig.messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.arg;
        EXPECT_EQ(w.engine().connected(), c.cableOpened) << c.arg;
        rig.tick();
        // A file from the command line means no question at the first tick.
        EXPECT_EQ(rig.ui.questions.size(), c.cableOpened ? 0u : 1u) << c.arg;
    }
}

// "Klavin a.KDI" typed in a shell: the program hands the core the whole path, as the
// desktop does, so a short name in the current folder loads instead of being refused.
TEST(KeypadCommandLine, AShortNameInTheCurrentFolderLoads) {
    KeypadRig rig;
    std::ofstream(rig.folder.file("a.KDI"), std::ios::binary) << encodeKeypadFile(params::ValueSnapshot(keypadRows()));
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory is changed only around fileArgumentPath and restored before any
    // assertion, so a failing check cannot leave it changed.
    std::filesystem::current_path(rig.folder.path());
    const std::string arg = fileArgumentPath("a.KDI");
    std::filesystem::current_path(before);
    EXPECT_EQ(arg, rig.folder.file("a.KDI"));
    auto& w = rig.start({arg});
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_TRUE(w.engine().connected());
}

TEST(KeypadLanguage, MenuListsTheFilesAndSwitchesWithoutRestart) {
    KeypadRig rig;
    auto& w = rig.start();
    auto& f = w.form();
    std::vector<std::string> captions;
    // Only visible entries count, since there are kLanguageEntries slots; the captions are sorted
    // because their order follows the order in which files are found.
    for (int i = 0; i < kLanguageEntries; ++i)
        if (f.menuItem(languageEntryName(i)).visible()) captions.push_back(f.menuItem(languageEntryName(i)).caption());
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"Cesky", "English"}));

    // Works out which of the two entries is English, then checks that switching relabels the main
    // menu, the tabs, the check boxes and the exchange form without a restart.
    const int englishEntry = f.menuItem("english1").caption() == "English" ? 0 : 1;
    f.userClick(languageEntryName(englishEntry));
    EXPECT_EQ(f.menuItem("Read1").caption(), w.language().table().text("Menu", 9));
    EXPECT_EQ(f.menuItem("Read1").caption(), "Read &parameters");
    EXPECT_EQ(f.get<form::Page>("TabSheet2").caption(), "Switch codes");
    EXPECT_EQ(f.checkBox("CheckBox3").caption(), " Sound signalling ");
    EXPECT_EQ(w.exchangeForm().label("Label1").caption(), "Communication in progress");
    f.userClick(languageEntryName(1 - englishEntry));
    EXPECT_EQ(f.menuItem("Read1").caption(), "Načíst &parametry");
    EXPECT_EQ(f.get<form::Page>("TabSheet2").caption(), "Hesla spínače");
}

TEST(KeypadLanguage, MissingFileFallsBackToCzechOrKeepsTheBuiltInTexts) {
    {
        KeypadRig rig;
        // An unknown language name falls back to Cesky.lng without a message.
        IniFile(rig.folder.file("Config.ini")).writeString("Setup", "Lang", "Deutsch.lng");
        auto& w = rig.start();
        EXPECT_EQ(w.languageFile(), rig.folder.file("Cesky.lng"));
        EXPECT_TRUE(rig.messages().empty());
    }
    {
        KeypadRig rig;
        // With neither file present, the result is one bilingual message and the built-in
        // captions; the single entry reads "None", and clicking it changes nothing.
        std::filesystem::remove(rig.folder.file("Cesky.lng"));
        std::filesystem::remove(rig.folder.file("English.lng"));
        auto& w = rig.start();
        EXPECT_EQ(rig.messages(), std::vector<std::string>{"Language file error / chybí jazykový soubor"});
        EXPECT_EQ(w.form().menuItem("Read1").caption(), "Načíst");
        EXPECT_EQ(w.form().menuItem("english1").caption(), "None");
        w.form().userClick("english1");  // does nothing
        EXPECT_EQ(rig.messages().size(), 1u);
    }
}

TEST(KeypadLanguage, ShippedFilesCarryEveryKeypadText) {
    // Each keypad text must exist, by section and numeric key, in both shipped language files in
    // the source tree's data folder.
    for (const char* file : {"English.lng", "Cesky.lng"}) {
        IniFile ini(std::string(OSTIL_SOURCE_DIR) + "/data/" + file);
        for (const lang::LanguageText& t : keypadTexts())
            EXPECT_TRUE(ini.hasKey(t.section, std::to_string(t.key))) << file << " " << t.section << " " << t.key;
    }
}

TEST(KeypadDoorPhoneProgram, ShownWhenPresentAndStartedOnClose) {
    {
        KeypadRig rig;
        // Zemi1 stays hidden until a file named OstilSet exists in the program folder.
        EXPECT_FALSE(rig.start().form().menuItem("Zemi1").visible());
    }
    KeypadRig rig;
    std::ofstream(rig.folder.file("OstilSet")) << "";
    auto& w = rig.start();
    ASSERT_TRUE(w.form().menuItem("Zemi1").visible());
    // The click only requests a close; the program file is started during FormClose, once, with
    // its full path.
    w.form().userClick("Zemi1");
    EXPECT_TRUE(rig.host.closeRequested());
    w.FormClose();
    EXPECT_EQ(rig.started, std::vector<std::string>{rig.folder.file("OstilSet")});
}

TEST(KeypadMainWindowCaption, TitleWithTheVersion) {
    KeypadRig rig;
    auto& w = rig.start();
    // The caption is "Klavin V" followed by the first four characters of versionText().
    EXPECT_EQ(w.form().caption(), "Klavin V" + versionText().substr(0, 4));
}

}  // namespace
}  // namespace ostil::keypad
