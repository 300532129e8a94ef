#include "mainwindow/print_command.h"

#include "lang/door_phone_texts.h"
#include "mainwindow/main_window.h"
#include "print/print_host.h"
#include "print/settings_printout.h"

#include <chrono>
#include <ctime>

namespace ostil::mainwindow {
namespace {

// Today in the system's short date format.
std::string shortDate(Clock& clock) { return localTimeText(clock.wallNow(), "%x"); }

// Hourglass and a disabled command for as long as the printout runs.
class BusyCommand {
public:
    BusyCommand(print::PrintHost& host, form::Control& command) : host_(host), command_(command) {
        host_.setBusyCursor(true);
        command_.setEnabled(false);
    }
    ~BusyCommand() {
        host_.setBusyCursor(false);
        command_.setEnabled(true);
    }
    BusyCommand(const BusyCommand&) = delete;
    BusyCommand& operator=(const BusyCommand&) = delete;

private:
    print::PrintHost& host_;
    form::Control& command_;
};

}  // namespace

void installPrintCommand(MainWindow& w) {
    w.form().setClickRule("Print1", [&w](form::Control&) { Print1Click(w); });
}

void Print1Click(MainWindow& w) {
    if (!w.printHost) return;
    form::MenuItem& command = w.form().menuItem("Print1");
    BusyCommand busy(*w.printHost, command);
    print::SettingsPrintoutInput input;
    input.jobTitle = w.text("Message", 23, "OstilSet print");
    input.pageTitle = command.caption() + w.language().table().stored(lang::doorphone::kPrintTitleSuffix);
    input.date = shortDate(w.clock());
    input.dayMode = w.transfer.DayModeFlag;
    w.printHost->print([&](print::Canvas& canvas) {
        w.log().WriteLogLine("Print: " + input.jobTitle);
        print::PrintSettings(canvas, w.form(), input);
    });
}

}  // namespace ostil::mainwindow
