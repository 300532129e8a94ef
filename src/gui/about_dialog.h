#pragma once
// An About window's dialog, the same for both programs: its controls at their
// fixed places, every mouse release over it handed to the core (which knows what
// each control does with it), the credits timer run, and the checked mail and web
// links handed to the desktop as data.
#include "about/about_window.h"
#include "gui/placed_dialog.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

class QMouseEvent;

namespace ostil::gui {

// A mouse release as the About windows' cores take it: the button, Shift and Ctrl.
struct AboutMouseRelease {
    about::MouseButton button;
    bool shift;
    bool ctrl;
};
AboutMouseRelease aboutMouseRelease(const QMouseEvent& event);

class AboutDialog : public QObject {
    Q_OBJECT
public:
    // Core: either program's About window (form(), layout(), Timer1, Timer1Timer(),
    // MouseUp(), openAddress).
    template <class Core>
    AboutDialog(Core& core, QWidget* mainWindow)
        : AboutDialog(core.form(), Core::layout(), core.Timer1, core.openAddress, mainWindow) {
        creditsEnd_ = [&core] { core.Timer1Timer(); };
        mouseUp_ = [&core](const std::string& control, const AboutMouseRelease& r) {
            core.MouseUp(control, r.button, r.shift, r.ctrl);
        };
    }
    // The dialog goes first: it watches the core's Form.
    ~AboutDialog() override;

    PlacedDialog* dialog() const { return dialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutDialog(form::Form& form, const about::WindowLayout& layout, form::TimerControl& credits,
                std::function<void(const std::string&)>& openAddress, QWidget* mainWindow);

    form::TimerControl& credits_;
    std::function<void(const std::string&)>& openAddress_;
    std::function<void()> creditsEnd_;
    std::function<void(const std::string& control, const AboutMouseRelease&)> mouseUp_;
    QPointer<PlacedDialog> dialog_;
    QTimer creditsTimer_;
};

}  // namespace ostil::gui
