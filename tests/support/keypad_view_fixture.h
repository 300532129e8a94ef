#pragma once
// The keypad program's window offscreen, built as the program builds it, against
// the simulated keypad in virtual time (for the window-layer tests).
#include "gui/keypad_window_view.h"
#include "keypad/headless_keypad_host.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_keypad.h"
#include "support/installation.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ostil::gui {

// The real exchange window, its watch run in virtual time instead of the event loop;
// what it showed is noted.
class VirtualTimeView : public KeypadWindowView {
public:
    VirtualTimeView(keypad::KeypadServices services, VirtualClock& clock)
        : KeypadWindowView(std::move(services)), clock_(clock) {}
    std::vector<QString> exchangeTexts;
    std::vector<QRgb> exchangeColours;
    // What the user does while the exchange window is up.
    std::function<void(QDialog&)> duringExchange;

protected:
    void runExchangeDialog(QDialog& dialog, keypad::KeypadEngine& engine) override {
        dialog.show();
        exchangeTexts.push_back(dialog.findChild<QLabel*>("Label1")->text());
        exchangeColours.push_back(dialog.palette().color(QPalette::Window).rgb() & 0xFFFFFF);
        if (duringExchange) duringExchange(dialog);
        keypad::HeadlessKeypadHost(clock_).runExchangeWindow(engine);
        EXPECT_FALSE(dialog.isVisible()) << "the link closed its window";
    }

private:
    VirtualClock& clock_;
};

struct KeypadViewFixture {
    TempDir folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<sim::SimulatedKeypad> keypad = std::make_shared<sim::SimulatedKeypad>();
    form::ScriptedUserInterface ui;
    std::unique_ptr<VirtualTimeView> view_;
    VirtualTimeView& view;
    keypad::KeypadMainWindow* core;

    // The shipped language files and pictures in the folder, and a Config.ini with these values.
    explicit KeypadViewFixture(std::vector<IniValue> config = {{"Setup", "Lang", "Cesky.lng"}})
        : view_(install(*this, config)), view(*view_), core(&view.core()) {
        view.show();
        view.startUp({});
    }
    // The program folder first, then the window built on it.
    static std::unique_ptr<VirtualTimeView> install(KeypadViewFixture& f, const std::vector<IniValue>& config) {
        for (const char* name : {"English.lng", "Cesky.lng", "keypad_intro.png", "keypad_logo.png"})
            copyShippedFile(f.folder.path(), name);
        IniFile(f.folder.file("Config.ini")).writeValues(config);
        f.bus.attach(f.keypad);
        return std::make_unique<VirtualTimeView>(
            keypad::KeypadServices{f.clock, f.bus, f.ui, [&f] { return f.folder.path(); }, {}}, f.clock);
    }
    template <class W>
    W* widget(const char* name) { return qobject_cast<W*>(view.binder().widget(name)); }
    QAction* action(const char* name) { return view.findChild<QAction*>(name); }
    void firstTick() {
        clock.advanceMs(core->timer().interval());
        core->Timer1Timer();
    }
};

}  // namespace ostil::gui
