#pragma once
// Plays short WAV samples on a thread of its own, so that the window that asks
// never waits for the sound: a new sample stops the one still playing, and the end
// of each sample (or why it could not be played) is reported back.
#include "platform/audio_output.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace ostil {

class SamplePlayer {
public:
    // Called on the player's thread, with an empty text when the sample was heard to
    // its end, else with the reason it could not be played. It must not call back
    // into the player (hand it to the caller's own thread instead).
    using Ended = std::function<void(const std::string& problem)>;

    explicit SamplePlayer(std::shared_ptr<AudioOutput> output);
    // Stops the sample; waits a moment for the thread and leaves it to end by itself
    // when the output does not let go.
    ~SamplePlayer();
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;

    // Used from the next sample on.
    void setOutput(std::shared_ptr<AudioOutput> output);

    // Starts the file and returns at once. A sample still playing stops first, and
    // its `ended` is not called.
    void play(const std::string& path, Ended ended);
    // Stops the sample playing, if any; its `ended` is not called.
    void stop();

    // Whether a sound output can be had now; an output that does not answer within
    // `wait` counts as none.
    bool outputReachable(std::chrono::milliseconds wait, std::string& problem);

private:
    struct State;
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace ostil
