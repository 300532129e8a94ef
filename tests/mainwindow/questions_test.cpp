// Every question of the main window: its caption, icon and default button, and
// the close question's Cancel.
#include "mainwindow/main_window.h"
#include "document/program_config.h"
#include "document/schedule.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

TEST(Questions, EachHasTheDefaultButtonAndIconOfItsCommand) {
    struct Case {
        const char* caption;
        std::function<void(MainWindowFixture&)> ask;
        Answer defaultButton;
        MessageIcon icon;
    };
    const Case cases[] = {
        {"File is exists",
         [](MainWindowFixture& f) {
             f.write("old.BVS", "keep");
             f.ui.saveChoice = f.folder.file("old.BVS");
             f.ui.answers = {Answer::Yes};  // No would bring the (scripted) dialog back forever
             f.window->form().userClick("Saveas1");
         },
         Answer::No, MessageIcon::None},
        {"Save file", [](MainWindowFixture& f) { f.window->FormClose(); }, Answer::Yes, MessageIcon::None},
        // Questions whose Yes overwrites or deletes default to No.
        {"Atention!!!", [](MainWindowFixture& f) { f.window->Writeparameters1Click(); }, Answer::No,
         MessageIcon::None},
        {"Replace?",
         [](MainWindowFixture& f) {
             ScheduleRowLabelContextPopup(*f.window, scheduleRowLabel(1));
             f.window->form().userClick("Copy1");
             f.window->form().userClick("Paste1");
         },
         Answer::No, MessageIcon::Question},
        {"Delete time setting", [](MainWindowFixture& f) { f.window->form().userClick("Deleteall1"); }, Answer::No,
         MessageIcon::Question},
        // Unsaved changes before New and Open: Save, Discard or Cancel.
        {"Save file",
         [](MainWindowFixture& f) {
             f.window->form().userEdited("Edit2", "12");
             f.ui.answers = {Answer::Cancel};
             f.window->form().userClick("New1");
         },
         Answer::Yes, MessageIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        MainWindowFixture f;
        f.startWithModel(MainWindowFixture::kVrdkModel);
        f.attachVrdk();
        f.recreate();
        f.window->Forw({});
        c.ask(f);
        ASSERT_EQ(f.ui.questions.size(), 1u);
        EXPECT_EQ(f.ui.questions[0].caption, c.caption);
        EXPECT_EQ(f.ui.questions[0].defaultButton, c.defaultButton);
        EXPECT_EQ(f.ui.questions[0].icon, c.icon);
    }
}

TEST(Questions, CancelAtTheCloseQuestionKeepsTheWindowAsItWas) {
    MainWindowFixture f;
    f.window->Forw({});
    std::filesystem::remove(f.window->configPath());
    f.ui.answers = {Answer::Cancel};
    f.window->key1Click();  // close and start the keypad program
    EXPECT_EQ(f.ui.saveDialogs, 0);  // no Save as
    EXPECT_TRUE(f.started.empty());
    EXPECT_FALSE(std::filesystem::exists(f.window->configPath()));
    EXPECT_FALSE(f.window->startsKeypadOnClose());

    // No closes without saving.
    f.ui.answers = {Answer::No};
    EXPECT_TRUE(f.window->FormClose());
    EXPECT_EQ(f.ui.saveDialogs, 0);
    EXPECT_TRUE(std::filesystem::exists(f.window->configPath()));
}

}  // namespace
}  // namespace ostil::mainwindow
