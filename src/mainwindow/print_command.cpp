/*
 * Binds the Print1 menu entry and prints the settings. The job title, page title, short date and
 * day mode are gathered from the window first. The print host then hands back a canvas, and each
 * use of it is logged before the settings are drawn on it.
 */
#include "mainwindow/print_command.h"

#include "lang/door_phone_texts.h"
#include "lang/own_notices.h"
#include "mainwindow/window_host.h"
#include "print/print_host.h"
#include "print/settings_printout.h"

#include <chrono>
#include <ctime>

namespace ostil::mainwindow {
namespace {

// Today in the short date form of the language in use.
std::string shortDate(WindowHost& w) { return lang::shortDateText(w.clock().wallNow(), w.language().table()); }

}  // namespace

void installPrintCommand(WindowHost& w) {
    w.form().setClickRule("Print1", [&w](form::Control&) { Print1Click(w); });
}

void Print1Click(WindowHost& w) {
    print::PrintHost* host = w.printHost();
    if (!host) return;
    form::MenuItem& command = w.form().menuItem("Print1");
    // Held until the function returns, so the busy state covers the whole print call and ends on
    // every path out.
    print::BusyPrinting busy(*host, command);
    print::SettingsPrintoutInput input;
    input.jobTitle = w.text("Message", 23, "OstilSet print");
    input.pageTitle = command.caption() + w.language().table().stored(lang::doorphone::kPrintTitleSuffix);
    input.date = shortDate(w);
    input.dayMode = w.transferState().DayModeFlag;
    host->print([&](print::Canvas& canvas) {
        w.log().WriteLogLine("Print: " + input.jobTitle);
        print::PrintSettings(canvas, w.form(), input);
    });
}

}  // namespace ostil::mainwindow
