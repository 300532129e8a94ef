/*
 * Implements the weekly timetable. Each weekday row maps to four time fields found through the
 * catalogue keys Ti01 to Ti28, and every lookup by name scans those rows. installSchedule gives
 * each field an exit rule that repairs its text to two digits within the field's limit, and it
 * binds the context-menu items to the commands. The commands share ScheduleState: Copy fills
 * TimeClipboard and sets TimeCopied, which Paste and Paste all need. The target row comes from
 * SelectedDay, which a right-click on a row label sets and mouse movement over the group clears.
 */
#include "document/schedule.h"

#include "document/field_rules.h"
#include "document/document_core.h"
#include "params/parameter_catalogue.h"

#include <cstdio>

namespace ostil::document {
namespace {

// The timetable's catalogue row of weekday `day`, field k (0-3).
const params::Parameter* timeRow(int day, int k) {
    // An out-of-range day or field gives nullptr, which the callers turn into an empty name.
    if (day < 1 || day > kScheduleDays || k < 0 || k > 3) return nullptr;
    char key[8];
    // Keys run four per day: day 2, field 3 gives (2-1)*4+3+1 = 8, so "Ti08"; day 7, field 3 gives
    // "Ti28".
    std::snprintf(key, sizeof key, "Ti%02d", (day - 1) * 4 + k + 1);
    return params::findParameter(key);
}

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The timetable commands are user edits of the settings.
void writeRow(DocumentCore& w, int day, const std::array<std::string, 4>& texts) {
    // Every field is set, and the document marked modified, even when a text does not change.
    const auto fields = scheduleFields(day);
    for (size_t k = 0; k < fields.size(); ++k) w.form().edit(fields[k]).setText(texts[k]);
    w.setModified(true);
}

void writeAllRows(DocumentCore& w, const std::array<std::string, 4>& texts) {
    // One batch holds across all seven rows.
    form::Form::Batch batch(w.form());
    for (int day = 1; day <= kScheduleDays; ++day) writeRow(w, day, texts);
}

// "Replace setting with this time" / "     Day: hh:mm   Night: hh:mm".
bool askReplace(DocumentCore& w) {
    const auto& c = w.scheduleState().TimeClipboard;
    // The question shows the copied times, not those of the target row, and No is the preset
    // answer.
    const std::string text = messageText(w, 10) + "\n" + "     " + messageText(w, 11) + ": " + c[0] + ":" + c[1] +
                             "   " + messageText(w, 12) + ": " + c[2] + ":" + c[3];
    return w.ui().askYesNo({text, messageText(w, 13), MessageIcon::Question, Answer::No});
}

}  // namespace

std::array<std::string, 4> scheduleFields(int day) {
    std::array<std::string, 4> out;
    // A field whose catalogue row is missing stays an empty string.
    for (int k = 0; k < 4; ++k)
        if (const params::Parameter* p = timeRow(day, k)) out[static_cast<size_t>(k)] = p->control();
    return out;
}

std::string scheduleRowLabel(int day) {
    const params::Parameter* p = timeRow(day, 0);
    return p ? p->captionControl : std::string();
}

int scheduleDayOfLabel(const std::string& name) {
    for (int day = 1; day <= kScheduleDays; ++day)
        if (scheduleRowLabel(day) == name) return day;
    return 0;
}

int scheduleDayOfField(const std::string& name) {
    for (int day = 1; day <= kScheduleDays; ++day)
        for (const std::string& field : scheduleFields(day))
            if (field == name) return day;
    return 0;
}

bool isScheduleHourField(const std::string& name) {
    const int day = scheduleDayOfField(name);
    if (day == 0) return false;
    const auto fields = scheduleFields(day);
    // Positions 0 and 2 are the day and night hours; 1 and 3 are the minutes.
    return name == fields[0] || name == fields[2];
}

std::string repairedScheduleTime(const std::string& text, int limit) {
    std::string t = trimmedText(text);
    // Empty becomes "00". Text that is not a number can only arrive through the
    // clipboard (typed keys are filtered); it is repaired to "00" as well rather
    // than left for the block encoder, which expects two digits.
    if (t.empty() || !allDigits(t)) return "00";
    // Digits beyond the field's two places also only come from a paste; the value
    // still counts. One digit gets its leading zero, and the limit caps the rest.
    const size_t firstNonZero = t.find_first_not_of('0');
    // Leading zeros are dropped before the digits are counted: "007" gives "07" and "0000" gives
    // "00". "123" has three significant digits and becomes the limit, "23" for an hour, while "75"
    // in a minute field is capped to "59".
    const std::string significant = firstNonZero == std::string::npos ? "0" : t.substr(firstNonZero);
    // Three or more significant digits bypass stoi, so stoi only ever sees one or two digits.
    const int value = significant.size() > 2 ? limit : std::stoi(significant);
    return twoDigits(value > limit ? limit : value);
}

int scheduleTargetDay(const DocumentCore& w) {
    const ScheduleState& s = w.scheduleState();
    if (s.SelectedDay >= 1 && s.SelectedDay <= kScheduleDays) return s.SelectedDay;
    // With no row selected, the focused field's row is used; a focused control outside the
    // timetable, or a SelectedDay outside 0-7, gives 0.
    if (s.SelectedDay == 0 && s.focusedControl) return scheduleDayOfField(s.focusedControl());
    return 0;
}

void Copy1Click(DocumentCore& w) {
    const int day = scheduleTargetDay(w);
    if (day == 0) return;
    form::Form& f = w.form();
    // Both paste items become enabled with the first copy.
    f.menuItem("Paste1").setEnabled(true);
    f.menuItem("Pasteall1").setEnabled(true);
    const auto fields = scheduleFields(day);
    for (size_t k = 0; k < fields.size(); ++k) w.scheduleState().TimeClipboard[k] = f.edit(fields[k]).text();
    w.scheduleState().TimeCopied = true;
}

void Paste1Click(DocumentCore& w) {
    if (!w.scheduleState().TimeCopied) return;
    const int day = scheduleTargetDay(w);
    if (day == 0) return;
    if (askReplace(w)) writeRow(w, day, w.scheduleState().TimeClipboard);
}

void Pasteall1Click(DocumentCore& w) {
    if (!w.scheduleState().TimeCopied) return;
    if (askReplace(w)) writeAllRows(w, w.scheduleState().TimeClipboard);
}

void Delete1Click(DocumentCore& w) {
    const int day = scheduleTargetDay(w);
    if (day == 0) return;
    // Delete asks nothing; Delete all asks first, with No preset.
    writeRow(w, day, {"00", "00", "00", "00"});
}

void Deleteall1Click(DocumentCore& w) {
    if (w.ui().askYesNo({messageText(w, 14), messageText(w, 15), MessageIcon::Question, Answer::No}))
        writeAllRows(w, {"00", "00", "00", "00"});
}

void Help3Click(DocumentCore& w) {
    if (w.scheduleState().showHelp) w.scheduleState().showHelp();
}

void ScheduleRowLabelContextPopup(DocumentCore& w, const std::string& label) {
    const int day = scheduleDayOfLabel(label);
    // A name that is not a row label leaves the selection as it was.
    if (day != 0) w.scheduleState().SelectedDay = day;
}

// Clears the selection, so the focused field decides the target row again.
void GroupBox28MouseMove(DocumentCore& w) { w.scheduleState().SelectedDay = 0; }

void installSchedule(DocumentCore& w) {
    form::Form& f = w.form();
    for (int day = 1; day <= kScheduleDays; ++day)
        for (const std::string& field : scheduleFields(day)) {
            // Hour fields are capped at 23 and minute fields at 59.
            const int limit = isScheduleHourField(field) ? kScheduleHourLimit : kScheduleMinuteLimit;
            f.setExitRule(field, [limit](form::Control& c) {
                auto& e = static_cast<form::Edit&>(c);
                // The repaired text is always written back, even when it equals the old text.
                e.setText(repairedScheduleTime(e.text(), limit));
                return false;
            });
        }
    // The function pointer is copied into each rule; w and f are captured by reference.
    auto on = [&f, &w](const char* item, void (*command)(DocumentCore&)) {
        f.setClickRule(item, [&w, command](form::Control&) { command(w); });
    };
    on("Copy1", Copy1Click);
    on("Paste1", Paste1Click);
    on("Pasteall1", Pasteall1Click);
    on("Delete1", Delete1Click);
    on("Deleteall1", Deleteall1Click);
    on("Help3", Help3Click);
}

}  // namespace ostil::document
