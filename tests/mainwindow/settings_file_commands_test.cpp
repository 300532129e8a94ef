/*
 * Tests the main window's File commands (Open, Save, Save as, New), loading a file named on the
 * command line, and the save prompt on closing, all against real files in a temporary folder.
 * DialogScript records every open and save dialog request. It answers the open dialog from
 * openChoice and each save dialog from a queue, where an empty queue or nullopt means cancel.
 * Window builds a MainWindow over a virtual clock, a simulated bus and that interface, in a folder
 * with the shipped data installed. settingsImage writes a file from a second window whose Edit1
 * text identifies it, so a load shows in Edit1. Damaged or short files must be refused whole and
 * must leave the form and file name unchanged.
 */
#include "document/settings_file_commands.h"

#include "files/settings_file.h"
#include "params/parameter_catalogue.h"
#include "mainwindow/main_window.h"
#include "sim/simulated_bus.h"
#include "support/installation.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <deque>
#include <fstream>
#include <memory>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

// Scripted answers with one save-dialog answer per showing (nullopt = cancel).
class DialogScript : public ScriptedUserInterface {
public:
    // The title, filter, and start folder or proposed name each dialog was shown with.
    struct Dialog {
        std::string title, filter, start;
    };
    // Records every showing and returns openChoice each time, so a choice stays in effect until
    // the test changes it.
    std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                const std::string& folder) override {
        opened.push_back({title, filter, folder});
        return openChoice;
    }
    // Takes one queued answer per showing; once the queue is empty, each further showing is
    // cancelled.
    std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                const std::string& proposed) override {
        saved.push_back({title, filter, proposed});
        if (saveChoices.empty()) return std::nullopt;
        auto choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
    std::deque<std::optional<std::string>> saveChoices;
    std::vector<Dialog> opened, saved;
};

struct Window {
    TempDir folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    DialogScript ui;
    std::unique_ptr<MainWindow> w;

    Window() {
        // An installation has its language file and templates; without them start-up reports the loss.
        installShippedData(folder.path());
        // The last service is a callback that answers true for every string it is given.
        w = std::make_unique<MainWindow>(MainWindowServices{clock, bus, ui, folder.path(), [](const std::string&) { return true; }});
    }
    form::Form& form() { return w->form(); }
    std::string path(const std::string& name) const { return folder.file(name); }
    // Binary mode keeps the bytes exact, which matters because settings files are compared byte
    // for byte.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(path(name), std::ios::binary) << bytes; }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The status panel shows "File: " followed by the base name of the current settings file.
    std::string fileCaption() { return form().panel("StatusPanel2").caption(); }
};

// A settings file whose password field says which one it is.
std::string settingsImage(const std::string& password) {
    // Uses a separate Window with its own folder, so making the image does not touch the window
    // under test. The checked CheckBox14 lets a load also show in a check box.
    Window other;
    other.form().edit("Edit1").setText(password);
    other.form().checkBox("CheckBox14").setChecked(true);
    return files::encodeSettingsFile(other.form());
}

// The cases: cancel gives "File not selected"; the short absolute name "/x.bvs" is refused with
// the same message, yet its name is kept and shown; a .txt name gives "File not for OstilSet";
// "set.bvs" loads even though its extension is lower case.
TEST(OpenCommand, RefusesShortAndForeignNamesAndLoadsBvsOfAnyCase) {
    struct Case {
        std::optional<std::string> choice;  // relative to the folder, except the short one
        std::string message;
        std::string keptName;
        bool loads;
    };
    const Case cases[] = {
        {std::nullopt, "File not selected", "", false},
        {"/x.bvs", "File not selected", "/x.bvs", false},
        {"set.txt", "File not for OstilSet", "", false},
        {"set.bvs", "", "set.bvs", true},
    };
    for (const Case& c : cases) {
        Window f;
        f.w->Forw({});
        f.write("set.bvs", settingsImage("4321"));
        f.write("set.txt", settingsImage("4321"));
        // Names that start with '/' are used as they are; all others are joined to the test
        // folder.
        auto full = [&](const std::string& n) { return n.front() == '/' ? n : f.path(n); };
        if (c.choice) f.ui.openChoice = full(*c.choice);
        f.form().userClick("Open1");

        ASSERT_EQ(f.ui.opened.size(), 1u);
        EXPECT_EQ(f.ui.opened[0].title, "Open file with DoorPhone settings");
        EXPECT_EQ(f.ui.opened[0].filter, " OstilSet - DoorPhone |*.BVS|     *.*|*.*");
        EXPECT_EQ(f.ui.opened[0].start, f.folder.path());
        if (c.message.empty()) EXPECT_TRUE(f.ui.messages.empty());
        else {
            ASSERT_EQ(f.ui.messages.size(), 1u);
            EXPECT_EQ(f.ui.messages[0].text, c.message);
        }
        EXPECT_EQ(f.w->settingsFileName(), c.keptName.empty() ? "" : full(c.keptName));
        EXPECT_EQ(f.form().edit("Edit1").text() == "4321", c.loads);
        EXPECT_EQ(f.fileCaption(), c.loads ? "File: set.bvs" : c.keptName == "/x.bvs" ? "File: x.bvs" : "File: ");
    }
}

