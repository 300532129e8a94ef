// A settings file handed to the running window by a second start: the unsaved
// changes are asked about first, then it opens as Open opens a chosen file.
#include "mainwindow/handed_file.h"

#include "files/settings_file.h"
#include "mainwindow/main_window.h"
#include "sim/simulated_bus.h"
#include "support/installation.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

// A started main window in its own temporary folder holding the shipped data, with a virtual
// clock, a simulated bus and a scripted user interface whose answers and chosen files each test
// sets.
struct Window {
    TempDir folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    form::ScriptedUserInterface ui;
    std::unique_ptr<MainWindow> w;

    Window() {
        installShippedData(folder.path());
        w = std::make_unique<MainWindow>(MainWindowServices{clock, bus, ui, folder.path(), [](const std::string&) { return true; }});
        w->Forw({});
    }
    std::string password() { return w->form().edit("Edit1").text(); }
};

// Writes a settings file from a separate window whose only change is the password in Edit1. The
// password then shows which file's values the receiving window holds.
std::string writeSettings(const std::string& path, const std::string& password) {
    Window other;
    other.w->form().edit("Edit1").setText(password);
    std::ofstream(path, std::ios::binary) << files::encodeSettingsFile(other.w->form());
    return path;
}

TEST(HandedSettingsFile, AsksAboutUnsavedChangesThenOpensAsOpenDoes) {
    struct Case {
        const char* what;
        bool modified;
        std::vector<Answer> answers;
        std::optional<std::string> saveAs;  // relative to the folder
        bool asked, loads, saved;
    };
    // Cancel stops everything, and No opens the file without saving. Yes opens it only when the
    // save dialog returns a file, so a Yes with no save choice leaves the window as it was.
    const Case cases[] = {
        {"nothing to lose", false, {}, std::nullopt, false, true, false},
        {"changes, Cancel", true, {Answer::Cancel}, std::nullopt, true, false, false},
        {"changes, No", true, {Answer::No}, std::nullopt, true, true, false},
        {"changes, Yes, save dialog cancelled", true, {Answer::Yes}, std::nullopt, true, false, false},
        {"changes, Yes, saved", true, {Answer::Yes}, std::string("mine.BVS"), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window f;
        const std::string handed = writeSettings(f.folder.file("handed.BVS"), "4321");
        f.w->form().edit("Edit1").setText("1111");
        f.w->setModified(c.modified);
        f.ui.answers = c.answers;
        // Without a saveChoice the scripted save dialog returns nothing, which the window treats
        // as a cancelled dialog.
        if (c.saveAs) f.ui.saveChoice = f.folder.file(*c.saveAs);

        EXPECT_EQ(openHandedSettingsFile(*f.w, handed), c.loads);
        ASSERT_EQ(f.ui.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(f.ui.questions[0].text, "Want you save the data with the settings?");
            EXPECT_EQ(f.ui.questions[0].defaultButton, Answer::Yes);
        }
        EXPECT_EQ(f.password(), c.loads ? "4321" : "1111");
        // The window takes the handed path as its settings file name only when it loads the file.
        EXPECT_EQ(f.w->settingsFileName() == handed, c.loads);
        EXPECT_EQ(std::filesystem::exists(f.folder.file("mine.BVS")), c.saved);
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

// The content is a valid settings file and only the .txt name differs. That alone gets it refused
// with the same message that Open gives.
TEST(HandedSettingsFile, AFileOfAnotherKindIsRefusedAsOpenRefusesIt) {
    Window f;
    const std::string handed = writeSettings(f.folder.file("handed.txt"), "4321");
    f.w->form().edit("Edit1").setText("1111");
    EXPECT_FALSE(openHandedSettingsFile(*f.w, handed));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "File not for OstilSet");
    EXPECT_EQ(f.password(), "1111");
}

}  // namespace
}  // namespace ostil::mainwindow
