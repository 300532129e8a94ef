// OstilSet's unsaved changes: New and Open ask before they throw edits away; a
// Save as that writes nothing keeps the values.
#include "mainwindow/main_window.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

TEST(UnsavedChanges, NewAndOpenAskBeforeEditsGo) {
    struct Case {
        const char* command;
        std::vector<Answer> answers;
        bool keepsEdit;
    };
    const Case cases[] = {
        {"New1", {Answer::Cancel}, true},
        {"New1", {Answer::No}, false},
        {"New1", {Answer::Yes}, true},  // Save as cancelled: nothing is lost
        {"Open1", {Answer::Cancel}, true},
        {"Open1", {Answer::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(static_cast<int>(c.answers[0])));
        MainWindowFixture f;
        f.window->Forw({});
        f.window->form().userEdited("Edit2", "12");
        ASSERT_TRUE(f.window->modified());
        f.ui.answers = c.answers;
        f.window->form().userClick(c.command);
        ASSERT_EQ(f.ui.questions.size(), 1u);
        EXPECT_EQ(f.ui.questions[0].caption, "Save file");
        EXPECT_EQ(f.ui.openDialogs, 0);
        EXPECT_EQ(f.window->form().edit("Edit2").text() == "12", c.keepsEdit);
        EXPECT_EQ(f.window->modified(), c.keepsEdit);
    }
}

TEST(UnsavedChanges, SavedOrUntouchedWorkIsNotAskedAbout) {
    MainWindowFixture f;
    f.window->Forw({});
    f.window->form().userClick("New1");
    EXPECT_TRUE(f.ui.questions.empty());
    f.window->form().userEdited("Edit2", "12");
    // Yes saves first (the dialog proposes the current file), then Open goes on.
    f.ui.answers = {Answer::Yes};
    f.ui.saveChoice = f.folder.file("door.BVS");
    f.window->form().userClick("Open1");
    EXPECT_TRUE(std::filesystem::exists(f.folder.file("door.BVS")));
    EXPECT_EQ(f.ui.openDialogs, 1);
}

}  // namespace
}  // namespace ostil::mainwindow
