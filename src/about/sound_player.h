#pragma once
// What plays the tone samples. The window layer uses the system's sound output;
// tests record what was asked and need no sound device.
#include <string>

namespace ostil::about {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // How many sound outputs the system has; with none no sample can be heard.
    virtual int outputCount() = 0;
    // Plays the file and returns when it has ended, or at once when it cannot be
    // played (a missing or damaged file plays nothing). Meanwhile the program takes
    // no input but keeps drawing itself.
    virtual void playToEnd(const std::string& path) = 0;
    // The hourglass over the whole program while a sample plays.
    virtual void setBusyCursor(bool busy) = 0;
};

}  // namespace ostil::about
