#include "mainwindow/tone_command.h"

#include "about/tone_window.h"
#include "lang/door_phone_texts.h"
#include "lang/language_applier.h"
#include "mainwindow/field_rules.h"
#include "mainwindow/main_window.h"

namespace ostil::mainwindow {

namespace {
constexpr int kNoSoundOutputMessage = 54;
}  // namespace

ToneSamples::ToneSamples(MainWindow& w) : w_(w), window_(std::make_unique<about::ToneWindow>()) {}

ToneSamples::~ToneSamples() = default;

void ToneSamples::open() {
    w_.clock().processMessages();
    std::string logText;
    if (player_ && player_->outputCount() > 0) {
        window_->FormShow(w_.programFolder());
        w_.showModal(lang::doorphone::kToneForm);
        logText = "Acoustic test - OK";
    } else {
        w_.ui().showMessage(messageText(w_, kNoSoundOutputMessage), MainWindow::kApplicationTitle, MessageIcon::None);
        logText = "Acoustic test - No audio cards";
    }
    w_.log().WriteLogLine(logText);
}

void ToneSamples::play(const std::string& button) {
    if (!player_) return;
    const std::string path = window_->play(button, *player_);
    if (!path.empty()) w_.log().WriteLogLine("play: " + path);
}

std::unique_ptr<ToneSamples> installToneCommand(MainWindow& w) {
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
