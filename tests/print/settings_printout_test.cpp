#include "print/settings_printout.h"

#include "document/main_window_form.h"
#include "document/parameter_pages.h"
#include "params/button_fields.h"
#include "params/parameter_catalogue.h"
#include "print/recording_canvas.h"
#include "print/settings_print_geometry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ostil::print {
namespace {

using params::Parameter;
using params::ValueKind;

// A4 at 600 dpi: 23.62 pixels per millimetre.
constexpr int kLineHeight = 118;   // 5 mm
constexpr int kTitleColumn = 330;  // 14 mm
constexpr int kLabelColumn = 472;  // 20 mm
constexpr int kValueColumn = 2668;
constexpr int kFirstNumberColumn = 1850;
constexpr int kSecondNumberColumn = 3464;
constexpr int kBottomLimit = 7016 - 354 - kLineHeight;  // 15 mm and a line above the page's end

struct Printout {
    form::Form form{"TForm1"};
    SettingsPrintoutInput input{"OstilSet print", "Print Ostil Set", "24.12.2025", false};
    RecordingCanvas canvas;

    explicit Printout(int width = 4960, int height = 7016, int dpi = 600) : canvas(width, height, dpi) {
        document::buildMainWindowFrame(form);
        document::addParameterPages(form);
    }

    // Every parameter holds a value of its own: the second choice, the last list
    // item, switches on, edits "t" + key (the timetable keeps its two digits).
    void fillDistinctively() {
        for (const Parameter& p : params::parameters()) {
            switch (p.kind) {
            case ValueKind::Choice: form.radio(p.controls[1]).setChecked(true); break;
            case ValueKind::Switch: form.checkBox(p.control()).setChecked(true); break;
            case ValueKind::List: form.combo(p.control()).setItemIndex(static_cast<int>(p.items.size()) - 1); break;
            case ValueKind::Text: form.edit(p.control()).setText(p.key.rfind("Ti", 0) == 0 ? p.key.substr(2) : "t" + p.key); break;
            }
        }
    }

    RecordingCanvas& print() {
        PrintSettings(canvas, form, input);
        return canvas;
    }

