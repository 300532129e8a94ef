#pragma once
// The keypad program's colour and About windows as Qt dialogs: shown modally and
// centred on the main window when the core asks, with the About window's mouse
// releases, credits timer, links and picture sizes handed to the core.
#include "gui/placed_dialog.h"
#include "keypad/keypad_main_window.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace ostil::gui {

class KeypadDialogs : public QObject {
    Q_OBJECT
public:
    KeypadDialogs(keypad::KeypadMainWindow& core, QWidget* mainWindow);
    ~KeypadDialogs() override;

    PlacedDialog* colours() const { return colours_; }
    PlacedDialog* about() const { return about_; }

    // Runs a dialog modally; tests replace it so that nothing blocks.
    std::function<void(QDialog&)> runModal = [](QDialog& d) { d.exec(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const std::string& formName);

    keypad::KeypadMainWindow& core_;
    QPointer<QWidget> mainWindow_;
    PlacedDialog* colours_ = nullptr;
    PlacedDialog* about_ = nullptr;
    QTimer creditsTimer_;
};

}  // namespace ostil::gui
