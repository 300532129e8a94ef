#pragma once
// The main window's Sample of tones command (Sampleoftones1) and the tone-sample
// window it opens, living as long as the main window.
#include <memory>
#include <string>

namespace ostil::about {
class SoundPlayer;
class ToneWindow;
}  // namespace ostil::about

namespace ostil::mainwindow {

class WindowHost;

class ToneSamples {
public:
    explicit ToneSamples(WindowHost& w);
    ~ToneSamples();
    ToneSamples(const ToneSamples&) = delete;
    ToneSamples& operator=(const ToneSamples&) = delete;

    about::ToneWindow& window() { return *window_; }
    // The system's sound output, set by the window layer; none: no sound output.
    void setPlayer(about::SoundPlayer* player);

    // Sampleoftones1Click: the window when a sound output exists (and "Acoustic test
    // - OK" once it has closed, the sample still playing stopped), else Message 54
    // with the reason and "Acoustic test - No audio cards".
    void open();
    // A sound button pressed: its sample starts (stopping one still playing) under the
    // busy cursor and "play: " + its path is logged. A sample that cannot be played
    // is told of when it ends.
    void play(const std::string& button);
    bool playing() const { return playing_; }

private:
    void sampleEnded(const std::string& problem);
    void showIdle();

    WindowHost& w_;
    std::unique_ptr<about::ToneWindow> window_;
    about::SoundPlayer* player_ = nullptr;
    bool playing_ = false;
};

// Creates the tone-sample window with the current texts and binds Sampleoftones1.
// The main window holds it.
std::unique_ptr<ToneSamples> installToneCommand(WindowHost& w);

}  // namespace ostil::mainwindow
