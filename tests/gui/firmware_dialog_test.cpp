#include "gui/main_window_view.h"

#include "sim/simulated_door_phone.h"
#include "support/hex_text.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

TEST(FirmwareDialog, OptionFirmwareUpgradeRunsToFinishInTheDialog) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.recreate();
    auto phone = std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, sim::DeviceDateTime{2026, 5, 14, 9, 30, 0, 4});
    // A version whose loader starts on "x" alone: the status polls that would tell the
    // window about "F" run on the supervisor's timer, which this test does not run.
    phone->setFirmwareVersionByte(200);
    f.bus.attach(phone);
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});
    f.window->Timer2Timer();  // the supervisor opens the cable and enables the link commands
    const auto program = sampleProgram(16 * 4);
    f.write("firmware.HEX", hexFileFor(program));
    f.ui.openChoice = f.folder.file("firmware.HEX");
    f.ui.answers = {mainwindow::Answer::Yes};

    bool shown = false;
    view.modalDialogs().runModal = [&](QDialog& d) {
        shown = true;
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.windowTitle(), "Tool for firmware upgrade");
        EXPECT_EQ(d.size(), QSize(670, 454));
        auto* open = d.findChild<QPushButton*>("Button1");
        auto* write = d.findChild<QPushButton*>("Button2");
        EXPECT_EQ(open->text(), "Open file *.HEX");
        EXPECT_FALSE(write->isEnabled());
        EXPECT_EQ(d.findChild<QLabel*>("Label3")->text(), "DoorPhone OSTIL");
        QTest::mouseClick(open, Qt::LeftButton);
        auto* memo1 = d.findChild<QPlainTextEdit*>("Memo1");
        ASSERT_NE(memo1, nullptr);
        EXPECT_EQ(memo1->blockCount(), 6);  // four data records, the configuration word, the end record
        ASSERT_TRUE(write->isEnabled());
        QTest::mouseClick(write, Qt::LeftButton);
        firmware::FirmwareWindow& core = f.window->firmwareWindow();
        // The run's wakes in virtual time, as the dialog's watch runner gives them.
        link::ReceiveWatch& watch = core.replyWatch();
        for (int i = 0; i < 100000 && watch.enabled(); ++i) {
            watch.wait(f.clock, watch.deadlineMicros());
            watch.fire();
        }
        EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "Finish");
        auto* bar = d.findChild<QProgressBar*>("ProgressBar2");
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>("Memo2")->toPlainText().contains("<=>Y"));
        QTest::mouseClick(d.findChild<QPushButton*>("Button3"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    QAction* item = view.findChild<QAction*>("Firmwareupgrade1");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(phone->loader().flash(), expectedFlash(program));
}

}  // namespace
}  // namespace ostil::gui
