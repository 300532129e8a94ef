/*
 * Drives the main window through MainWindowFixture, which supplies a program folder, a scripted
 * user interface that records messages and questions, and a simulated USB bus. Each test prepares
 * files such as Config.ini or language files, then calls Forw with the command-line arguments to
 * run the start-up. It then inspects form controls, the files written and ui.messages. FormClose
 * ends a session by saving Config.ini and closing the communication log, and Timer2Timer stands
 * for one tick of the supervisor timer that watches the cable. The last test builds a MainWindow
 * directly against registered installed folders instead of one program folder.
 */
#include "mainwindow/main_window.h"

#include "document/main_window_form.h"
#include "document/settings_file_commands.h"
#include "platform/ini_file.h"
#include "support/text_helpers.h"
#include "support/file_size_limit.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

// No Config.ini is written beforehand, so the checks below show that Forw on its own creates the
// file with every default key, before any close. LOGFILE=0 leaves the log off, and the LogFile1
// menu caption follows that state.
TEST(StartUp, FirstStartCreatesConfigWithEveryKey) {
    MainWindowFixture f;
    f.window->Forw({});
    IniFile ini(f.folder.file("Config.ini"));
    EXPECT_EQ(ini.readString("Info", "Config file with basic setting of program OstilSet", ""), "OK");
    // The file also carries a section named "-" whose key "-" holds "-"; it is checked like any
    // other key.
    EXPECT_EQ(ini.readString("-", "-", ""), "-");
    EXPECT_EQ(ini.readString("Setup", "USB", ""), "1");
    EXPECT_EQ(ini.readString("Setup", "Lang", ""), "English.lng");
    EXPECT_EQ(ini.readString("Setup", "LOGFILE", ""), "0");
    EXPECT_EQ(ini.readString("Setup", "Communicator", ""), "0");
    EXPECT_EQ(f.window->languageFile(), f.folder.file("English.lng"));
    EXPECT_FALSE(f.window->log().LogEnabled());
    EXPECT_EQ(f.window->form().caption(), "OstilSet   V2.06");
    EXPECT_EQ(f.window->form().menuItem("LogFile1").caption(), "LogFile is disable");
}

// The config names Cesky.lng, a start model slot and LOGFILE=2, and it carries a key and a section
// the window has no use for. After FormClose those extra entries must still be in the file, so
// saving rewrites only the window's own keys and leaves the rest in place.
TEST(StartUp, ConfigKeysAreReadAndOtherSectionsSurviveTheClose) {
    MainWindowFixture f;
    f.copyData("Cesky.lng");
    f.write("Config.ini", "[Setup]\r\nUSB=1\r\nLang=Cesky.lng\r\nLOGFILE=2\r\nCommunicator=3\r\nK-Color=5\r\n[PATH]\r\nFIRM=/fw/x.hex\r\n");
    f.window->Forw({});
    EXPECT_EQ(f.window->languageFile(), f.folder.file("Cesky.lng"));
    // The Communicator value becomes the start model index, here 3.
    EXPECT_EQ(f.window->startModelIndex(), 3);
    EXPECT_FALSE(f.window->log().LogEnabled());  // only 1 switches the log on
    f.window->FormClose();
    IniFile ini(f.folder.file("Config.ini"));
    // LOGFILE is written back from the log state rather than copied: the 2 read at start left the
    // log off, so 0 is saved.
    EXPECT_EQ(ini.readString("Setup", "LOGFILE", ""), "0");
    EXPECT_EQ(ini.readString("Setup", "Lang", ""), "Cesky.lng");
    EXPECT_EQ(ini.readString("Setup", "K-Color", ""), "5");
    EXPECT_EQ(ini.readString("PATH", "FIRM", ""), "/fw/x.hex");
}

