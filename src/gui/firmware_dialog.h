#pragma once
// The firmware upgrade window (TForm4) as a Qt dialog: its controls at their fixed
// places, Timer1 run as a precise Qt timer, Cancel and the busy cursor for the core.
#include "firmware/firmware_window.h"
#include "gui/placed_dialog.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace ostil::gui {

class FirmwareDialog : public QObject, private firmware::FirmwareWindowHost {
    Q_OBJECT
public:
    FirmwareDialog(firmware::FirmwareWindow& core, QWidget* mainWindow);
    ~FirmwareDialog() override;

    PlacedDialog* dialog() const { return dialog_; }
    // Shows the dialog modally, centred on the main window, until it closes.
    void run();
    // Runs the dialog modally; tests replace it so that nothing blocks.
    std::function<void(QDialog&)> runModal = [](QDialog& d) { d.exec(); };

private:
    void closeWindow() override;
    void setBusyCursor(bool busy) override;

    firmware::FirmwareWindow& core_;
    QWidget* mainWindow_;
    PlacedDialog* dialog_;
    QTimer timer1_;
    bool busy_ = false;
};

}  // namespace ostil::gui
