/*
 * Prints the settings form as pages of rows. PrintSettings checks the canvas, then
 * SettingsPrintout walks the list from settingsPrintoutLines and prints each PrintLine through one
 * PagedRows, which draws headers and frames and breaks pages. Values come from the form's controls
 * found by name: captions, edit and combo box texts, and choices and switches through
 * ParameterAccess. A control that is not found reads as empty text, which PagedRows leaves
 * unprinted.
 */
#include "print/settings_printout.h"

#include "lang/door_phone_texts.h"
#include "params/button_fields.h"
#include "params/parameter_access.h"
#include "params/parameter_catalogue.h"
#include "print/paged_rows.h"
#include "print/settings_print_geometry.h"
#include "print/settings_printout_lines.h"
#include "params/door_phone_controls.h"

#include <vector>

namespace ostil::print {
namespace {

using params::Parameter;
using params::ValueKind;

const form::Font kHeadingFont = printoutFont(9, true);
const form::Font kBoldRowFont = printoutFont(9, true);
const form::Font kColumnHeadFont = printoutFont(9, false, false, true);

// True for an empty text too.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The page title on every page: the menu caption's accelerator marker, wherever
// the language file puts it, is left out of the print but counted when centring.
PageHeader pageHeaderOf(const SettingsPrintoutInput& in) {
    // The printed title drops the accelerator marker; the raw caption gives the width it is
    // centred by.
    PageTitle title{withoutAcceleratorMarker(in.pageTitle), in.pageTitle};
    return {in.date, title, title};
}

class SettingsPrintout {
public:
    // pages_ is declared before g_, so g_ binds to the geometry of an already constructed
    // PagedRows; swapping the members would bind it to an unbuilt object.
    SettingsPrintout(Canvas& canvas, form::Form& form, const SettingsPrintoutInput& input)
        : pages_(canvas, pageHeaderOf(input)), g_(pages_.geometry()), form_(form), values_(form), in_(input) {}

    void run() {
        // No lines below the first header beyond the gap and one advance.
        pages_.begin(in_.jobTitle, 0);
        for (const PrintLine& line : settingsPrintoutLines()) print(line);
        pages_.finish();
    }

private:
    void advance() { pages_.advance(); }
    int y() const { return pages_.y(); }
    void out(int x, int y, const form::Font& font, const std::string& text) { pages_.out(x, y, font, text); }
    void row(const std::string& caption, const std::string& value, bool boldCaption = false) {
        pages_.row(caption, value, boldCaption ? kBoldRowFont : kRowFont);
    }

    void print(const PrintLine& line) {
        switch (line.kind) {
        case LineKind::SectionTitle:
            pages_.section(captionOf(lang::doorphone::treeItemName(line.index)));
            return;
        case LineKind::Parameter: return parameterRow(line);
        case LineKind::Heading:
            // The heading is the caption of the parameter's group box; the line advances even when
            // the key is unknown.
            if (const Parameter* p = params::findParameter(line.key)) out(g_.labelColumn, y(), kHeadingFont, captionOf(p->groupBox));
            advance();
            return;
        case LineKind::ImpulseHeading: return impulseHeading(line.key);
        case LineKind::Status: return status();
        case LineKind::ScheduleHeads:
            out(g_.valueColumn, y(), kRowFont, captionOf(params::controls::kScheduleDayHeading));
            out(g_.scheduleNightColumn, y(), kRowFont, " - " + captionOf(params::controls::kScheduleNightHeading));
            advance();
            return;
        case LineKind::ScheduleDay: return scheduleDay(line.index);
        case LineKind::ButtonPage: return buttonPage(line.index);
        }
    }

    // An unknown key prints nothing and takes no line. A cut caption keeps labelLimit characters,
    // and a masked value passes through maskedValue.
    void parameterRow(const PrintLine& line) {
        const Parameter* p = params::findParameter(line.key);
        if (!p) return;
        std::string caption = captionOf(p->captionControl);
        if (line.cut) caption = firstCharacters(caption, g_.labelLimit);
        std::string value = valueOf(*p);
        if (line.masked) value = params::maskedValue(value);
        row(caption, value, line.bold);
    }

    std::string valueOf(const Parameter& p) const {
        switch (p.kind) {
        case ValueKind::Choice: {
            // The checked button; with none checked, the last one.
            const int checked = values_.choice(p);
            // With three buttons and none checked, the index is 2.
            return values_.buttonCaption(p, checked < 0 ? static_cast<int>(p.controls.size()) - 1 : checked);
        }
        case ValueKind::Switch: return values_.isOn(p) ? "X" : "-";
        case ValueKind::List:
        case ValueKind::Text: {
            std::string value = textOf(p.control());
            // A unit caption follows the value after one blank.
            if (!p.unitLabel.empty()) value += " " + captionOf(p.unitLabel);
            return value;
        }
        }
        return {};
    }