// LOGFILE=1 switches the log on at start-up. The file then holds a four-line head (date-time,
// separator, "Start", language line), any model lines, the test's own line, and a five-line tail
// ending in the report marker.
TEST(CommLog, HeadAndTailLines) {
    MainWindowFixture f;
    f.write("Config.ini", "[Setup]\r\nLOGFILE=1\r\n");
    f.window->Forw({});
    EXPECT_EQ(f.window->form().menuItem("LogFile1").caption(), "LogFile is enable");
    f.window->log().WriteLogLine("Model of DoorPhone: Ostil S");
    f.window->FormClose();
    auto l = crlfLines(f.read("LOG_comm_file.TXT"));
    // The model's lines come between the language line and ours.
    ASSERT_GE(l.size(), 9u);
    // The four head lines, the test's line and the four tail lines after it make the nine required
    // above. With exactly nine, n is 9 and l[n - 5] is l[4], right after the language line.
    const size_t n = l.size();
    EXPECT_EQ(l[1], "========================");
    EXPECT_EQ(l[2], "Start");
    EXPECT_EQ(l[3], "Language file: " + f.folder.file("English.lng"));
    EXPECT_EQ(l[n - 5], "Model of DoorPhone: Ostil S");
    EXPECT_EQ(l[n - 4], "Program close");
    EXPECT_EQ(l[n - 2], "========================");
    EXPECT_EQ(l[n - 1], ">>> Report ended <<<");
    // This is exact equality, so both stamps must print the same text within one run; the next
    // check only asks that the stamp holds a '-'.
    EXPECT_EQ(l[0], l[n - 3]);  // the same date-time line format at both ends
    EXPECT_NE(l[0].find('-'), std::string::npos);
    // The log was on at close, so LOGFILE is saved as 1.
    EXPECT_EQ(IniFile(f.folder.file("Config.ini")).readInteger("Setup", "LOGFILE", -1), 1);
}

// The default config leaves the log off until the first user click on LogFile1. Switching off
// keeps what is already on disk and drops later lines, and switching on again starts the file
// over.
TEST(CommLog, SwitchingOffAndOnStartsAFreshFile) {
    MainWindowFixture f;
    f.window->Forw({});
    f.window->form().userClick("LogFile1");  // on
    EXPECT_TRUE(f.window->log().LogEnabled());
    EXPECT_EQ(f.window->form().menuItem("LogFile1").caption(), "LogFile is enable");
    f.window->log().WriteLogLine("old line");
    f.window->form().userClick("LogFile1");  // off
    EXPECT_EQ(f.window->form().menuItem("LogFile1").caption(), "LogFile is disable");
    f.window->log().WriteLogLine("not written");
    // Switching off left the earlier content on disk.
    EXPECT_NE(f.read("LOG_comm_file.TXT").find("old line"), std::string::npos);
    f.window->form().userClick("LogFile1");  // on again
    auto l = crlfLines(f.read("LOG_comm_file.TXT"));
    // A fresh head of three lines: date-time, separator and "Start". Neither the earlier lines nor
    // a language line come back when the log is switched on mid-run.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2], "Start");
}

