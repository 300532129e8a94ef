#pragma once
// The About, help and tone-sample windows of the door-phone program as Qt dialogs,
// shown through the program's ModalDialogs when the core asks; the tone samples
// played on the system's sound output.
#include "gui/about_dialog.h"
#include "gui/modal_dialogs.h"
#include "gui/placed_dialog.h"
#include "gui/sound_server_player.h"
#include "mainwindow/main_window.h"

#include <QObject>

namespace ostil::gui {

class AboutHelpDialogs : public QObject {
    Q_OBJECT
public:
    AboutHelpDialogs(mainwindow::MainWindow& core, QWidget* mainWindow, ModalDialogs& modal);
    ~AboutHelpDialogs() override;

    PlacedDialog* about() const { return about_->dialog(); }
    PlacedDialog* help() const { return help_; }
    PlacedDialog* tones() const { return tones_; }
    SoundServerPlayer& soundPlayer() { return soundPlayer_; }

private:
    mainwindow::MainWindow& core_;
    AboutDialog* about_ = nullptr;
    PlacedDialog* help_ = nullptr;
    PlacedDialog* tones_ = nullptr;
    SoundServerPlayer soundPlayer_;
};

}  // namespace ostil::gui
