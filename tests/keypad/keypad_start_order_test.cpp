// What Klavin says at start-up is answered before its first tick asks anything, and
// its own texts (the printout's date among them) are in the language in use.
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_main_window.h"
#include "keypad/keypad_texts.h"
#include "lang/language_table.h"
#include "lang/own_notices.h"
#include "platform/clock.h"
#include "sim/simulated_bus.h"
#include "support/installation.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace ostil::keypad {
namespace {

// Notes whether the main window's timer could tick while a message box is up (in the
// window a running timer fires inside the box's own event loop).
class WatchingUserInterface : public form::ScriptedUserInterface {
public:
    std::unique_ptr<KeypadMainWindow>* window = nullptr;
    std::vector<bool> timerRunningAtMessage;
    void showMessage(const std::string& text, const std::string& caption, form::MessageIcon icon) override {
        timerRunningAtMessage.push_back(*window && (*window)->timer().enabled());
        ScriptedUserInterface::showMessage(text, caption, icon);
    }
};

TEST(KeypadStartOrder, AMissingLanguageFileIsSaidBeforeTheStartQuestion) {
    TempDir folder;  // no language file, no Config.ini
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    HeadlessKeypadHost host(clock);
    WatchingUserInterface ui;
    std::unique_ptr<KeypadMainWindow> window;
    ui.window = &window;
    window = std::make_unique<KeypadMainWindow>(KeypadServices{clock, bus, ui, [&] { return folder.path(); }, {}}, host);
    window->FormShow({});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kLanguageFileError);
    EXPECT_EQ(ui.timerRunningAtMessage, std::vector<bool>{false});
    // The first tick, 4 s after start-up, asks the question, in Czech.
    EXPECT_TRUE(window->timer().enabled());
    clock.advanceMs(window->timer().interval());
    window->Timer1Timer();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Chcete načíst soubor s nastavením?");
}

TEST(KeypadStartOrder, ThePrintoutsDateIsInTheLanguagesShortForm) {
    std::tm local{};
    local.tm_year = 2011 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    lang::TLanguageTable builtIn(keypadTexts());
    EXPECT_EQ(lang::shortDateText(when, builtIn), "5.3.2011");
    lang::TLanguageTable czech(keypadTexts());
    czech.load(std::string(OSTIL_SOURCE_DIR) + "/data/Cesky.lng");
    EXPECT_EQ(lang::shortDateText(when, czech), "5.3.2011");
}

}  // namespace
}  // namespace ostil::keypad
