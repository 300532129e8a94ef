#include "gui/main_window_view.h"

#include "platform/wav_file.h"
#include "support/main_window_fixture.h"
#include "support/recording_audio_output.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ostil::gui {
namespace {

// The program as it starts, with a recording output in place of the sound server:
// a press starts the sample and returns, the busy cursor lasts while it plays, and
// its sound reaches the output whole.
TEST(ToneDialog, SampleOfTonesPlaysThroughTheSoundOutputWhileTheWindowGoesOn) {
    MainWindowFixture f;
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.copyData("Allert.WAV");
    MainWindowView view(*f.window);
    view.show();
    view.startUp({});
    auto output = std::make_shared<RecordingAudioOutput>();
    output->holdWrites = true;
    view.aboutHelp().soundPlayer().setOutput(output);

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
        // The click has returned while the sample is still being played.
        ASSERT_TRUE(output->waitFor([](const auto&, int held) { return held == 1; }));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        output->release();
        // The end comes back to the window's thread and takes the busy cursor away.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 10000));

        QObject::connect(&d, &QDialog::rejected, [&] { closedByCancel = true; });
        QTest::mouseClick(cancel, Qt::LeftButton);
    };
    view.findChild<QAction*>("Sampleoftones1")->trigger();

    EXPECT_TRUE(closedByCancel);
    const auto streams = output->streams();
    ASSERT_EQ(streams.size(), 1u);
    const WavReading shipped = readWavFile(f.folder.file("Allert.WAV"));
    ASSERT_TRUE(shipped.sound) << shipped.problem;
    EXPECT_EQ(streams[0].format, shipped.sound->format);
    EXPECT_EQ(streams[0].bytes, shipped.sound->samples);
    EXPECT_TRUE(streams[0].drained);
}

}  // namespace
}  // namespace ostil::gui
