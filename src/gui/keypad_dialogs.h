#pragma once
// The keypad program's colour and About windows as Qt dialogs, shown through the
// program's ModalDialogs when the core asks; the picture sizes of the logo choice
// measured for the core.
#include "gui/about_dialog.h"
#include "gui/modal_dialogs.h"
#include "gui/placed_dialog.h"
#include "keypad/keypad_main_window.h"

#include <QObject>
#include <QPointer>

namespace ostil::gui {

class KeypadDialogs : public QObject {
    Q_OBJECT
public:
    KeypadDialogs(keypad::KeypadMainWindow& core, QWidget* mainWindow, ModalDialogs& modal);
    ~KeypadDialogs() override;

    PlacedDialog* colours() const { return colours_; }
    PlacedDialog* about() const { return about_->dialog(); }

private:
    keypad::KeypadMainWindow& core_;
    QPointer<PlacedDialog> colours_;
    AboutDialog* about_ = nullptr;
};

}  // namespace ostil::gui
