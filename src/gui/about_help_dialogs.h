#pragma once
// The About, help and tone-sample windows of the door-phone program as Qt dialogs:
// shown modally and centred on the main window when the core asks, with the About
// window's mouse releases, credits timer and links handed to the core, and the
// samples played on the system's sound output.
#include "about/about_window.h"
#include "gui/placed_dialog.h"
#include "gui/sound_server_player.h"
#include "mainwindow/main_window.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QMouseEvent;

namespace ostil::gui {

// A mouse release as the About windows' cores take it: the button, Shift and Ctrl.
struct AboutMouseRelease {
    about::MouseButton button;
    bool shift;
    bool ctrl;
};
AboutMouseRelease aboutMouseRelease(const QMouseEvent& event);

class AboutHelpDialogs : public QObject {
    Q_OBJECT
public:
    AboutHelpDialogs(mainwindow::MainWindow& core, QWidget* mainWindow);
    ~AboutHelpDialogs() override;

    PlacedDialog* about() const { return about_; }
    PlacedDialog* help() const { return help_; }
    PlacedDialog* tones() const { return tones_; }
    SoundServerPlayer& soundPlayer() { return soundPlayer_; }

    // Shows the About, help or tone window (by its form's name) modally, centred on
    // the main window; another name shows nothing.
    void show(const std::string& formName);
    // Runs a dialog modally; tests replace it so that nothing blocks.
    std::function<void(QDialog&)> runModal = [](QDialog& d) { d.exec(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mainwindow::MainWindow& core_;
    QPointer<QWidget> mainWindow_;
    PlacedDialog* about_ = nullptr;
    PlacedDialog* help_ = nullptr;
    PlacedDialog* tones_ = nullptr;
    SoundServerPlayer soundPlayer_;
    QTimer creditsTimer_;
};

}  // namespace ostil::gui
