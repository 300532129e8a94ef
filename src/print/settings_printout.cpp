#include "print/settings_printout.h"

#include "lang/door_phone_texts.h"
#include "params/button_fields.h"
#include "params/parameter_access.h"
#include "params/parameter_catalogue.h"
#include "print/settings_print_geometry.h"
#include "print/settings_printout_lines.h"

#include <vector>

namespace ostil::print {
namespace {

using params::Parameter;
using params::ValueKind;

// The column widths and the caption limit were laid out for Arial's widths.
form::Font fontOf(int size, bool bold = false, bool italic = false, bool underline = false) {
    form::Font f;
    f.name = "Arial";
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

const form::Font kDateFont = fontOf(9);
const form::Font kPageTitleFont = fontOf(12, true);
const form::Font kPageNumberFont = fontOf(10, true);
const form::Font kSectionFont = fontOf(10, true, true, true);
const form::Font kHeadingFont = fontOf(9, true);
const form::Font kRowFont = fontOf(9);
const form::Font kBoldRowFont = fontOf(9, true);
const form::Font kColumnHeadFont = fontOf(9, false, false, true);

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

class SettingsPrintout {
public:
    SettingsPrintout(Canvas& canvas, form::Form& form, const SettingsPrintoutInput& input)
        : c_(canvas), form_(form), values_(form), in_(input), g_(canvas.pageWidth(), canvas.pageHeight(), canvas.dpiX()) {}

    void run() {
        c_.beginDocument(in_.jobTitle);
        c_.setTextColor(kBlack);
        pageNumber_ = 1;
        y_ = g_.units.mm(10);
        advance();
        headerY_ = y_;
        startPageIfNeeded();
        y_ += g_.headerGap;
        advance();
        for (const PrintLine& line : settingsPrintoutLines()) print(line);
        // The last advance only closes the page: it draws the frame and begins no new page.
        y_ = 1000000;
        advance(true);
        c_.endDocument();
    }

private:
    // Moves to the next line; at the bottom the page gets its frame and the next
    // page is due. That page is begun when something is printed on it, so a
    // printout never ends with a page holding nothing but its header.
    void advance(bool finishing = false) {
        y_ += g_.lineHeight;
        if (y_ < g_.bottomLimit) return;
        if (pageOpen_) {
            c_.frameRect(g_.frame, kBlue);
            pageOpen_ = false;
        }
        if (finishing) return;
        ++pageNumber_;
        headerY_ = g_.firstLineOfPage;
        y_ = headerY_ + g_.headerGap + g_.lineHeight;
    }

    void startPageIfNeeded() {
        if (pageOpen_) return;
        if (pagesBegun_ > 0) c_.newPage();
        ++pagesBegun_;
        pageOpen_ = true;
        header();
    }

    // Date, page title centred on the value column, page number ending 15 mm before the right edge.
    void header() {
        out(g_.titleColumn, headerY_, kDateFont, in_.date);
        c_.setFont(kPageTitleFont);
        std::string title = in_.pageTitle;
        const int width = c_.textWidth(title);
        if (!title.empty() && title.front() == '&') title.erase(0, 1);
        out(g_.valueColumn - width / 2, headerY_, kPageTitleFont, title);
        const std::string number = "   Pg.- " + std::to_string(pageNumber_) + " -";
        c_.setFont(kPageNumberFont);
        out(g_.width - g_.units.mm(15) - c_.textWidth(number), headerY_, kPageNumberFont, number);
    }

    void out(int x, int y, const form::Font& font, const std::string& text) {
        if (text.empty()) return;
        startPageIfNeeded();
        c_.setFont(font);
        c_.textOut(x, y, text);
    }

    // A caption at the label column and a value at the value column, then the next line.
    // A value too wide for the frame goes on over the next lines rather than off the paper.
    void row(const std::string& caption, const std::string& value, bool boldCaption = false) {
        startPageIfNeeded();
        out(g_.labelColumn, y_, boldCaption ? kBoldRowFont : kRowFont, caption);
        c_.setFont(kRowFont);
        const std::vector<std::string> lines = wrap(value, g_.frame.right - g_.units.mm(2) - g_.valueColumn);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) advance();
            out(g_.valueColumn, y_, kRowFont, lines[i]);
        }
        advance();
    }

