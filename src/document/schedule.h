#pragma once
// The weekly day/night timetable of the main window: 28 two-digit time fields
// (per weekday: day start hour and minute, night start hour and minute), their
// entry rule, and the commands of the timetable's context menu PopupMenu2
// (copy, paste, paste all, delete, delete all, help).
//
// Weekdays are numbered 1 = Sunday ... 7 = Saturday, as the row labels list them.
#include "document/schedule_state.h"

#include <array>
#include <string>

namespace ostil::document {

class DocumentCore;

constexpr int kScheduleDays = 7;
constexpr int kScheduleHourLimit = 23;
constexpr int kScheduleMinuteLimit = 59;

// The four fields of weekday `day`: day hour, day minute, night hour, night minute.
// Empty names for a day outside 1-7.
std::array<std::string, 4> scheduleFields(int day);
// The row label of weekday `day` ("Label99" for Sunday ...).
std::string scheduleRowLabel(int day);
// The weekday of a row label, or of one of the time fields; 0 for any other name.
int scheduleDayOfLabel(const std::string& name);
int scheduleDayOfField(const std::string& name);
// Whether a time field holds an hour (limit 23) rather than a minute (limit 59).
bool isScheduleHourField(const std::string& name);

// The entry rule of one time field: the text it holds after the user leaves it,
// always two digits no greater than `limit`.
std::string repairedScheduleTime(const std::string& text, int limit);

// The weekday Copy, Paste and Delete act on: SelectedDay, or with no selection the
// row whose field has the focus; 0 when neither gives one.
int scheduleTargetDay(const DocumentCore& w);

// The context-menu commands.
void Copy1Click(DocumentCore& w);
void Paste1Click(DocumentCore& w);
void Pasteall1Click(DocumentCore& w);
void Delete1Click(DocumentCore& w);
void Deleteall1Click(DocumentCore& w);
void Help3Click(DocumentCore& w);
// Right-click on a row label (Label99ContextPopup ... Label105ContextPopup): selects its weekday.
void ScheduleRowLabelContextPopup(DocumentCore& w, const std::string& label);
// The mouse moves over the timetable's group itself, not over a label or field.
void GroupBox28MouseMove(DocumentCore& w);

// Installs the fields' exit rules and the context-menu commands on the main window's Form.
void installSchedule(DocumentCore& w);

}  // namespace ostil::document
