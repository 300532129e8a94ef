#pragma once
// The firmware upgrade window (TForm4) as a Qt dialog, shown through the program's
// ModalDialogs: its controls at their fixed places, the run's reply watch woken by
// the cable's descriptor and its deadline while it shows, Cancel and the busy
// cursor for the core.
#include "firmware/firmware_window.h"
#include "gui/modal_dialogs.h"
#include "gui/placed_dialog.h"
#include "gui/receive_watch_runner.h"

#include <QObject>

namespace ostil::gui {

class FirmwareDialog : public QObject, private firmware::FirmwareWindowHost {
    Q_OBJECT
public:
    FirmwareDialog(firmware::FirmwareWindow& core, QWidget* mainWindow, ModalDialogs& modal);
    ~FirmwareDialog() override;

    PlacedDialog* dialog() const { return dialog_; }

private:
    void closeWindow() override;
    void setBusyCursor(bool busy) override;

    firmware::FirmwareWindow& core_;
    PlacedDialog* dialog_;
    ReceiveWatchRunner runner_;
    bool busy_ = false;
};

}  // namespace ostil::gui
