#pragma once
// The tone samples through Qt Multimedia: the system's audio outputs, and a WAV
// file played to its end while the program ignores input but keeps repainting.
#include "about/sound_player.h"

namespace ostil::gui {

class QtSoundPlayer : public about::SoundPlayer {
public:
    int outputCount() override;
    void playToEnd(const std::string& path) override;
    void setBusyCursor(bool busy) override;
};

}  // namespace ostil::gui
