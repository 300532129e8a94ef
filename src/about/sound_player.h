#pragma once
// What plays the tone samples. The window layer uses the desktop's sound server;
// tests record what was asked and need no sound device.
#include <functional>
#include <string>

namespace ostil::about {

class SoundPlayer {
public:
    // Runs on the program's own thread when a sample has ended: with an empty text
    // when it was heard to its end, else with the reason it could not be played.
    using Ended = std::function<void(const std::string& problem)>;

    virtual ~SoundPlayer() = default;
    // Empty when the samples can be heard; else why not, for the user.
    virtual std::string outputProblem() = 0;
    // Starts the file and returns at once: the program goes on while it plays. A
    // sample still playing stops first, and its `ended` is not called.
    virtual void play(const std::string& path, Ended ended) = 0;
    // Stops the sample playing, if any, without its `ended`.
    virtual void stop() = 0;
    // The hourglass over the whole program while a sample plays.
    virtual void setBusyCursor(bool busy) = 0;
};

}  // namespace ostil::about