    // The text at a column on the line of `caption` (printed at the label column).
    std::string valueBeside(const std::string& caption, int column = kValueColumn) const {
        for (const DrawnText& c : canvas.texts) {
            if (c.text != caption || c.x != kLabelColumn) continue;
            for (const DrawnText& v : canvas.texts)
                if (v.page == c.page && v.y == c.y && v.x == column) return v.text;
            return {};
        }
        return "<no row " + caption + ">";
    }
    int rowsCaptioned(const std::string& caption) const {
        int n = 0;
        for (const DrawnText& t : canvas.texts) n += t.text == caption && t.x == kLabelColumn;
        return n;
    }
};

// Width of a text on the recording canvas at 600 dpi.
int textWidth(int size, const std::string& text) {
    RecordingCanvas measure;
    form::Font f;
    f.size = size;
    measure.setFont(f);
    return measure.textWidth(text);
}

std::string expectedValue(const form::Form& f, const Parameter& p) {
    switch (p.kind) {
    case ValueKind::Choice: return f.radio(p.controls[1]).caption();
    case ValueKind::Switch: return "X";
    case ValueKind::List:
    case ValueKind::Text: {
        std::string v = p.kind == ValueKind::List ? f.combo(p.control()).text() : f.edit(p.control()).text();
        return p.unit.empty() ? v : v + " " + p.unit;
    }
    }
    return {};
}

TEST(SettingsPrintGeometry, ColumnsFrameAndCaptionLimitFollowPageSizeAndResolution) {
    SettingsPrintGeometry a4(4960, 7016, 600);
    EXPECT_EQ(a4.lineHeight, kLineHeight);
    EXPECT_EQ(a4.titleColumn, kTitleColumn);
    EXPECT_EQ(a4.labelColumn, kLabelColumn);
    EXPECT_EQ(a4.valueColumn, kValueColumn);  // 113 mm
    EXPECT_EQ(a4.firstNumberColumn, kFirstNumberColumn);  // 78 mm
    EXPECT_EQ(a4.secondNumberColumn, kSecondNumberColumn);  // 147 mm
    EXPECT_EQ(a4.frame, (Rect{236, 236, 4723, 6779}));
    EXPECT_EQ(a4.labelLimit, 55);
    EXPECT_EQ(a4.bottomLimit, kBottomLimit);

    // 200 mm of printable width at 300 dpi: the value column moves to 108 mm, captions keep 52 characters.
    SettingsPrintGeometry narrow(2362, 3300, 300);
    EXPECT_NEAR(narrow.units.inMm(narrow.valueColumn), 108, 0.1);
    EXPECT_EQ(narrow.labelLimit, 52);
    EXPECT_EQ(narrow.lineHeight, 59);
}

TEST(SettingsPrintout, EveryParameterPrintsOnceWithItsCaptionAndShownValue) {
    Printout p;
    p.fillDistinctively();
    p.print();
    for (const Parameter& param : params::parameters()) {
        // The timetable, the model and the external codes (captioned "1" to "5" and "*") follow below.
        if (param.key.rfind("Ti", 0) == 0 || param.key == "Modl" || param.captionControl.rfind("Lbl", 0) == 0) continue;
        std::string caption = p.form.find(param.captionControl)->caption();
        if (p.rowsCaptioned(caption) == 0) caption = firstCharacters(caption, 55);
        EXPECT_EQ(p.rowsCaptioned(caption), 1) << param.key;
        std::string value = param.key == "Pass" ? "*****" : expectedValue(p.form, param);
        EXPECT_EQ(p.valueBeside(caption), value) << param.key;
    }
    // The model stands on the model page and again with the telephone numbers.
    EXPECT_EQ(p.rowsCaptioned("Type of DoorPhone (model):"), 2);
    EXPECT_EQ(p.valueBeside("Type of DoorPhone (model):"), "Ostil Zemi");

    // External codes: per day mode, the mode's group with "1 impuls", the five codes, the
    // group with "2 impulses" and the "*" code.
    std::vector<std::string> codes;
    for (const DrawnText& t : p.canvas.texts)
        if (t.x == kValueColumn && t.text.size() == 5 && t.text.rfind("tK", 0) == 0 && t.text.find_first_of("odn") == 2)
            codes.push_back(t.text);
    ASSERT_EQ(codes.size(), 36u);
    EXPECT_EQ(codes[0], "tKo11");
    EXPECT_EQ(codes[5], "tKo61");
    EXPECT_EQ(codes[35], "tKn62");
    EXPECT_EQ(p.rowsCaptioned("321 Day + Night mode"), 2);
    EXPECT_EQ(p.rowsCaptioned("342 Night mode"), 2);

    // The timetable: day start at the value column, night start 26 mm to the right.
    EXPECT_EQ(p.valueBeside("00 Sunday"), "01:02");
    EXPECT_EQ(p.valueBeside("00 Sunday", kValueColumn + 614), " - 03:04");
    EXPECT_EQ(p.valueBeside("06 Saturday", kValueColumn + 614), " - 27:28");
    EXPECT_EQ(p.canvas.count(" - Starting night"), 1);
}

TEST(SettingsPrintout, ValueFormsAndCaptionCuts) {
    Printout p;
    p.fillDistinctively();
    p.form.edit("Edit1").setText("7316");
    const std::string longCaption(70, 'c');
    p.form.label("Label10").setCaption(longCaption + ":");  // the password's: cut
    p.form.label("Label13").setCaption(longCaption + "!");  // a hang-up code's: printed whole
    for (const std::string& b : params::findParameter("Exb2")->controls) p.form.radio(b).setChecked(false);
    p.form.checkBox("CheckBox3").setChecked(false);
    p.input.dayMode = true;
    p.print();

    EXPECT_EQ(p.valueBeside(std::string(55, 'c')), "****");
    EXPECT_EQ(p.valueBeside(longCaption + "!"), "tKhg1");
    // A choice with no button checked prints its last button.
    EXPECT_EQ(p.valueBeside("3*2 Exit button"), "2 impulses");
    EXPECT_EQ(p.valueBeside("74 Soft clipping at transmit and receive"), "-");
    EXPECT_EQ(p.valueBeside("Mode:"), "DAY");
    EXPECT_TRUE(p.canvas.find("3#5 Activate from other mode of relay:")->font.bold);
    EXPECT_FALSE(p.canvas.find("3#4 Activate from telephone (internal code):")->font.bold);
}

TEST(SettingsPrintout, AValueWiderThanTheFrameGoesOnOverTheNextLines) {
    Printout p;
    p.form.radio(params::findParameter("Mor2")->controls[4]).setChecked(true);  // mode 5: the longest caption
    p.print();
    const DrawnText* row = p.canvas.find("312 Mode of relay 2");
    ASSERT_NE(row, nullptr);
    std::string joined;
    for (const DrawnText& t : p.canvas.texts)
        if (t.page == row->page && t.x == kValueColumn && (t.y == row->y || t.y == row->y + kLineHeight)) {
            joined += (joined.empty() ? "" : " ") + t.text;
            EXPECT_LE(t.x + textWidth(9, t.text), 4723 - 47) << "beyond the frame: " << t.text;
        }
    EXPECT_EQ(joined, "gradual switching - after the relay 1 and delay, switch relay 2 (2 doors)");
    // The next row follows below the continuation.
    EXPECT_EQ(p.canvas.find("312* Number of button:")->y, row->y + 2 * kLineHeight);
}

TEST(SettingsPrintout, PhoneNumbersStandInTheirColumnsAndBlankButtonsAreLeftOut) {
    Printout p;
    p.form.edit(params::firstNumberField(1)).setText("111");
    p.form.edit(params::secondNumberField(2)).setText("222");
    p.form.edit(params::firstNumberField(11)).setText("0601");
    p.form.edit(params::secondNumberField(11)).setText("0602");
    p.form.edit(params::firstNumberField(99)).setText("999");
    p.form.edit(params::firstNumberField(5)).setText("   ");  // blanks only: no number
    p.print();

    std::vector<std::string> buttons;
    for (const DrawnText& t : p.canvas.texts)
        if (t.x == kLabelColumn && t.text.rfind("Button", 0) == 0) buttons.push_back(t.text);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Button  1", "Button  2", "Button 11", "Button 99"}));
    EXPECT_EQ(p.valueBeside("Button  1", kFirstNumberColumn), "111");
    EXPECT_EQ(p.valueBeside("Button  1", kSecondNumberColumn), "");
    EXPECT_EQ(p.valueBeside("Button  2", kSecondNumberColumn), "222");
    EXPECT_EQ(p.valueBeside("Button 11", kFirstNumberColumn), "0601");
    EXPECT_EQ(p.valueBeside("Button 11", kSecondNumberColumn), "0602");
    EXPECT_EQ(p.valueBeside("Button 99", kFirstNumberColumn), "999");

    // Each button page's title carries the two column heads on its line.
    for (int page = 0; page < params::kButtonPageCount; ++page) {
        const std::string title = p.form.treeItem("TreeItem" + std::to_string(16 + page)).caption();
        const DrawnText* t = p.canvas.find(title);
        ASSERT_NE(t, nullptr) << title;
        EXPECT_EQ(t->x, kTitleColumn);
        int heads = 0;
        for (const DrawnText& h : p.canvas.texts)
            if (h.page == t->page && h.y == t->y && h.font.underline && !h.font.bold) {
                EXPECT_EQ(h.x, h.text == "Day / Group1" ? kFirstNumberColumn : kSecondNumberColumn) << h.text;
                ++heads;
            }
        EXPECT_EQ(heads, 2) << title;
    }
}

TEST(SettingsPrintout, AllNumbersBlankPrintsTheButtonTitlesWithoutRows) {
    Printout p;
    p.print();
    EXPECT_EQ(p.canvas.count("Day / Group1"), 10);
    EXPECT_EQ(p.canvas.count("Night / Group2"), 10);
    for (const DrawnText& t : p.canvas.texts)
        if (t.x == kLabelColumn) {
            EXPECT_NE(t.text.rfind("Button", 0), 0u) << t.text;
        }
}

TEST(SettingsPrintout, AButtonPageTheModelHidesIsLeftOutUnlessItHoldsANumber) {
    Printout p;
    for (int entry = 17; entry <= 25; ++entry) {  // a model with up to ten buttons
        p.form.treeItem("TreeItem" + std::to_string(entry)).setCaption("");
        p.form.treeItem("TreeItem" + std::to_string(entry)).setVisible(false);
    }
    p.form.edit(params::secondNumberField(35)).setText("350");  // left from a larger model
    p.print();
    // The first page, and the hidden one that holds a number.
    EXPECT_EQ(p.canvas.count("Day / Group1"), 2);
    EXPECT_EQ(p.canvas.count("Night / Group2"), 2);
    EXPECT_EQ(p.valueBeside("Button 35", kSecondNumberColumn), "350");
}

TEST(SettingsPrintout, SectionsFollowThePageTreeUnderTheStatus) {
    Printout p;
    p.form.panel("StatusPanel1").setCaption("Firmware: 2.41");
    p.form.panel("StatusPanel3").setCaption("Reset: 17");
    p.print();
    std::vector<std::string> titles;
    for (const DrawnText& t : p.canvas.texts)
        if (t.x == kTitleColumn && t.font.underline) titles.push_back(t.text);
    std::vector<std::string> expected;
    for (int i = 0; i < 26; ++i) {
        expected.push_back(p.form.treeItem("TreeItem" + std::to_string(i)).caption());
        if (i == 0) expected.push_back("Status:");
    }
    EXPECT_EQ(titles, expected);
    const DrawnText* section = p.canvas.find("Basic parameters");
    EXPECT_TRUE(section->font.bold && section->font.italic && section->font.underline);
    EXPECT_EQ(section->font.size, 10);
    EXPECT_EQ(p.valueBeside("Firmware: 2.41"), "Reset: 17");
    EXPECT_EQ(p.valueBeside("Mode:"), "NIGHT");
    // Headings of groups stand bold at the label column, alone on their line.
    const DrawnText* heading = p.canvas.find("Operation time");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x, kLabelColumn);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(p.valueBeside("Operation time"), "");
}

