#pragma once
// The tone-sample window (TForm6): thirteen buttons that each play one of the door
// phone's signals from a sound file in the program folder, and Button13 that closes
// the window. Its captions come with the language (section "Audio").
#include "about/sound_player.h"
#include "about/window_layout.h"
#include "form/form.h"

#include <string>

namespace ostil::about {

class ToneWindow {
public:
    ToneWindow();
    ToneWindow(const ToneWindow&) = delete;
    ToneWindow& operator=(const ToneWindow&) = delete;

    static const WindowLayout& layout();
    form::Form& form() { return form_; }

    // The sound file a button plays; empty for Button13 and names that are no button.
    static std::string soundFileOf(const std::string& button);

    // The samples are looked up in the program folder each time the window shows.
    void FormShow(const std::string& programFolder) { SoundFolder = programFolder; }

    // Starts a button's sample and returns the path it asked for (also when the file
    // is missing); empty when the button plays none.
    std::string play(const std::string& button, SoundPlayer& player, SoundPlayer::Ended ended);

private:
    form::Form form_;
    std::string SoundFolder;
    std::string SoundPath;
};

}  // namespace ostil::about
