/*
 * Owns the tone-sample window and points at the sound player it plays through. It binds the main
 * menu's Sampleoftones1 and every sound button of that window, and tracks whether a sample is
 * playing, so the busy cursor is set once at a start and cleared once at the end. open() shows the
 * window modally only when the player reports no output problem; otherwise it shows message 54
 * with the reason. Both paths log the outcome.
 */
#include "mainwindow/tone_command.h"

#include "about/tone_window.h"
#include "lang/door_phone_texts.h"
#include "lang/language_applier.h"
#include "document/field_rules.h"
#include "mainwindow/window_host.h"

namespace ostil::mainwindow {

namespace {
constexpr int kNoSoundOutputMessage = 54;
constexpr const char* kNoPlayer = "This program has no sound output.";
}  // namespace

ToneSamples::ToneSamples(WindowHost& w) : w_(w), window_(std::make_unique<about::ToneWindow>()) {}

ToneSamples::~ToneSamples() = default;

// Stops whatever the old player is playing and clears the busy cursor through it before the new
// pointer is stored.
void ToneSamples::setPlayer(about::SoundPlayer* player) {
    if (player_) player_->stop();
    showIdle();
    player_ = player;
}

void ToneSamples::open() {
    w_.clock().processMessages();
    const std::string problem = player_ ? player_->outputProblem() : std::string(kNoPlayer);
    std::string logText;
    if (problem.empty()) {
        window_->FormShow(w_.programFolder());
        w_.showModal(lang::doorphone::kToneForm);
        // Closing the window ends the sample too.
        if (player_) player_->stop();
        showIdle();
        logText = "Acoustic test - OK";
    } else {
        w_.ui().showMessage(document::messageText(w_, kNoSoundOutputMessage) + "\n\n" + problem, WindowHost::kApplicationTitle,
                            MessageIcon::None);
        logText = "Acoustic test - No audio cards";
    }
    w_.log().WriteLogLine(logText);
}

void ToneSamples::play(const std::string& button) {
    // A button with no sound file, or a missing player, does nothing; it is not even logged.
    if (!player_ || about::ToneWindow::soundFileOf(button).empty()) return;
    // Busy before the sample starts, so that an end told at once finds it set.
    if (!playing_) player_->setBusyCursor(true);
    playing_ = true;
    const std::string path = window_->play(button, *player_, [this](const std::string& problem) { sampleEnded(problem); });
    w_.log().WriteLogLine("play: " + path);
}

// Called back by the window when a sample ends. The cursor is cleared first, then a non-empty
// problem is shown as a warning.
void ToneSamples::sampleEnded(const std::string& problem) {
    showIdle();
    if (!problem.empty()) w_.ui().showMessage(problem, WindowHost::kApplicationTitle, MessageIcon::Warning);
}

void ToneSamples::showIdle() {
    // Only a start that set the busy cursor clears it, so repeated ends or a player swap reset it
    // just once.
    if (playing_ && player_) player_->setBusyCursor(false);
    playing_ = false;
}

std::unique_ptr<ToneSamples> installToneCommand(WindowHost& w) {
    auto made = std::make_unique<ToneSamples>(w);
    ToneSamples& tones = *made;
    form::Form& toneForm = tones.window().form();
    // The texts in force now (built in until a language file is applied), then every later language.
    lang::LanguageApplier current({&toneForm});
    current.programFolder = w.programFolder();
    current.apply(w.language().table());
    w.addLanguageForm(toneForm);

    for (const about::PlacedControl& c : about::ToneWindow::layout().controls) {
        if (about::ToneWindow::soundFileOf(c.name).empty()) continue;
        toneForm.setClickRule(c.name, [&tones, name = c.name](form::Control&) { tones.play(name); });
    }
    w.form().setClickRule("Sampleoftones1", [&tones](form::Control&) { tones.open(); });
    return made;
}

}  // namespace ostil::mainwindow