// Date, title and page number on every page, the blue frame once per page, rows
// between the header and the bottom margin, and no page that holds only its header.
void expectWholePages(const RecordingCanvas& c, const SettingsPrintoutInput& in) {
    ASSERT_EQ(c.documentsBegun, 1);
    ASSERT_EQ(c.documentsEnded, 1);
    EXPECT_EQ(c.strayDrawings, 0);
    EXPECT_EQ(c.title, "OstilSet print");
    const SettingsPrintGeometry g(c.pageWidth(), c.pageHeight(), c.dpiX());
    for (int page = 1; page <= c.pages; ++page) {
        const std::vector<DrawnText> texts = c.textsOn(page);
        ASSERT_GE(texts.size(), 4u) << "page " << page << " holds only its header";
        EXPECT_EQ(texts[0].text, in.date);
        EXPECT_EQ(texts[0].x, g.titleColumn);
        EXPECT_EQ(texts[1].text, "Print Ostil Set");
        EXPECT_EQ(texts[2].text, "   Pg.- " + std::to_string(page) + " -");
        const int headerY = texts[0].y;
        EXPECT_EQ(headerY, g.firstLineOfPage);
        int lowest = 0;
        for (size_t i = 3; i < texts.size(); ++i) {
            EXPECT_GE(texts[i].y, headerY + g.headerGap + g.lineHeight) << texts[i].text;
            EXPECT_LT(texts[i].y, g.bottomLimit) << texts[i].text;
            lowest = std::max(lowest, texts[i].y);
        }
        // A page ends only where the next line would reach the bottom margin.
        if (page < c.pages) {
            EXPECT_GE(lowest + g.lineHeight, g.bottomLimit) << "page " << page;
        }
        int frames = 0;
        for (const DrawnRect& r : c.rects)
            if (r.page == page) {
                EXPECT_EQ(r.rect, g.frame);
                EXPECT_EQ(r.color, kBlue);
                EXPECT_FALSE(r.filled);
                ++frames;
            }
        EXPECT_EQ(frames, 1) << "page " << page;
    }
}

