/*
 * Describes the tone window's fourteen buttons in one table that supplies the layout, the built-in
 * captions and each button's sound file. The layout is made once and cached, and the constructor
 * builds the form and sets the captions from the same table. play looks a button up, joins its
 * file with the folder set by FormShow, hands that path to the SoundPlayer and keeps it in
 * SoundPath.
 */
#include "about/tone_window.h"

#include "lang/door_phone_texts.h"
#include "platform/program_file.h"

#include <array>

namespace ostil::about {
namespace {

struct ToneButton {
    const char* name;
    int left, top, width, height;
    const char* caption;  // the built-in text; the language replaces it
    // Empty for Button13, which is why play does nothing for it.
    const char* soundFile;
};

// In tab order: Button1 to Button13, then Button14.
constexpr std::array<ToneButton, 14> kButtons{{
    {"Button1", 8, 8, 193, 33, "Pickup line typ 1", "Pickup1.WAV"},
    {"Button2", 8, 56, 193, 33, "Pickup line typ 2", "Pickup2.WAV"},
    {"Button3", 8, 104, 193, 33, "Confirm tone", "Confirm.WAV"},
    {"Button4", 8, 152, 193, 33, "Tick to the conversation", "Tick.WAV"},
    {"Button5", 8, 200, 193, 33, "Signalling close relay", "Lock.WAV"},
    {"Button6", 8, 248, 193, 33, "Start after reset", "Start.WAV"},
    {"Button7", 216, 8, 193, 33, "Hangup line typ 1", "Hangup1.WAV"},
    {"Button8", 216, 56, 193, 33, "Hangup line typ 2", "Hangup2.WAV"},
    {"Button9", 216, 104, 193, 33, "Error tone", "Error.WAV"},
    {"Button10", 216, 152, 193, 33, "Enter to programming", "Entertoprogram.WAV"},
    {"Button11", 216, 200, 193, 33, "Programming tone", "Programing.WAV"},
    {"Button12", 216, 248, 193, 33, "Empty memory", "Emptymemory.WAV"},
    {"Button13", 328, 304, 81, 25, "Cancel", ""},
    {"Button14", 8, 296, 193, 33, "End of conversation", "Allert.WAV"},
}};

WindowLayout makeLayout() {
    WindowLayout l;
    l.formName = lang::doorphone::kToneForm;
    l.caption = "Samples of audio signals";
    l.clientWidth = 427;
    l.clientHeight = 342;
    for (const ToneButton& b : kButtons)
        l.controls.push_back(placed(form::Kind::Button, b.name, b.left, b.top, b.width, b.height));
    return l;
}

}  // namespace

const WindowLayout& ToneWindow::layout() {
    static const WindowLayout l = makeLayout();
    return l;
}

ToneWindow::ToneWindow() : form_(layout().formName) {
    buildForm(form_, layout());
    // find cannot return null here: every name was just added by buildForm from this same table.
    for (const ToneButton& b : kButtons) form_.find(b.name)->setCaption(b.caption);
}

// Linear search over the fourteen entries; an unknown name gives an empty text.
std::string ToneWindow::soundFileOf(const std::string& button) {
    for (const ToneButton& b : kButtons)
        if (button == b.name) return b.soundFile;
    return {};
}

std::string ToneWindow::play(const std::string& button, SoundPlayer& player, SoundPlayer::Ended ended) {
    const std::string file = soundFileOf(button);
    // Button13 and unknown names play nothing and return an empty path.
    if (file.empty()) return {};
    // The folder joined with the name; a file of another letter case is found too.
    SoundPath = programFilePath(SoundFolder, file);
    // SoundFolder is empty until FormShow has run, so the path is then the bare file name.
    player.play(SoundPath, std::move(ended));
    return SoundPath;
}

}  // namespace ostil::about
