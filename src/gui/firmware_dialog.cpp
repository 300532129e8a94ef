/*
 * Shows the firmware core's window as a dialog and serves as its host for closing and the busy
 * cursor. The ReceiveWatchRunner, built on the core's clock and reply watch, is unpaused only
 * between the dialog being shown and being closed.
 */
#include "gui/firmware_dialog.h"

#include <QApplication>

namespace ostil::gui {

FirmwareDialog::FirmwareDialog(firmware::FirmwareWindow& core, QWidget* mainWindow, ModalDialogs& modal)
    : QObject(mainWindow), core_(core),
      dialog_(new PlacedDialog(core.form(), firmware::FirmwareWindow::layout(), mainWindow)),
      runner_(core.clock(), core.replyWatch()) {
    core_.setHost(this);
    // The run's steps are woken only while the window shows.
    modal.add(dialog_, {.beforeShow = [this](QDialog&) { runner_.setPaused(false); },
                        .afterClose = [this] { runner_.setPaused(true); }});
}

FirmwareDialog::~FirmwareDialog() {
    core_.setHost(nullptr);
    // A busy cursor still set at destruction is restored, so that the application's override
    // cursor does not stay.
    setBusyCursor(false);
}

void FirmwareDialog::closeWindow() { dialog_->reject(); }

void FirmwareDialog::setBusyCursor(bool busy) {
    // The guard keeps each set paired with one restore: calling true twice pushes a single
    // override cursor.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ostil::gui
