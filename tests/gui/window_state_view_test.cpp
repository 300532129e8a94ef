// What the window shows of its state: the file and unsaved changes in the title,
// the checked language and log switch, the standard shortcuts, and Qt's own texts
// in the chosen language.
#include "gui/main_window_view.h"

#include "link/cable_kinds.h"
#include "document/main_window_form.h"
#include "sim/simulated_door_phone.h"
#include "support/main_window_fixture.h"
#include "support/window_timers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostil::gui {
namespace {

struct StateFixture : MainWindowFixture {
    std::shared_ptr<sim::SimulatedDoorPhone> phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, clock);
    std::unique_ptr<MainWindowView> view;
    std::unique_ptr<WindowTimers> timers;
    StateFixture() {
        copyData("Cesky.lng");
        startWithModel(kVrdkModel);
        bus.attach(phone);
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
        timers = std::make_unique<WindowTimers>(clock, *window);
        timers->runFor(3100);
    }
    QAction* action(const char* name) { return view->findChild<QAction*>(name); }
    bool idle() { return !window->doorPhone().inTransferMode() && !window->doorPhone().readAllPending(); }
    void chooseLanguage(const std::string& caption) {
        for (const std::string& entry : document::languageMenuEntries())
            if (window->form().menuItem(entry).caption() == caption) action(entry.c_str())->trigger();
    }
};

TEST(WindowState, TitleShowsTheFileAndUnsavedChanges) {
    StateFixture f;
    EXPECT_FALSE(f.view->isWindowModified());
    EXPECT_TRUE(f.view->windowTitle().startsWith("OstilSet")) << f.view->windowTitle().toStdString();

    // A user edit.
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
    f.window->TreeView1Change(1);
    auto* password = qobject_cast<QLineEdit*>(f.view->binder().widget("Edit1"));
    password->setFocus();
    password->selectAll();
    QTest::keyClicks(password, "1234");
    EXPECT_TRUE(f.view->isWindowModified());

    // Saved: the file's name in the title, nothing unsaved.
    f.ui.saveChoice = f.folder.file("site.BVS");
    f.action("Saveas1")->trigger();
    EXPECT_TRUE(f.view->windowTitle().startsWith("site.BVS[*] - OstilSet")) << f.view->windowTitle().toStdString();
    EXPECT_FALSE(f.view->isWindowModified());

    // Read from the door phone: the window now differs from the file.
    f.ui.defaultAnswer = mainwindow::Answer::Yes;
    f.action("Readall1")->trigger();
    ASSERT_TRUE(f.timers->runUntil([&] { return f.idle(); }, 120'000));
    EXPECT_TRUE(f.view->isWindowModified());
    // The status bar says the whole Read all is done, and how long it took.
    auto* note = f.view->findChild<QLabel*>("TransferNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().startsWith("Read all: OK (")) << note->text().toStdString();
    // Whole, figure and all, in the window at its opening size.
    EXPECT_EQ(f.view->width(), document::kMinWidth);
    EXPECT_TRUE(note->isVisible());
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->contentsRect().width());

    // New: a fresh set, nothing to save.
    f.action("New1")->trigger();
    EXPECT_FALSE(f.view->isWindowModified());
}

TEST(WindowState, MenusCheckTheLanguageAndLogAndFollowALanguageChange) {
    StateFixture f;
    QAction* log = f.action("LogFile1");
    EXPECT_TRUE(log->isCheckable());
    EXPECT_FALSE(log->isChecked());
    log->trigger();
    EXPECT_TRUE(log->isChecked());
    // The menu gives the entry an Alt letter of its own.
    EXPECT_EQ(log->text().remove('&'), "LogFile is enable");

    EXPECT_TRUE(f.action("a11")->isChecked() || f.action("a21")->isChecked());
    f.chooseLanguage("Cesky");
    QAction* czech = nullptr;
    for (const std::string& entry : document::languageMenuEntries())
        if (f.window->form().menuItem(entry).caption() == "Cesky") czech = f.action(entry.c_str());
    ASSERT_NE(czech, nullptr);
    EXPECT_TRUE(czech->isChecked());
    // Composed texts follow the language too.
    EXPECT_NE(log->text().remove('&'), "LogFile is enable");
    EXPECT_EQ(log->text().remove('&').toStdString(), f.window->language().table().text("Menu", 45));
    // Qt's own buttons speak Czech.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("&Ano"));
    f.chooseLanguage("English");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");

    // A log that cannot be written: the switch says so and stays off, its check too.
    log->trigger();
    ASSERT_FALSE(log->isChecked());
    std::filesystem::remove(f.folder.file("LOG_comm_file.TXT"));
    std::filesystem::create_directories(f.folder.file("LOG_comm_file.TXT/taken"));
    f.ui.messages.clear();
    log->trigger();
    EXPECT_FALSE(log->isChecked());
    EXPECT_EQ(log->text().remove('&'), "LogFile is disable");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text.rfind("The communication log cannot be written", 0), 0u);
}

TEST(WindowState, StandardShortcutsAndAHelpEntry) {
    StateFixture f;
    const std::pair<const char*, const char*> shortcuts[] = {
        {"New1", "Ctrl+N"}, {"Open1", "Ctrl+O"}, {"Save1", "Ctrl+S"}, {"Saveas1", "Ctrl+Shift+S"},
        {"Print1", "Ctrl+P"}, {"Exit1", "Ctrl+Q"}, {"Help5", "F1"},
    };
    for (const auto& [name, keys] : shortcuts) EXPECT_EQ(f.action(name)->shortcut(), QKeySequence(keys)) << name;
    std::string shown;
    // The window layer's part is the test's from here.
    f.display.attach(*f.window);
    f.display.onShowModal = [&](const std::string& form) { shown = form; };
    f.action("Help5")->trigger();
    EXPECT_EQ(shown, "TForm3");
    // Mnemonics come from the captions' "&".
    f.window->form().menuItem("File1").setCaption("&File");
    EXPECT_EQ(f.view->menuBar()->actions().at(0)->text(), "&File");
}

}  // namespace
}  // namespace ostil::gui
