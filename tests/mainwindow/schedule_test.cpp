/*
 * Tests the schedule grid of the main window: how day numbers map to edit fields and row labels,
 * and the Copy, Paste, Paste all, Delete and Delete all menu commands. ScheduleFixture fills every
 * row with values that differ per day, so a command that hits the wrong row shows. The command's
 * target is set in two ways: a right-clicked row label, or the control named by the fixture's
 * `focused` string. The right-clicked row wins until GroupBox28MouseMove runs; after that the
 * focused row counts.
 */
#include "document/schedule.h"

#include "mainwindow/main_window.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

using Row = std::array<std::string, 4>;

struct ScheduleFixture : MainWindowFixture {
    std::string focused;
    ScheduleFixture() {
        // Replaces the window's focus query with this lambda, so a test picks the focused control
        // by setting `focused` and needs no real keyboard focus.
        window->scheduleState().focusedControl = [this] { return focused; };
        // Every row different, so that a command on the wrong row shows.
        for (int day = 1; day <= kScheduleDays; ++day) setRow(day, {"0" + std::to_string(day), "1" + std::to_string(day), "2" + std::to_string(day % 4), "3" + std::to_string(day)});
    }
    form::Form& form() { return window->form(); }
    // Writes the four texts in the field order scheduleFields gives: day hour, day minute, night
    // hour, night minute.
    void setRow(int day, const Row& r) {
        const auto fields = scheduleFields(day);
        for (size_t k = 0; k < 4; ++k) form().edit(fields[k]).setText(r[k]);
    }
    Row row(int day) {
        const auto fields = scheduleFields(day);
        Row r;
        for (size_t k = 0; k < 4; ++k) r[k] = form().edit(fields[k]).text();
        return r;
    }
    // Calls the label's context-popup handler directly, which makes that day the target of the
    // next command.
    void rightClickRowLabel(int day) { ScheduleRowLabelContextPopup(*window, scheduleRowLabel(day)); }
};

// Each day has four consecutive fields, so day d starts at Edit(59+4d): day 6 holds Edit83 to
// Edit86, and Edit91 lies past day 7, which gives 0. Labels run Label99 to Label105. Edit89 is day
// 7's third field, a night hour, so it counts as an hour field; Edit90, a minute field, does not.
TEST(Schedule, RowsFollowTheWeekdayLabels) {
    EXPECT_EQ(scheduleFields(1), (Row{"Edit63", "Edit64", "Edit65", "Edit66"}));
    EXPECT_EQ(scheduleFields(7), (Row{"Edit87", "Edit88", "Edit89", "Edit90"}));
    EXPECT_EQ(scheduleRowLabel(1), "Label99");
    EXPECT_EQ(scheduleRowLabel(7), "Label105");
    EXPECT_EQ(scheduleDayOfLabel("Label100"), 2);
    EXPECT_EQ(scheduleDayOfField("Edit85"), 6);
    EXPECT_EQ(scheduleDayOfField("Edit91"), 0);
    EXPECT_TRUE(isScheduleHourField("Edit89"));
    EXPECT_FALSE(isScheduleHourField("Edit90"));
}

TEST(Schedule, TargetIsTheRightClickedLabelElseTheFocusedRow) {
    ScheduleFixture f;
    // Nothing selected, nothing focused: Copy does nothing at all.
    f.form().userClick("Copy1");
    EXPECT_FALSE(f.form().menuItem("Paste1").enabled());
    EXPECT_FALSE(f.window->scheduleState().TimeCopied);

    // Right-clicking Monday copies Monday even while a Friday field has the focus.
    f.focused = "Edit85";
    f.rightClickRowLabel(2);
    f.form().userClick("Copy1");
    EXPECT_EQ(f.window->scheduleState().TimeClipboard, f.row(2));
    EXPECT_TRUE(f.form().menuItem("Paste1").enabled());
    EXPECT_TRUE(f.form().menuItem("Pasteall1").enabled());

    // Once the mouse has crossed the group's background, the focused row counts.
    GroupBox28MouseMove(*f.window);
    f.form().userClick("Copy1");
    EXPECT_EQ(f.window->scheduleState().TimeClipboard, f.row(6));
}

TEST(Schedule, PasteAsksWithTheClipboardTimes) {
    ScheduleFixture f;
    f.setRow(1, {"06", "30", "22", "00"});
    f.rightClickRowLabel(1);
    f.form().userClick("Copy1");

    // Declined: nothing changes.
    f.rightClickRowLabel(3);
    f.ui.answers = {Answer::No};
    const Row tuesday = f.row(3);
    f.form().userClick("Paste1");
    ASSERT_EQ(f.ui.questions.size(), 1u);
    EXPECT_EQ(f.ui.questions[0].text, "Replace setting with this time\n     Day: 06:30   Night: 22:00");
    EXPECT_EQ(f.ui.questions[0].caption, "Replace?");
    EXPECT_EQ(f.row(3), tuesday);

    // Accepted: the target row only.
    f.ui.answers = {Answer::Yes};
    f.form().userClick("Paste1");
    EXPECT_EQ(f.row(3), (Row{"06", "30", "22", "00"}));
    // Row 4 keeps its own values, so only the target row was written.
    EXPECT_NE(f.row(4), f.row(3));

    // Paste all: every row, whatever the target.
    GroupBox28MouseMove(*f.window);
    f.focused.clear();
    f.ui.answers = {Answer::Yes};
    f.form().userClick("Pasteall1");
    // This counts three questions in all: the declined paste, the accepted paste, and one for
    // Paste all.
    EXPECT_EQ(f.ui.questions.size(), 3u);
    for (int day = 1; day <= kScheduleDays; ++day) EXPECT_EQ(f.row(day), (Row{"06", "30", "22", "00"})) << day;
}

TEST(Schedule, DeleteClearsARowWithoutAskingAndDeleteAllAsks) {
    ScheduleFixture f;
    f.rightClickRowLabel(5);
    f.form().userClick("Delete1");
    EXPECT_TRUE(f.ui.questions.empty());
    // Delete writes "00" into all four fields of the target row.
    EXPECT_EQ(f.row(5), (Row{"00", "00", "00", "00"}));
    EXPECT_EQ(f.row(4)[0], "04");

    f.ui.answers = {Answer::No};
    f.form().userClick("Deleteall1");
    ASSERT_EQ(f.ui.questions.size(), 1u);
    EXPECT_EQ(f.ui.questions[0].text, "Delete all time settings to the zero?");
    EXPECT_EQ(f.ui.questions[0].caption, "Delete time setting");
    EXPECT_EQ(f.row(4)[0], "04");

    f.ui.answers = {Answer::Yes};
    f.form().userClick("Deleteall1");
    for (int day = 1; day <= kScheduleDays; ++day) EXPECT_EQ(f.row(day), (Row{"00", "00", "00", "00"})) << day;
}

TEST(Schedule, PasteIsDisabledUntilTheFirstCopyAndHelpUsesItsHook) {
    ScheduleFixture f;
    f.rightClickRowLabel(1);
    f.ui.defaultAnswer = Answer::Yes;
    // No Copy has happened yet, so both paste items stay disabled; even with Yes as the default
    // answer, no question is asked.
    f.form().userClick("Paste1");
    f.form().userClick("Pasteall1");
    EXPECT_TRUE(f.ui.questions.empty());
    int helpShown = 0;
    f.window->scheduleState().showHelp = [&] { ++helpShown; };
    f.form().userClick("Help3");
    EXPECT_EQ(helpShown, 1);
}

}  // namespace
}  // namespace ostil::mainwindow
