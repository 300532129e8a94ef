// Files from Windows installations: names in any letter case, language files in
// UTF-8, names that try to leave the program folder.
#include "platform/codepage.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

namespace ostil {
namespace {

// Config.ini names cesky.lng while the copied file is Cesky.lng. The Czech menu caption and the
// empty message list show that the name is matched regardless of letter case. FormClose then
// writes the file's own spelling back, and the PATH entry is kept.
TEST(FilesFromWindows, ConfigNamesTheLanguageFileInAnotherCase) {
    MainWindowFixture f;
    f.copyData("Cesky.lng");
    f.write("Config.ini", "[Setup]\r\nLang=cesky.lng\r\nCommunicator=0\r\n[PATH]\r\nFIRM=C:\\fw\\x.hex\r\n");
    f.window->Forw({});
    EXPECT_EQ(f.window->form().menuItem("File1").caption(), "&Soubor");
    EXPECT_TRUE(f.ui.messages.empty());
    f.window->FormClose();
    IniFile ini(f.folder.file("Config.ini"));
    EXPECT_EQ(ini.readString("PATH", "FIRM", ""), "C:\\fw\\x.hex");  // Config.ini was kept
    EXPECT_EQ(ini.readString("Setup", "Lang", ""), "Cesky.lng");
}

TEST(FilesFromWindows, LanguageFilesInUtf8WithOrWithoutByteOrderMark) {
    // Runs with and without a UTF-8 byte-order mark. The Czech letters sit in the first section,
    // so a mark read as text would spoil its header.
    for (const std::string& bom : {std::string(kUtf8Bom), std::string()}) {
        MainWindowFixture f;
        // Czech letters in the first section, which a byte-order mark must not hide.
        f.write("Utf.lng", bom + "[Menu]\r\n1=Soubor čeština\r\n[Info]\r\n1=Nastavení\r\n");
        f.write("Config.ini", "[Setup]\r\nLang=Utf.lng\r\nCommunicator=0\r\n");
        f.window->Forw({});
        EXPECT_EQ(f.window->form().menuItem("File1").caption(), "Soubor čeština") << bom.size();
        EXPECT_EQ(f.window->text("Info", 1, ""), "Nastavení") << bom.size();
    }
}

TEST(FilesFromWindows, ATemplateNamedOutsideTheProgramFolderIsMissing) {
    MainWindowFixture f;
    f.write("outside.ini", "[Enable]\r\nZemiCable=1\r\n");
    std::string english = f.read("English.lng");
    // The 13-character entry 0=ostil_s.ini is replaced by a path that climbs to the parent and
    // comes back through the folder's own name, so it names the same outside.ini. It is still
    // refused: the ZemiCable switch stays off, and the template is reported missing.
    english.replace(english.find("0=ostil_s.ini"), 13, "0=../" + fileNamePart(f.folder.path().substr(0, f.folder.path().size() - 1)) + "/outside.ini");
    f.write("English.lng", english);
    f.startWithModel(0);
    f.window->Forw({});
    EXPECT_FALSE(f.window->link().UseZemiCable);
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_NE(f.ui.messages[0].text.find("No file with template"), std::string::npos) << f.ui.messages[0].text;
}

TEST(FilesFromWindows, AModelIndexTheListLacksSelectsTheFirstModel) {
    // Communicator 99 and -1 both lie outside the model list. The first model is selected
    // silently, and closing writes 0 back.
    for (const char* communicator : {"99", "-1"}) {
        MainWindowFixture f;
        f.write("Config.ini", std::string("[Setup]\r\nLang=English.lng\r\nCommunicator=") + communicator + "\r\n");
        f.window->Forw({});
        EXPECT_EQ(f.window->form().combo("ComboBox16").itemIndex(), 0) << communicator;
        EXPECT_TRUE(f.ui.messages.empty()) << communicator << ": " << f.ui.messages[0].text;
        f.window->FormClose();
        EXPECT_EQ(IniFile(f.folder.file("Config.ini")).readString("Setup", "Communicator", ""), "0") << communicator;
    }
}

}  // namespace
}  // namespace ostil
