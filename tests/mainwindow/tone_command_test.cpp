#include "about/tone_window.h"
#include "mainwindow/tone_command.h"

#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

// Plays nothing; writes what it was asked into the communication log, so that the
// order against the program's own log lines shows. A sample ends when the test says.
struct RecordingPlayer : about::SoundPlayer {
    std::string problem;  // of the output
    TCommLog* log = nullptr;
    std::vector<Ended> playing;  // the ends of the samples started, in order
    std::string outputProblem() override { return problem; }
    void play(const std::string& path, Ended ended) override {
        log->WriteLogLine("(played " + path + ")");
        playing.push_back(std::move(ended));
    }
    void stop() override { log->WriteLogLine("(stopped)"); }
    void setBusyCursor(bool busy) override { log->WriteLogLine(busy ? "(busy)" : "(idle)"); }
};

struct ToneFixture : MainWindowFixture {
    RecordingPlayer player;
    std::vector<std::string> pressesWhileShown;
    int shown = 0;

    ToneFixture() {
        write("Config.ini", "[Setup]\r\nLang=English.lng\r\nLogFile=1\r\n");
        window->Forw({});
        player.log = &window->log();
        window->toneSamples().setPlayer(&player);
        // The modal window: the presses happen while it is shown.
        display.onShowModal = [this](const std::string& formName) {
            EXPECT_EQ(formName, "TForm6");
            ++shown;
            for (const std::string& button : pressesWhileShown) tones().userClick(button);
        };
    }
    form::Form& tones() { return window->toneSamples().window().form(); }
    std::string log() {
        window->log().close();
        return read(TCommLog::kFileName);
    }
};

TEST(ToneSamples, EachPressPlaysItsFileAndLogsItsPathThenOkOnceTheWindowHasClosed) {
    ToneFixture f;
    f.write("allert.wav", "RIFF");  // another letter case than the window asks for
    f.pressesWhileShown = {"Button1", "Button13", "Button14"};
    f.window->form().userClick("Sampleoftones1");

    EXPECT_EQ(f.shown, 1);
    const std::string pickup = f.folder.file("Pickup1.WAV");
    const std::string alert = f.folder.file("allert.wav");
    // Button13 only closes the window: it plays nothing and logs nothing. The second
    // sample replaces the first under the same busy cursor; closing the window stops it.
    EXPECT_NE(f.log().find("(busy)\r\n(played " + pickup + ")\r\nplay: " + pickup + "\r\n(played " + alert +
                           ")\r\nplay: " + alert + "\r\n(stopped)\r\n(idle)\r\nAcoustic test - OK\r\n"),
              std::string::npos);
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_FALSE(f.window->toneSamples().playing());
}

TEST(ToneSamples, TheBusyCursorLastsUntilTheSampleEndsAndAFailureIsTold) {
    ToneFixture f;
    ToneSamples& tones = f.window->toneSamples();
    f.display.onShowModal = [&](const std::string&) {
        f.tones().userClick("Button3");
        EXPECT_TRUE(tones.playing());
        f.player.playing.back()("");  // heard to its end
        EXPECT_FALSE(tones.playing());
        f.tones().userClick("Button9");
        f.player.playing.back()("The sound file cannot be played:\n/x/Error.WAV\nIt is not a WAV file.");
        EXPECT_FALSE(tones.playing());
    };
    f.window->form().userClick("Sampleoftones1");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "The sound file cannot be played:\n/x/Error.WAV\nIt is not a WAV file.");
    EXPECT_EQ(f.ui.messages[0].icon, form::MessageIcon::Warning);
    const std::string log = f.log();
    EXPECT_NE(log.find("(busy)\r\n(played " + f.folder.file("Confirm.WAV") + ")\r\nplay: " + f.folder.file("Confirm.WAV") +
                       "\r\n(idle)\r\n(busy)\r\n"),
              std::string::npos)
        << log;
    // Each busy cursor is taken back once.
    auto count = [&log](const std::string& what) {
        int n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("(busy)"), 2);
    EXPECT_EQ(count("(idle)"), 2);
}

TEST(ToneSamples, WithoutASoundOutputOnlyTheMessageShows) {
    ToneFixture f;
    f.player.problem = "No sound server can be reached (Connection refused).";
    f.window->form().userClick("Sampleoftones1");

    EXPECT_EQ(f.shown, 0);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // Message 54 as the shipped English.lng words it, then why.
    EXPECT_EQ(f.ui.messages[0].text.rfind("Unable to play audio files", 0), 0u);
    EXPECT_NE(f.ui.messages[0].text.find("\n\nNo sound server can be reached (Connection refused)."), std::string::npos);
    EXPECT_EQ(f.ui.messages[0].icon, form::MessageIcon::None);
    const std::string log = f.log();
    EXPECT_NE(log.find("Acoustic test - No audio cards\r\n"), std::string::npos);
    EXPECT_EQ(log.find("play: "), std::string::npos);
    EXPECT_EQ(log.find("Acoustic test - OK"), std::string::npos);
}

TEST(ToneSamples, TheWindowTakesItsTextsFromTheLanguage) {
    ToneFixture f;
    EXPECT_EQ(f.tones().caption(), "Samples of audio signals");
    EXPECT_EQ(f.tones().find("Button14")->caption(), "End of conversation");
    f.write("Config.ini", "[Setup]\r\nLang=Test.lng\r\n");
    f.write("Test.lng", "[Audio]\r\n13=Zavrit\r\n14=Ukazky\r\n");
    f.recreate();
    f.window->Forw({});
    EXPECT_EQ(f.tones().caption(), "Ukazky");
    EXPECT_EQ(f.tones().find("Button13")->caption(), "Zavrit");
}

}  // namespace
}  // namespace ostil::mainwindow
