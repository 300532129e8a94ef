// The window during a transfer, started as OstilSet starts it: Esc presses the Cancel
// button beside the progress, the status bar says what was read; a grey link
// command says why it is grey.
#include "gui/main_window_view.h"

#include "link/cable_kinds.h"
#include "sim/simulated_door_phone.h"
#include "support/main_window_fixture.h"
#include "support/window_timers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

using doorphone::PendingCommand;

// A window on the VRDK model with a simulated door phone, started from a Config.ini that selects
// the language and the model. The phone is attached to the bus only when plugged is true, so a
// test can attach it later.
struct TransferViewFixture : MainWindowFixture {
    std::shared_ptr<sim::SimulatedDoorPhone> phone =
        std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, sim::DeviceDateTime{2026, 5, 14, 9, 30, 0, 4});
    std::unique_ptr<MainWindowView> view;
    std::unique_ptr<WindowTimers> timers;

    explicit TransferViewFixture(const std::string& language, bool plugged = true) {
        copyData(language);
        write("Config.ini", "[Setup]\r\nLang=" + language + "\r\nCommunicator=" + std::to_string(kVrdkModel) + "\r\n");
        if (plugged) bus.attach(phone);
        view = std::make_unique<MainWindowView>(*window);
        view->show();
        view->startUp({});
        timers = std::make_unique<WindowTimers>(clock, *window);
        ui.defaultAnswer = form::Answer::Yes;
        // Running the window's timers for 3100 ms of simulated time first puts their start-up
        // results, such as the cable state in StatusPanel0, in place before a test looks.
        timers->runFor(3100);
    }
    // Both transfer mode and a half-read number must clear before a cancelled transfer counts as
    // stopped.
    bool idle() {
        return !window->doorPhone().inTransferMode() && !window->doorPhone().numberHalfPending();
    }
    QPushButton* cancel() { return view->findChild<QPushButton*>("CancelTransfer"); }
    QString note() { return view->findChild<QLabel*>("TransferNote")->text(); }
};

TEST(TransferView, EscStopsReadAllAndTheStatusBarSaysWhatWasReadInCzech) {
    TransferViewFixture f("Cesky.lng");
    ASSERT_FALSE(f.cancel()->isVisible());
    f.view->findChild<QAction*>("Readall1")->trigger();
    // Waiting until number 11 is being read makes the cancel land mid-transfer, which is why the
    // note below reports 11 of 198.
    ASSERT_TRUE(f.timers->runUntil(
        [&] {
            return f.window->doorPhone().pendingCommand() == PendingCommand::NumberRead &&
                   f.window->doorPhone().numberIndex() >= 11;
        },
        60'000));
    ASSERT_TRUE(f.cancel()->isVisible());
    EXPECT_EQ(f.cancel()->text(), QString::fromUtf8("Zrušit"));
    EXPECT_EQ(f.cancel()->toolTip(), QString::fromUtf8("Zastavit přenos (Esc)"));

    // Esc reaches the window's shortcut only while the window is active, so the test waits for
    // that before pressing the key.
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
    QTest::keyClick(f.view.get(), Qt::Key_Escape);
    // Cancelling takes effect through the timers, so they run until the phone is idle, for at most
    // 10 s.
    ASSERT_TRUE(f.timers->runUntil([&] { return f.idle(); }, 10'000));
    EXPECT_FALSE(f.cancel()->isVisible());
    EXPECT_TRUE(f.note().startsWith(QString::fromUtf8("Načíst vše: zrušeno (")));
    EXPECT_TRUE(f.note().endsWith(QString::fromUtf8(" s) - parametry načteny, načteno telefonních čísel: 11 z 198")))
        << f.note().toStdString();
    // Esc ends the transfer without any message box; the outcome shows only in the note.
    EXPECT_TRUE(f.ui.messages.empty());
    // Esc with no transfer running does nothing.
    QTest::keyClick(f.view.get(), Qt::Key_Escape);
    f.timers->runFor(1500);
    EXPECT_FALSE(f.window->doorPhone().inTransferMode());
}

TEST(TransferView, WithoutTheCableTheStatusBarAndTheGreyCommandsSaySo) {
    TransferViewFixture f("English.lng", false);
    EXPECT_EQ(f.view->findChild<QLabel*>("StatusPanel0")->text(), "USB: no cable");
    QAction* readAll = f.view->findChild<QAction*>("Readall1");
    EXPECT_FALSE(readAll->isEnabled());
    EXPECT_EQ(readAll->toolTip(),
              "Not available: no door-phone cable is connected. Connect the USB cable (\"VRDK\") to the PC.");
    auto* menu = f.view->menuBar()->findChild<QMenu*>("Communicator1");
    ASSERT_NE(menu, nullptr);
    // Menus show action tooltips only when this is switched on, so the reason Read all is grey can
    // be seen in the Communicator menu.
    EXPECT_TRUE(menu->toolTipsVisible());

    f.bus.attach(f.phone);  // plugged in while the program runs
    // The window notices the new cable only as its timers run, so two seconds pass before the
    // status and the command are checked.
    f.timers->runFor(2000);
    EXPECT_EQ(f.view->findChild<QLabel*>("StatusPanel0")->text(), "USB: OK-Ostil");
    EXPECT_TRUE(readAll->isEnabled());
    EXPECT_FALSE(readAll->toolTip().contains("Not available"));
}

}  // namespace
}  // namespace ostil::gui
