/*
 * Tests the Print1 menu command through a recording print host. During printing the command must
 * be disabled and the hourglass shown. The page must carry the title, the field text and the day
 * mode, and the log file must get a Print entry. A cancelled dialog must print and log nothing,
 * yet still restore the cursor and re-enable the command.
 */
#include "mainwindow/print_command.h"

#include "print/print_host.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

struct PrintFixture : MainWindowFixture {
    print::RecordingPrintHost host;
    PrintFixture() {
        window->Forw({});
        // This is set after Forw so that printing goes to host, where its canvas and cursor
        // changes can be inspected.
        display.printHost = &host;
    }
    form::MenuItem& command() { return window->form().menuItem("Print1"); }
};

TEST(Print1Click, PrintsTheWindowWithHourglassAndCommandDisabledMeanwhile) {
    PrintFixture f;
    // Log file output is switched on first, so a print entry, or its absence, can be checked in
    // LOG_comm_file.TXT.
    f.window->LogFile1Click();
    f.window->form().edit("Edit92").setText("0601234567");
    f.window->transferState().DayModeFlag = true;
    bool disabledWhilePrinting = false;
    // This runs in the middle of printing, the only moment when the disabled state can be seen.
    f.host.duringPrint = [&] { disabledWhilePrinting = !f.command().enabled(); };

    f.window->form().userClick("Print1");

    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_TRUE(f.command().enabled());
    // The values true then false mean the hourglass is shown before printing and removed after it.
    EXPECT_EQ(f.host.cursorChanges, (std::vector<bool>{true, false}));
    const print::RecordingCanvas& c = f.host.canvas;
    EXPECT_EQ(c.title, "OstilSet print");
    EXPECT_EQ(c.documentsEnded, 1);
    // The page title joins the menu caption and the title text of the language.
    ASSERT_GE(c.texts.size(), 3u);
    EXPECT_EQ(c.texts[1].text, "Print Ostil Set");
    EXPECT_NE(c.find("0601234567"), nullptr);
    EXPECT_NE(c.find("DAY"), nullptr);
    EXPECT_NE(f.read("LOG_comm_file.TXT").find("\r\nPrint: OstilSet print\r\n"), std::string::npos);
}

TEST(Print1Click, ACancelledDialogPrintsNothing) {
    PrintFixture f;
    f.window->LogFile1Click();
    f.host.accept = false;
    f.window->form().userClick("Print1");
    EXPECT_EQ(f.host.dialogsShown, 1);
    EXPECT_EQ(f.host.canvas.documentsBegun, 0);
    EXPECT_TRUE(f.host.canvas.texts.empty());
    EXPECT_TRUE(f.command().enabled());
    // The cursor is restored even when the dialog is cancelled.
    EXPECT_EQ(f.host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.read("LOG_comm_file.TXT").find("Print: "), std::string::npos);
}

}  // namespace
}  // namespace ostil::mainwindow