// MainWindowFixture(false) gives a folder with no language files. The menu then shows a single
// visible "none" entry in az11 and hides a11, and choosing entry 0 leaves the language path at the
// English.lng default.
TEST(LanguageMenu, TwentyEntriesAtMostAndNoneWithoutFiles) {
    MainWindowFixture empty(false);
    empty.window->Forw({});
    EXPECT_EQ(empty.window->form().menuItem("az11").caption(), "none");
    EXPECT_TRUE(empty.window->form().menuItem("az11").visible());
    EXPECT_FALSE(empty.window->form().menuItem("a11").visible());
    empty.window->LanguageEntryClick(0);  // "none" does nothing
    EXPECT_EQ(empty.window->languageFile(), empty.folder.file("English.lng"));

    MainWindowFixture f(false);
    // Odd i gets ".lng" and even i gets ".LNG", which makes 12 lower-case and 13 upper-case names.
    // Twenty visible entries is more than either count, so both spellings of the ending are taken.
    // notes.txt never shows, since every visible caption must start with "L".
    for (int i = 0; i < 25; ++i) f.write("L" + std::to_string(i) + (i % 2 ? ".lng" : ".LNG"), "");
    f.write("notes.txt", "");
    // Counts each languageApplied notification the window sends to its observers.
    struct Applied : DocumentObserver {
        int count = 0;
        void languageApplied() override { ++count; }
    } applied;
    f.window->addObserver(applied);
    f.window->Forw({});
    std::set<std::string> captions;
    int visible = 0;
    for (const std::string& e : languageMenuEntries()) {
        const auto& item = f.window->form().menuItem(e);
        if (!item.visible()) continue;
        ++visible;
        captions.insert(item.caption());
        EXPECT_EQ(item.caption().substr(0, 1), "L");
    }
    EXPECT_EQ(visible, 20);
    EXPECT_EQ(captions.size(), 20u);
    f.window->Language1Click();
    // Setting index 4 just before the user click on Language1 lets the next check show that the
    // click resets the start model index to 0.
    f.window->setStartModelIndex(4);
    f.window->form().userClick("Language1");
    EXPECT_EQ(f.window->startModelIndex(), 0);
    // The a51 entry is expected to apply the path at index 5 of languageMenuPaths.
    f.window->form().userClick("a51");
    EXPECT_EQ(f.window->languageFile(), f.window->languageMenuPaths()[5]);
    // One notification at start-up and one for the a51 choice; the Language1 clicks add none.
    EXPECT_EQ(applied.count, 2);  // at start-up and on the choice
    // applied is destroyed before f, so it is taken off the window's observer list first.
    f.window->removeObserver(applied);
}

// Each case starts a fresh fixture and passes one argument to Forw. It then checks whether the
// settings file loaded, which message was shown, and which settings file name the window keeps.
TEST(CommandLine, FileNameRules) {
    struct Case {
        std::string arg;
        bool loads;
        std::string message;
        std::string keptName;
    };
    // "a.bvs" names no existing file: it does not load, gives one message and keeps the name as
    // given. The upper-case name with a trailing space still loads and keeps the space, so the
    // ending check ignores case and that space. A ".txt" name is refused with its own message and
    // the name is cleared.
    const Case cases[] = {
        {"a.bvs", false, "Nebyl vybrán žádný soubor", "a.bvs"},
        {"x/settings.bvs", true, "", "x/settings.bvs"},
        {"x/SETTINGS.BVS ", true, "", "x/SETTINGS.BVS "},
        {"x/settings.txt", false, "Selected file is not settings for DoorPhone Ostil", ""},
    };
    for (const Case& c : cases) {
        MainWindowFixture f;
        // Names in x/ are settings files the program saved in the program folder,
        // holding a number the model's defaults do not: it shows whether the file loaded.
        const bool inFolder = c.arg.rfind("x/", 0) == 0;
        // Only names starting with "x/" are made absolute inside the program folder; "a.bvs" stays
        // relative.
        const std::string arg = inFolder ? f.folder.file(c.arg) : c.arg;
        const std::string keptName = c.keptName.rfind("x/", 0) == 0 ? f.folder.file(c.keptName) : c.keptName;
        if (inFolder) {
            std::filesystem::create_directories(f.folder.file("x"));
            // The ".txt" case also sets this marker and saves, yet it expects no load, so start-up
            // must replace Edit92's text. The marker survives Forw only when the file is read
            // back.
            f.window->form().edit("Edit92").setText("0601234567");
            f.window->setSettingsFileName(arg);
            ASSERT_TRUE(SaveSettingsFile(*f.window)) << arg;
            // Clearing the name makes the settingsFileName seen after Forw come from the argument
            // alone.
            f.window->setSettingsFileName("");
        }
        f.window->Forw({arg});
        const bool loaded = f.window->form().edit("Edit92").text() == "0601234567";
        EXPECT_EQ(loaded, c.loads) << c.arg;
        if (c.message.empty()) EXPECT_TRUE(f.ui.messages.empty()) << c.arg;
        else {
            ASSERT_EQ(f.ui.messages.size(), 1u) << c.arg;
            EXPECT_EQ(f.ui.messages[0].text, c.message);
        }
        EXPECT_EQ(f.window->settingsFileName(), keptName);
    }
}

