#include "gui/main_window_view.h"

#include "about/sound_player.h"
#include "mainwindow/tone_command.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

struct RecordingPlayer : about::SoundPlayer {
    std::vector<std::string> played;
    int outputCount() override { return 1; }
    void playToEnd(const std::string& path) override { played.push_back(path); }
    void setBusyCursor(bool) override {}
};

TEST(ToneDialog, SampleOfTonesShowsTheButtonsAtTheirPlacesPlaysAndCancelCloses) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});
    RecordingPlayer player;
    f.window->toneSamples().setPlayer(&player);

    bool closedByCancel = false;
    view.modalDialogs().runModal = [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TForm6");
        EXPECT_EQ(d.windowTitle(), "Samples of audio signals");
        auto* alert = d.findChild<QPushButton*>("Button14");
        auto* cancel = d.findChild<QPushButton*>("Button13");
        ASSERT_TRUE(alert && cancel);
        EXPECT_EQ(alert->text(), "End of conversation");
        EXPECT_EQ(alert->geometry(), QRect(8, 296, 193, 33));
        EXPECT_EQ(cancel->geometry(), QRect(328, 304, 81, 25));
        QTest::mouseClick(alert, Qt::LeftButton);
        QObject::connect(&d, &QDialog::rejected, [&] { closedByCancel = true; });
        QTest::mouseClick(cancel, Qt::LeftButton);
    };
    view.findChild<QAction*>("Sampleoftones1")->trigger();

    EXPECT_EQ(player.played, std::vector<std::string>{f.folder.file("Allert.WAV")});
    EXPECT_TRUE(closedByCancel);
}

}  // namespace
}  // namespace ostil::gui