TEST(SettingsPrintout, EveryPageHasHeaderAndFrameAndBreaksAtTheBottomMargin) {
    Printout p;
    p.fillDistinctively();
    for (int b = 1; b <= params::kButtonCount; ++b) p.form.edit(params::firstNumberField(b)).setText(std::to_string(b));
    p.print();
    EXPECT_GE(p.canvas.pages, 5);
    expectWholePages(p.canvas, p.input);
    // Header: the title centred on the value column, the page number ending 15 mm before the right edge.
    const DrawnText title = p.canvas.textsOn(1)[1];
    EXPECT_EQ(title.x, kValueColumn - textWidth(12, "Print Ostil Set") / 2);
    EXPECT_EQ(title.font.size, 12);
    EXPECT_TRUE(title.font.bold);
    const DrawnText number = p.canvas.textsOn(2)[2];
    EXPECT_EQ(number.x + textWidth(10, number.text), 4960 - 354);

    // Whatever the page height, the last row's page break adds no page with nothing but the header.
    for (int height = 3000; height < 3000 + 2 * kLineHeight; height += 13) {
        Printout q(4960, height, 600);
        q.print();
        SCOPED_TRACE(height);
        expectWholePages(q.canvas, q.input);
    }
}

TEST(SettingsPrintout, TheAcceleratorMarkerIsCentredWithButNotPrinted) {
    Printout p;
    p.input.pageTitle = "&Print Ostil Set";
    p.print();
    const DrawnText title = p.canvas.textsOn(1)[1];
    EXPECT_EQ(title.text, "Print Ostil Set");
    EXPECT_EQ(title.x, kValueColumn - textWidth(12, "&Print Ostil Set") / 2);

    // A language file may put the marker anywhere; "&&" is a plain "&".
    for (const auto& [caption, printed] : {std::pair{"Ti&sk Ostil Set", "Tisk Ostil Set"},
                                           std::pair{"Print && &go", "Print & go"}}) {
        Printout q;
        q.input.pageTitle = caption;
        q.print();
        EXPECT_EQ(q.canvas.textsOn(1)[1].text, printed);
    }
}

TEST(SettingsPrintout, APrinterWithoutSizeGetsNothing) {
    Printout p(0, 0, 0);
    p.print();
    EXPECT_EQ(p.canvas.documentsBegun, 0);
    EXPECT_TRUE(p.canvas.texts.empty());
}

TEST(FirstCharacters, CountsCharactersNotBytes) {
    EXPECT_EQ(firstCharacters("Zpoždění aktivace", 5), "Zpožd");
    EXPECT_EQ(firstCharacters("abc", 5), "abc");
    EXPECT_EQ(firstCharacters("abc", 0), "");
}

}  // namespace
}  // namespace ostil::print