// With the VRDK model, start-up opens TabSheet25. Tree changes pick pages by entry index: 7 shows
// the code relay page and 25 the last button page. Label1 takes each entry's caption from the
// language file.
TEST(PageTree, StartsOnTheModelPageAndShowsTheCodeRelayPage) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.window->Forw({});
    auto& pages = f.window->form().pageControl("PageControl1");
    EXPECT_EQ(pages.activePage(), pageIndexOf("TabSheet25"));
    EXPECT_EQ(f.window->form().label("Label1").caption(), "DoorPhone select");
    f.window->TreeView1Change(7);
    EXPECT_EQ(pages.activePage(), pageIndexOf("TabSheet26"));
    EXPECT_EQ(f.window->form().label("Label1").caption(), "Code relay");  // the language file's text
    f.window->TreeView1Change(25);
    EXPECT_EQ(pages.activePage(), pageIndexOf("TabSheet24"));
    EXPECT_EQ(f.window->form().label("Label1").caption(), "Buttons 91-99");
}

// The window starts without a cable, so the link commands stay disabled and polling stays off
// until a supervisor tick finds the cable.
TEST(Supervisor, ShowsTheLinkAndEnablesTheLinkCommands) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.window->Forw({});
    EXPECT_FALSE(f.window->form().menuItem("Readparameters1").enabled());
    EXPECT_FALSE(f.window->doorPhone().pollEnabled());
    // The first tick reports the missing cable, and the read command stays grey.
    f.window->Timer2Timer();
    EXPECT_EQ(f.window->form().panel("StatusPanel0").caption(), "USB: no cable");
    EXPECT_FALSE(f.window->form().menuItem("Readparameters1").enabled());
    // The grey commands say why.
    EXPECT_EQ(f.window->form().menuItem("Readall1").hint(),
              "Not available: no door-phone cable is connected. Connect the USB cable (\"VRDK\") to the PC.");

    f.attachVrdk();  // the cable is plugged in while the program runs
    f.window->Timer2Timer();
    EXPECT_EQ(f.window->form().panel("StatusPanel0").caption(), "USB: OK-Ostil");
    // linkCommands may name controls this form lacks; only those present are checked.
    for (const std::string& name : linkCommands())
        if (f.window->form().has(name)) {
            EXPECT_TRUE(f.window->form().find(name)->enabled()) << name;
        }
    EXPECT_EQ(f.window->form().menuItem("Readall1").hint(), "");
    // Status panels 2 to 4 show only their prefixes, and the supervisor timer's interval is 1000.
    EXPECT_EQ(f.window->form().panel("StatusPanel2").caption(), "File: ");
    EXPECT_EQ(f.window->form().panel("StatusPanel3").caption(), "Reset: ");
    EXPECT_EQ(f.window->form().panel("StatusPanel4").caption(), "Local");
    EXPECT_EQ(f.window->supervisorTimer().interval(), 1000);
    // Label5 shows the clock as date, " / ", time. Only its length of 21 characters is compared,
    // so the test does not depend on the clock's value.
    EXPECT_EQ(f.window->form().label("Label5").caption().size(), std::string("17.12.2026 / 09:30:00").size());
}

TEST(Supervisor, ConnectsAtStartUpWhenTheCableIsThere) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    // The cable is attached before Forw, so start-up connects and enables polling without waiting
    // for a tick.
    f.attachVrdk();
    f.window->Forw({});
    EXPECT_TRUE(f.window->link().Connected);
    EXPECT_TRUE(f.window->doorPhone().pollEnabled());
    EXPECT_EQ(f.window->form().panel("StatusPanel0").caption(), "USB: OK-Ostil");
}