    // The day mode's group and, as value, the impulse group of the code below it.
    void impulseHeading(const std::string& key) {
        const Parameter* p = params::findParameter(key);
        const form::Control* impulses = p ? form_.find(p->groupBox) : nullptr;
        // Caption of the group's parent and, as the value, the group's own caption; a missing
        // group still takes a line.
        if (impulses) row(captionOf(impulses->parent()), impulses->caption());
        else advance();
    }

    void status() {
        // An extra header gap separates the status block from what came before.
        pages_.moveDown(g_.headerGap);
        pages_.section("Status:");
        row(captionOf("StatusPanel1"), captionOf("StatusPanel3"));
        row(captionOf(params::controls::kModeCaption) + ":", in_.dayMode ? "DAY" : "NIGHT");
        advance();
    }

    // Weekday, day start "hh:mm" at the value column, " - " and the night start 26 mm right of it.
    void scheduleDay(int day) {
        // Each day uses four consecutive Ti keys, hours then minutes for day start and night
        // start: day 3 gives first 8, so key(0) is Ti09 and key(3) is Ti12.
        const int first = (day - 1) * 4;
        auto key = [first](int k) {
            const std::string n = std::to_string(first + k + 1);
            return "Ti" + std::string(n.size() < 2 ? "0" : "") + n;
        };
        auto time = [&](int k) {
            const Parameter* hours = params::findParameter(key(k));
            const Parameter* minutes = params::findParameter(key(k + 1));
            if (!hours || !minutes) return std::string();
            // The colon shown on the form is named after the hours key; without it ":" is used.
            const form::Control* colon = form_.find("LblColon" + hours->key);
            return textOf(hours->control()) + (colon ? colon->caption() : ":") + textOf(minutes->control());
        };
        const Parameter* p = params::findParameter(key(0));
        // Opens a due page before any text, so the line lands on a begun page even when the
        // caption is empty.
        pages_.beginPageIfDue();
        out(g_.labelColumn, y(), kRowFont, p ? captionOf(p->captionControl) : std::string());
        out(g_.valueColumn, y(), kRowFont, time(0));
        out(g_.scheduleNightColumn, y(), kRowFont, " - " + time(2));
        advance();
    }

    // The title with the two column heads, then each button with a number. A page the
    // model does without (its tree entry hidden) is left out while it holds no number:
    // it would print as column heads under an empty title.
    void buttonPage(int page) {
        std::vector<int> buttons;
        // Buttons page*10+1 to page*10+10, capped at kButtonCount: page 2 covers 21 to 30. A
        // button is kept when either of its numbers holds more than blanks.
        for (int b = page * 10 + 1; b <= page * 10 + 10 && b <= params::kButtonCount; ++b)
            if (!blank(textOf(params::firstNumberField(b))) || !blank(textOf(params::secondNumberField(b)))) buttons.push_back(b);
        // The button pages' tree entries start at index 16.
        const form::Control* entry = form_.find(lang::doorphone::treeItemName(16 + page));
        // The page is skipped only when it has no numbers and its entry exists and is hidden; a
        // missing entry still prints the page with an empty title.
        if (buttons.empty() && entry && !entry->visible()) return;

        out(g_.titleColumn, y(), kSectionFont, entry ? entry->caption() : std::string());
        out(g_.firstNumberColumn, y(), kColumnHeadFont, captionOf(params::firstHeadingLabel(page)));
        out(g_.secondNumberColumn, y(), kColumnHeadFont, captionOf(params::secondHeadingLabel(page)));
        advance();
        for (int b : buttons) {
            pages_.beginPageIfDue();
            out(g_.labelColumn, y(), kRowFont, captionOf(params::buttonLabel(b)));
            out(g_.firstNumberColumn, y(), kRowFont, textOf(params::firstNumberField(b)));
            out(g_.secondNumberColumn, y(), kRowFont, textOf(params::secondNumberField(b)));
            advance();
        }
    }

    std::string captionOf(const std::string& control) const {
        const form::Control* c = form_.find(control);
        return c ? c->caption() : std::string();
    }

    std::string textOf(const std::string& control) const {
        const form::Control* c = form_.find(control);
        // Only edits and combo boxes yield text; other controls give an empty string.
        if (auto* e = dynamic_cast<const form::Edit*>(c)) return e->text();
        if (auto* box = dynamic_cast<const form::ComboBox*>(c)) return box->text();
        return {};
    }

    PagedRows pages_;
    const SettingsPrintGeometry& g_;
    const form::Form& form_;
    // Values by catalogue row; lists and edits print the text the control shows.
    params::ParameterAccess values_;
    const SettingsPrintoutInput& in_;
};

}  // namespace

void PrintSettings(Canvas& canvas, form::Form& form, const SettingsPrintoutInput& input) {
    // A canvas with no size or resolution gets no print job at all.
    if (!canPrintOn(canvas)) return;
    SettingsPrintout(canvas, form, input).run();
}

}  // namespace ostil::print
