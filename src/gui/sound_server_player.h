#pragma once
// The tone samples on the desktop's sound server: played on the sample player's
// own thread, their end handed back to the window's thread.
#include "about/sound_player.h"
#include "platform/sample_player.h"

#include <QObject>

#include <cstdint>
#include <memory>

namespace ostil::gui {

class SoundServerPlayer : public QObject, public about::SoundPlayer {
    Q_OBJECT
public:
    SoundServerPlayer();
    ~SoundServerPlayer() override;

    // Tests put a recording output in the server's place.
    void setOutput(std::shared_ptr<AudioOutput> output) { player_.setOutput(std::move(output)); }

    std::string outputProblem() override;
    void play(const std::string& path, Ended ended) override;
    void stop() override;
    void setBusyCursor(bool busy) override;

private:
    // Counted on the window's thread: an end that arrives after a newer sample
    // started, or after a stop, is not passed on.
    std::uint64_t started_ = 0;
    bool busy_ = false;
    SamplePlayer player_;
};

}  // namespace ostil::gui