// Messages whose text holds `part`.
int messagesWith(const ScriptedUserInterface& ui, const std::string& part) {
    // Matches substrings, so a message that adds a path or a reason around `part` still counts.
    return static_cast<int>(std::count_if(ui.messages.begin(), ui.messages.end(),
                                          [&](const auto& m) { return m.text.find(part) != std::string::npos; }));
}

// Three scenarios, each with a fresh fixture. They check that a Config.ini or log that cannot be
// written is reported the expected number of times and stops neither start-up nor close.
TEST(ProgramFiles, AConfigAndLogThatCannotBeWrittenAreToldAndTheProgramWorksOn) {
    const std::string kConfig = "The program's settings cannot be saved";
    const std::string kLog = "The communication log cannot be written";
    {
        // Config.ini is write-protected and wants the log, whose name is taken by a folder.
        MainWindowFixture f;
        f.write("Config.ini", "[Setup]\r\nLang=English.lng\r\nLOGFILE=1\r\n");
        ::chmod(f.folder.file("Config.ini").c_str(), 0444);
        // A folder under the log's file name makes opening the log fail, and the file inside keeps
        // that folder non-empty.
        std::filesystem::create_directory(f.folder.file("LOG_comm_file.TXT"));
        f.write("LOG_comm_file.TXT/kept", "");
        f.window->Forw({});
        EXPECT_EQ(messagesWith(f.ui, kLog), 1);
        // The first message names the log's path.
        EXPECT_NE(f.ui.messages.at(0).text.find(f.folder.file("LOG_comm_file.TXT")), std::string::npos);
        EXPECT_EQ(f.window->form().menuItem("LogFile1").caption(), "LogFile is disable");
        // Switching it on says so again, and the switch stays off.
        f.window->form().userClick("LogFile1");
        EXPECT_EQ(messagesWith(f.ui, kLog), 2);
        // The checked flag stays off after the failed attempt to switch on.
        EXPECT_FALSE(f.window->form().menuItem("LogFile1").checked());
        // FormClose still returns true. The save failure becomes one message that mentions write
        // protection, and the file keeps its original bytes.
        EXPECT_TRUE(f.window->FormClose());
        EXPECT_EQ(messagesWith(f.ui, kConfig), 1);
        EXPECT_NE(f.ui.messages.back().text.find("write-protected"), std::string::npos) << f.ui.messages.back().text;
        EXPECT_EQ(f.read("Config.ini"), "[Setup]\r\nLang=English.lng\r\nLOGFILE=1\r\n");
    }
    {
        // No Config.ini can be made: told at the start, not again at the close.
        MainWindowFixture f;
        // A folder named Config.ini: start-up reports it once, the close reports nothing more, and
        // no other message appears.
        std::filesystem::create_directory(f.folder.file("Config.ini"));
        f.window->Forw({});
        EXPECT_EQ(messagesWith(f.ui, kConfig), 1);
        EXPECT_EQ(f.window->form().caption(), "OstilSet   V2.06");  // the start went on
        EXPECT_TRUE(f.window->FormClose());
        EXPECT_EQ(messagesWith(f.ui, kConfig), 1);
        EXPECT_EQ(f.ui.messages.size(), 1u);
    }
    {
        // The disk fills while the log runs: the log goes off and says so once, at
        // the next supervisor tick.
        MainWindowFixture f;
        f.window->Forw({});
        // The user switches the log on first, so the later write has an open log to fail on.
        f.window->form().userClick("LogFile1");
        ASSERT_TRUE(f.window->log().LogEnabled());
        {
            // Inside this block, the 500-character line does not fit the 200 the limit allows;
            // leaving the block lifts the limit.
            FileSizeLimit full(200);
            f.window->log().WriteLogLine(std::string(500, 'x'));
        }
        // The failure turns the log off at once and updates the menu, but no message appears yet.
        EXPECT_FALSE(f.window->log().LogEnabled());
        EXPECT_EQ(f.window->form().menuItem("LogFile1").caption(), "LogFile is disable");
        EXPECT_TRUE(f.ui.messages.empty());
        // Two ticks give one message: the report comes at a tick after the failure and is not
        // repeated at the next.
        f.window->Timer2Timer();
        f.window->Timer2Timer();
        EXPECT_EQ(messagesWith(f.ui, kLog), 1);
    }
}