// A name whose extension is not BVS, in any letter case, gets ".BVS" appended: "door.v2" becomes
// "door.v2.BVS" and "door" becomes "door.BVS", while "door.bvs" is kept. Open must then accept the
// saved name without a message.
TEST(SaveAsCommand, SavesUnderANameItsOpenAccepts) {
    const std::pair<std::string, std::string> cases[] = {
        {"door.v2", "door.v2.BVS"}, {"door.txt", "door.txt.BVS"}, {"door.bvs", "door.bvs"}, {"door", "door.BVS"}};
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed);
        Window f;
        f.w->Forw({});
        f.ui.saveChoices = {f.path(typed)};
        f.form().userClick("Saveas1");
        EXPECT_EQ(f.w->settingsFileName(), f.path(saved));
        f.ui.openChoice = f.path(saved);
        f.form().userClick("Open1");
        EXPECT_TRUE(f.ui.messages.empty());
        EXPECT_EQ(f.w->settingsFileName(), f.path(saved));
    }
}

TEST(SaveAsCommand, AsksBeforeReplacingAndOffersTheDialogAgain) {
    struct Case {
        std::vector<std::optional<std::string>> choices;
        std::vector<Answer> answers;
        int questions;
        std::string current;     // SettingsFileName afterwards
        bool oldReplaced;
        bool newWritten;
    };
    const Case cases[] = {
        {{"old.BVS"}, {Answer::Yes}, 1, "old.BVS", true, false},
        {{"old.BVS", "new"}, {Answer::No}, 1, "new.BVS", false, true},  // No, then a name without extension
        {{"old.BVS", std::nullopt}, {Answer::No}, 1, "", false, false},   // No, then cancel
        {{"new.BVS"}, {}, 0, "new.BVS", false, true},
        {{std::nullopt}, {}, 0, "", false, false},
    };
    for (const Case& c : cases) {
        Window f;
        f.w->Forw({});
        f.write("old.BVS", "keep");
        f.form().edit("Edit1").setText("9876");
        // A nullopt in the case list stands for cancelling that showing of the save dialog.
        for (const auto& choice : c.choices) f.ui.saveChoices.push_back(choice ? std::optional(f.path(*choice)) : std::nullopt);
        f.ui.answers = c.answers;
        f.form().userClick("Saveas1");

        ASSERT_EQ(f.ui.saved.size(), c.choices.size());
        EXPECT_EQ(f.ui.saved[0].title, "Save file with OstilSet settings");
        EXPECT_EQ(f.ui.saved[0].filter, " OstilSet - DoorPhone |*.BVS");
        EXPECT_EQ(f.ui.saved[0].start, f.folder.path());  // nothing proposed: the program folder
        if (c.choices.size() > 1) {
            // After No to replacing, the dialog is shown again, proposing the name just refused.
            EXPECT_EQ(f.ui.saved[1].start, f.path("old.BVS"));
        }
        ASSERT_EQ(static_cast<int>(f.ui.questions.size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(f.ui.questions[0].text, "Replace file ?");
            EXPECT_EQ(f.ui.questions[0].caption, "File is exists");
        }
        EXPECT_EQ(f.w->settingsFileName(), c.current.empty() ? "" : f.path(c.current));
        // The old file's "keep" content changes only when replacing was answered Yes.
        EXPECT_EQ(f.read("old.BVS") != "keep", c.oldReplaced);
        EXPECT_EQ(f.read("new.BVS") == files::encodeSettingsFile(f.form()), c.newWritten);
        EXPECT_EQ(f.fileCaption(), "File: " + c.current);
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

// With a current file name set, Save writes at once and shows no dialog. With the log switched on,
// each write and read leaves a line naming the file.
TEST(SaveCommand, WritesTheCurrentFileAtOnceOrAsksForAName) {
    Window f;
    f.w->Forw({});
    f.w->LogFile1Click();  // log on
    f.w->setSettingsFileName(f.path("current.BVS"));
    f.form().edit("Edit1").setText("1111");
    f.form().userClick("Save1");
    EXPECT_TRUE(f.ui.saved.empty());
    EXPECT_EQ(f.read("current.BVS"), files::encodeSettingsFile(f.form()));

    f.form().edit("Edit1").setText("2222");
    // openChoice is unset here, so Open is cancelled, which clears the current name; the next Save
    // must show the dialog, and that showing is cancelled because the save queue is empty.
    f.form().userClick("Open1");  // cancelled: the name is gone
    f.form().userClick("Save1");
    EXPECT_EQ(f.ui.saved.size(), 1u);

    f.ui.openChoice = f.path("current.BVS");
    f.form().userClick("Open1");
    EXPECT_EQ(f.form().edit("Edit1").text(), "1111");
    // The communication log goes to LOG_comm_file.TXT, with lines ending in CRLF.
    const std::string log = f.read("LOG_comm_file.TXT");
    EXPECT_NE(log.find("\r\nWrite file: " + f.path("current.BVS") + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\nRead file: " + f.path("current.BVS") + "\r\n"), std::string::npos) << log;
}

TEST(SaveCommand, FailureIsShownAndKeepsTheName) {
    Window f;
    f.w->Forw({});
    // The folder "missing" does not exist, so the write fails.
    f.w->setSettingsFileName(f.path("missing/folder.BVS"));
    f.form().userClick("Save1");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(f.ui.messages[0].text.find(f.path("missing/folder.BVS")), std::string::npos);
    EXPECT_EQ(f.w->settingsFileName(), f.path("missing/folder.BVS"));
}

TEST(SaveCommand, AWriteProtectedFileIsRefusedAndKeptAsItWas) {
    Window f;
    f.w->Forw({});
    f.write("protected.BVS", settingsImage("1111"));
    ::chmod(f.path("protected.BVS").c_str(), 0444);
    f.w->setSettingsFileName(f.path("protected.BVS"));
    f.form().userClick("Save1");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("write-protected"), std::string::npos) << f.ui.messages[0].text;
    EXPECT_EQ(f.read("protected.BVS"), settingsImage("1111"));
}

TEST(OpenCommand, APipeOrADeviceIsRefusedAtOnceAndTheWindowStaysAsItWas) {
    Window f;
    f.w->Forw({});
    // Nobody writes to the pipe: opening it plainly would wait for ever.
    ASSERT_EQ(::mkfifo(f.path("pipe.BVS").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", f.path("zero.BVS"));
    for (const char* name : {"pipe.BVS", "zero.BVS"}) {
        SCOPED_TRACE(name);
        f.ui.messages.clear();
        f.ui.openChoice = f.path(name);
        f.form().userClick("Open1");
        ASSERT_EQ(f.ui.messages.size(), 1u);
        // rfind at position 0 checks that the message starts with this text.
        EXPECT_EQ(f.ui.messages[0].text.rfind("Not an ordinary file (a folder, a device or a pipe)", 0), 0u)
            << f.ui.messages[0].text;
        EXPECT_EQ(f.w->settingsFileName(), "");
    }
}

// Changing Edit92 away from its default shows whether New restored the model's defaults; the
// current file name must survive New.
TEST(NewCommand, AppliesTheModelDefaultsAndKeepsTheFile) {
    Window f;
    f.w->Forw({});
    // A number the model's defaults do not hold goes back to its default.
    const std::string byDefault = f.form().edit("Edit92").text();
    f.form().edit("Edit92").setText(byDefault + "1234");
    f.w->setSettingsFileName(f.path("kept.BVS"));
    f.form().userClick("New1");
    EXPECT_EQ(f.form().edit("Edit92").text(), byDefault);
    EXPECT_EQ(f.w->settingsFileName(), f.path("kept.BVS"));
}

TEST(CommandLine, LoadsTheNamedFileAndReportsAShortOne) {
    Window f;
    f.write("start.bvs", settingsImage("5555"));
    // A path passed to Forw loads that file at start-up.
    f.w->Forw({f.path("start.bvs")});
    EXPECT_EQ(f.form().edit("Edit1").text(), "5555");
    EXPECT_TRUE(f.form().checkBox("CheckBox14").checked());
    EXPECT_EQ(f.w->settingsFileName(), f.path("start.bvs"));
    EXPECT_EQ(f.fileCaption(), "File: start.bvs");
    EXPECT_TRUE(f.ui.messages.empty());

    Window g;
    // Records are 50 bytes each, so 300*50 bytes holds records 1 to 300; reading record 301, whose
    // key is M171, runs past the end.
    g.write("short.BVS", settingsImage("6666").substr(0, 300 * 50));
    g.w->Forw({g.path("short.BVS")});
    EXPECT_NE(g.form().edit("Edit1").text(), "6666");  // refused whole
    EXPECT_EQ(g.w->settingsFileName(), "");
    ASSERT_EQ(g.ui.messages.size(), 1u);
    EXPECT_EQ(g.ui.messages[0].text, "Read beyond end of file\n" + g.path("short.BVS") +
                                         ", record 301 (M171)\nThe file was not loaded; the settings are as they were.");
    EXPECT_EQ(g.ui.messages[0].icon, MessageIcon::Error);
}

// Each case shows the message for one kind of damage with the path in place of %; the last case is
// not damage at all and must load normally.
TEST(OpenCommand, ADamagedFileIsRefusedWholeAndTheWindowStaysAsItWas) {
    const std::string good = settingsImage("6666");
    // Record i (0-based) replaced by one with this value.
    auto withRecord = [&](const std::string& key, const std::string& value) {
        const auto& order = params::settingsFileOrder();
        // The key's position in settingsFileOrder gives its 0-based record index i; bytes i*50 up
        // to (i+1)*50 are replaced with a newly encoded record.
        const size_t i = static_cast<size_t>(std::find(order.begin(), order.end(), key) - order.begin());
        return good.substr(0, i * 50) + files::encodeSettingsRecord(key, value) + good.substr((i + 1) * 50);
    };
    const struct {
        std::string bytes;
        std::string detail;
    } cases[] = {
        {good.substr(0, 327 * 50), "Read beyond end of file\n%, record 328 (M198)"},
        {good.substr(0, 331 * 50 + 7), "Read beyond end of file\n%, record 332 (Kr2t)"},
        {withRecord("Mdho", "<a href=x>1</a>"), "'<a href=x>1</a>' is not a valid integer value\n%, record 66 (Mdho)"},
        {withRecord("MutA", "x"), ""},  // a check box takes anything: not damaged
    };
    for (const auto& c : cases) {
        Window f;
        f.w->Forw({});
        f.form().edit("Edit1").setText("1234");
        f.w->setSettingsFileName(f.path("kept.BVS"));
        f.write("damaged.BVS", c.bytes);
        f.ui.openChoice = f.path("damaged.BVS");
        // A snapshot of the whole form, so a refused load can be checked to have changed nothing.
        const auto before = files::encodeSettingsFile(f.form());
        f.form().userClick("Open1");
        if (c.detail.empty()) {
            EXPECT_TRUE(f.ui.messages.empty());
            EXPECT_EQ(f.form().edit("Edit1").text(), "6666");
            continue;
        }
        std::string detail = c.detail;
        detail.replace(detail.find('%'), 1, f.path("damaged.BVS"));
        ASSERT_EQ(f.ui.messages.size(), 1u) << detail;
        EXPECT_EQ(f.ui.messages[0].text, detail + "\nThe file was not loaded; the settings are as they were.");
        EXPECT_EQ(files::encodeSettingsFile(f.form()), before) << detail;
        EXPECT_EQ(f.w->settingsFileName(), f.path("kept.BVS"));
        EXPECT_EQ(f.fileCaption(), "File: kept.BVS");
    }
}

// The two Yes answers go to "save?" and then to "replace?". The save dialog proposes the current
// file, which is then overwritten with the form's settings.
TEST(Closing, SaveAsProposesTheCurrentFile) {
    Window f;
    f.w->Forw({});
    f.w->setSettingsFileName(f.path("current.BVS"));
    f.write("current.BVS", "old");
    f.ui.saveChoices = {f.path("current.BVS")};
    f.ui.answers = {Answer::Yes, Answer::Yes};  // save? replace?
    f.w->FormClose();
    ASSERT_EQ(f.ui.saved.size(), 1u);
    EXPECT_EQ(f.ui.saved[0].start, f.path("current.BVS"));
    EXPECT_EQ(f.read("current.BVS"), files::encodeSettingsFile(f.form()));
}

// Closing is refused while no file has been written: first the save dialog is cancelled, then the
// save goes to a folder that does not exist. The config file is not recreated while closing is
// refused. Once a save succeeds, FormClose returns true.
TEST(Closing, YesWithoutAWrittenFileKeepsTheWindowOpen) {
    Window f;
    f.w->Forw({});
    std::filesystem::remove(f.w->configPath());
    f.form().edit("Edit92").setText("0601234567");
    // Yes, then the save dialog cancelled; Yes, then a folder that does not exist.
    f.ui.answers = {Answer::Yes, Answer::Yes};
    f.ui.saveChoices = {std::nullopt, f.path("gone/settings.BVS")};
    EXPECT_FALSE(f.w->FormClose());
    EXPECT_FALSE(f.w->FormClose());
    EXPECT_FALSE(std::filesystem::exists(f.w->configPath()));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("could not be written"), std::string::npos) << f.ui.messages[0].text;
    // Saved, it closes.
    f.ui.answers = {Answer::Yes};
    f.ui.saveChoices = {f.path("settings.BVS")};
    EXPECT_TRUE(f.w->FormClose());
    EXPECT_NE(f.read("settings.BVS").find("0601234567"), std::string::npos);
}

}  // namespace
}  // namespace ostil::mainwindow
