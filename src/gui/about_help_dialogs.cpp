/*
 * Builds the About, help and tone-sample windows as dialogs parented to the main window and
 * registers all three with ModalDialogs. The tone samples play through a SoundServerPlayer owned
 * by this object.
 */
#include "gui/about_help_dialogs.h"

#include "about/help_window.h"
#include "about/tone_window.h"
#include "mainwindow/tone_command.h"

#include <QAbstractButton>

namespace ostil::gui {

AboutHelpDialogs::AboutHelpDialogs(mainwindow::MainWindow& core, QWidget* mainWindow, ModalDialogs& modal)
    : QObject(mainWindow), core_(core) {
    about_ = new AboutDialog(core.aboutWindow(), mainWindow);
    about_->dialog()->binder().setPictureFolder(QString::fromStdString(core.programFolder()));
    help_ = new PlacedDialog(core.helpWindow().form(), about::HelpWindow::layout(), mainWindow);
    tones_ = new PlacedDialog(core.toneSamples().window().form(), about::ToneWindow::layout(), mainWindow);
    // The player is a member of this object; the destructor takes it back from the core.
    core.toneSamples().setPlayer(&soundPlayer_);
    // Cancel closes the window; the other buttons play through the core's click rules.
    if (auto* cancel = qobject_cast<QAbstractButton*>(tones_->binder().widget("Button13")))
        connect(cancel, &QAbstractButton::clicked, tones_, &QDialog::reject);
    // All three register with no show or close hooks.
    for (QDialog* d : {static_cast<QDialog*>(about_->dialog()), static_cast<QDialog*>(help_), static_cast<QDialog*>(tones_)})
        modal.add(d);
}

// Leaves the core's tone samples with no pointer to the player that is about to be destroyed.
AboutHelpDialogs::~AboutHelpDialogs() { core_.toneSamples().setPlayer(nullptr); }

}  // namespace ostil::gui