// Closing through key1Click with a Yes answer asks to save, opens Save as, and then starts the
// keypad program from the program folder. The second fixture shows that a language file entry
// pointing outside the folder stops the start.
TEST(Closing, AsksToSaveAndStartsTheKeypadProgramOnlyInsideTheFolder) {
    MainWindowFixture f;
    f.window->Forw({});
    // Save as writes the file the dialog names.
    f.ui.saveChoice = f.folder.file("closing.BVS");
    f.ui.answers = {Answer::Yes};
    f.window->key1Click();  // no window layer: closing runs at once
    ASSERT_EQ(f.ui.questions.size(), 1u);
    EXPECT_EQ(f.ui.questions[0].text, "Want you save the data with the settings?");
    EXPECT_EQ(f.ui.questions[0].caption, "Save file");
    EXPECT_EQ(f.ui.saveDialogs, 1);  // Save as
    EXPECT_TRUE(f.window->proposesFileName());
    // Klavin.exe does not exist: the Linux name without the ending is started.
    ASSERT_EQ(f.started.size(), 1u);
    EXPECT_EQ(f.started[0], f.folder.file("Klavin"));

    MainWindowFixture g;
    // A language file names a program outside the folder.
    g.write("Config.ini", "[Setup]\r\nLang=Test.lng\r\n");
    // The [Menu] key 47 supplies the program name. A relative path that climbs out of the folder
    // is not started.
    g.write("Test.lng", "[Menu]\r\n47=../../bin/sh\r\n");
    g.window->Forw({});
    g.window->key1Click();
    EXPECT_TRUE(g.started.empty());
}

}  // namespace
}  // namespace ostil::mainwindow

namespace ostil {
namespace {

// Installed: the window starts with the shipped data and writes only into the
// user's config folder; the shipped folder is never written.
TEST(MainWindowInstalled, ReadsSharedDataAndWritesConfigIntoTheUsersFolder) {
    // Folders for user data, shipped data and config share one temporary root, and only shared
    // receives the shipped files.
    TempDir root;
    const std::string user = root.file("data/"), shared = root.file("share/"), config = root.file("config/");
    std::filesystem::create_directories(user);
    std::filesystem::create_directories(shared);
    installShippedData(shared);
    // Registers the installed folder list for the user folder. The checks below expect English.lng
    // from shared, settingsFolder at the root path and Config.ini in config.
    registerInstalledFolders(user, {shared, config, root.file("state/"), root.file("bin/"), root.path()});
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    form::ScriptedUserInterface ui;
    {
        // The callback passed last returns true for any name it gets.
        mainwindow::MainWindow w({clock, bus, ui, user, [](const std::string&) { return true; }});
        w.Forw({});
        EXPECT_EQ(w.languageFile(), shared + "English.lng");
        EXPECT_EQ(w.languageMenuPaths()[0], shared + "English.lng");
        EXPECT_EQ(w.settingsFolder(), root.path());
    }
    // The window was destroyed at the closing brace. Config.ini exists only in config, not in the
    // user folder or the shipped one.
    EXPECT_TRUE(std::filesystem::exists(config + "Config.ini"));
    EXPECT_FALSE(std::filesystem::exists(user + "Config.ini"));
    EXPECT_FALSE(std::filesystem::exists(shared + "Config.ini"));
    // Removes the registration so later tests in the process see no installed folders.
    forgetInstalledFolders(user);
}

}  // namespace
}  // namespace ostil
