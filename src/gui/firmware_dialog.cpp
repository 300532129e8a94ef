#include "gui/firmware_dialog.h"

#include <QApplication>

namespace ostil::gui {

FirmwareDialog::FirmwareDialog(firmware::FirmwareWindow& core, QWidget* mainWindow, ModalDialogs& modal)
    : QObject(mainWindow), core_(core),
      dialog_(new PlacedDialog(core.form(), firmware::FirmwareWindow::layout(), mainWindow)) {
    core_.setHost(this);
    // The run's steps must keep their short period, not be rounded to a coarse timer slot.
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(core_.Timer1.interval());
    core_.Timer1.changed = [this] {
        timer1_.setInterval(core_.Timer1.interval());
        if (!core_.Timer1.enabled()) timer1_.stop();
        else if (!timer1_.isActive()) timer1_.start();
    };
    connect(&timer1_, &QTimer::timeout, this, [this] { core_.Timer1Timer(); });
    modal.add(dialog_, {.afterClose = [this] { timer1_.stop(); }});
}

FirmwareDialog::~FirmwareDialog() {
    core_.Timer1.changed = nullptr;
    core_.setHost(nullptr);
    setBusyCursor(false);
}

void FirmwareDialog::closeWindow() { dialog_->reject(); }

void FirmwareDialog::setBusyCursor(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ostil::gui