    // Splits a text at blanks into lines no wider than `width` in the current font; a
    // word wider than that is split between characters.
    std::vector<std::string> wrap(const std::string& text, int width) {
        if (width <= 0 || c_.textWidth(text) <= width) return {text};
        std::vector<std::string> lines;
        std::string line;
        size_t i = 0;
        while (i < text.size()) {
            // The next word with the blanks in front of it.
            const size_t wordStart = text.find_first_not_of(' ', i);
            if (wordStart == std::string::npos) break;
            size_t end = text.find(' ', wordStart);
            if (end == std::string::npos) end = text.size();
            const std::string word = text.substr(i, end - i);
            if (c_.textWidth(line + word) <= width) {
                line += word;
                i = end;
            } else if (!line.empty()) {
                lines.push_back(line);
                line.clear();
                while (i < text.size() && text[i] == ' ') ++i;  // no line starts with the blank that broke it
            } else {
                const size_t cut = fittingPrefix(text, i, end, width);
                lines.push_back(text.substr(i, cut - i));
                i = cut;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // The end of the longest run of whole characters from `begin` (before `end`) that
    // fits the width; at least one character.
    size_t fittingPrefix(const std::string& text, size_t begin, size_t end, int width) {
        auto nextCharacter = [&](size_t at) {
            do ++at;
            while (at < end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
            return at;
        };
        size_t fits = nextCharacter(begin);
        while (fits < end) {
            const size_t next = nextCharacter(fits);
            if (c_.textWidth(text.substr(begin, next - begin)) > width) break;
            fits = next;
        }
        return fits;
    }

    void print(const PrintLine& line) {
        switch (line.kind) {
        case LineKind::SectionTitle:
            out(g_.titleColumn, y_, kSectionFont, captionOf(lang::doorphone::treeItemName(line.index)));
            advance();
            return;
        case LineKind::Parameter: return parameterRow(line);
        case LineKind::Heading:
            if (const Parameter* p = params::findParameter(line.key)) out(g_.labelColumn, y_, kHeadingFont, captionOf(p->groupBox));
            advance();
            return;
        case LineKind::ImpulseHeading: return impulseHeading(line.key);
        case LineKind::Status: return status();
        case LineKind::ScheduleHeads:
            out(g_.valueColumn, y_, kRowFont, captionOf("Label107"));
            out(g_.scheduleNightColumn, y_, kRowFont, " - " + captionOf("Label106"));
            advance();
            return;
        case LineKind::ScheduleDay: return scheduleDay(line.index);
        case LineKind::ButtonPage: return buttonPage(line.index);
        }
    }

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
            return values_.buttonCaption(p, checked < 0 ? static_cast<int>(p.controls.size()) - 1 : checked);
        }
        case ValueKind::Switch: return values_.isOn(p) ? "X" : "-";
        case ValueKind::List:
        case ValueKind::Text: {
            std::string value = textOf(p.control());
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
        if (impulses) row(captionOf(impulses->parent()), impulses->caption());
        else advance();
    }

    void status() {
        y_ += g_.headerGap;
        out(g_.titleColumn, y_, kSectionFont, "Status:");
        advance();
        row(captionOf("StatusPanel1"), captionOf("StatusPanel3"));
        row(captionOf("Label60") + ":", in_.dayMode ? "DAY" : "NIGHT");
        advance();
    }

    // Weekday, day start "hh:mm" at the value column, " - " and the night start 26 mm right of it.
    void scheduleDay(int day) {
        const int first = (day - 1) * 4;
        auto key = [first](int k) {
            const std::string n = std::to_string(first + k + 1);
            return "Ti" + std::string(n.size() < 2 ? "0" : "") + n;
        };
        auto time = [&](int k) {
            const Parameter* hours = params::findParameter(key(k));
            const Parameter* minutes = params::findParameter(key(k + 1));
            if (!hours || !minutes) return std::string();
            const form::Control* colon = form_.find("LblColon" + hours->key);
            return textOf(hours->control()) + (colon ? colon->caption() : ":") + textOf(minutes->control());
        };
        const Parameter* p = params::findParameter(key(0));
        startPageIfNeeded();
        out(g_.labelColumn, y_, kRowFont, p ? captionOf(p->captionControl) : std::string());
        out(g_.valueColumn, y_, kRowFont, time(0));
        out(g_.scheduleNightColumn, y_, kRowFont, " - " + time(2));
        advance();
    }

    // The title with the two column heads, then each button with a number. A page the
    // model does without (its tree entry hidden) is left out while it holds no number:
    // it would print as column heads under an empty title.
    void buttonPage(int page) {
        std::vector<int> buttons;
        for (int b = page * 10 + 1; b <= page * 10 + 10 && b <= params::kButtonCount; ++b)
            if (!blank(textOf(params::firstNumberField(b))) || !blank(textOf(params::secondNumberField(b)))) buttons.push_back(b);
        const form::Control* entry = form_.find(lang::doorphone::treeItemName(16 + page));
        if (buttons.empty() && entry && !entry->visible()) return;

        out(g_.titleColumn, y_, kSectionFont, entry ? entry->caption() : std::string());
        out(g_.firstNumberColumn, y_, kColumnHeadFont, captionOf(params::firstHeadingLabel(page)));
        out(g_.secondNumberColumn, y_, kColumnHeadFont, captionOf(params::secondHeadingLabel(page)));
        advance();
        for (int b : buttons) {
            startPageIfNeeded();
            out(g_.labelColumn, y_, kRowFont, captionOf(params::buttonLabel(b)));
            out(g_.firstNumberColumn, y_, kRowFont, textOf(params::firstNumberField(b)));
            out(g_.secondNumberColumn, y_, kRowFont, textOf(params::secondNumberField(b)));
            advance();
        }
    }

    std::string captionOf(const std::string& control) const {
        const form::Control* c = form_.find(control);
        return c ? c->caption() : std::string();
    }

    std::string textOf(const std::string& control) const {
        const form::Control* c = form_.find(control);
        if (auto* e = dynamic_cast<const form::Edit*>(c)) return e->text();
        if (auto* box = dynamic_cast<const form::ComboBox*>(c)) return box->text();
        return {};
    }

    Canvas& c_;
    const form::Form& form_;
    // Values by catalogue row; lists and edits print the text the control shows.
    params::ParameterAccess values_;
    const SettingsPrintoutInput& in_;
    SettingsPrintGeometry g_;
    int y_ = 0;
    int headerY_ = 0;
    int pageNumber_ = 1;
    int pagesBegun_ = 0;
    bool pageOpen_ = false;
};

}  // namespace

std::string firstCharacters(const std::string& text, int limit) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (n++ == limit) return text.substr(0, i);
    }
    return text;
}

void PrintSettings(Canvas& canvas, form::Form& form, const SettingsPrintoutInput& input) {
    // A printer that reports no size or resolution gets nothing rather than a division by zero.
    if (canvas.dpiX() <= 0 || canvas.pageWidth() <= 0 || canvas.pageHeight() <= 0) return;
    SettingsPrintout(canvas, form, input).run();
}

}  // namespace ostil::print
