/*
 * Checks the keypad settings printout against a recording canvas. Printout builds a fresh window
 * form and PrintKeypadSettings draws it at 254 dpi on a 2000-pixel-wide page; transcript() then
 * regroups the drawn texts by page and line into headings and "caption | value" rows.
 * SettingsPrintGeometry, recomputed from the canvas size, supplies the columns and limits, and
 * expectWholePages checks the header, frame and margins of every page. The print command tests
 * drive the same drawing through the window's menu, using a RecordingPrintHost that counts
 * dialogs, records cursor changes and holds the canvas.
 */
#include "keypad/keypad_printout.h"

#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_window_form.h"
#include "print/print_host.h"
#include "print/recording_canvas.h"
#include "print/settings_print_geometry.h"
#include "platform/ini_file.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace ostil::keypad {
namespace {

using print::DrawnText;
using print::RecordingCanvas;

// At 254 dpi a millimetre is 10 pixels: a 200 mm wide page is 2000 pixels.
constexpr int kDpi = 254;
constexpr int kWidth = 2000;
constexpr int kA4Height = 2970;
constexpr int kTitleColumn = 140;
constexpr int kLabelColumn = 200;
// Worked out: a 200 mm page less 20 mm, halved, plus 18 mm gives 108 mm, and at 10 pixels per
// millimetre that is 1080.
constexpr int kValueColumn = 1080;  // (200 - 20) / 2 + 18 mm

// Date, title with its '&' accelerator marker, then the texts printed for a checked and an
// unchecked box; the page header shows the title without the '&'.
const KeypadPrintoutInput kInput{"24.12.2026", "&Tisk nastavení", "Ano", "Ne"};

struct Printout {
    form::Form form{"TForm1"};
    RecordingCanvas canvas;

    // Height defaults to A4's 297 mm; shorter heights force page breaks, and 0 stands for a
    // printer without a size.
    explicit Printout(int height = kA4Height) : canvas(kWidth, height, kDpi) { buildKeypadWindowForm(form); }

    RecordingCanvas& print(const KeypadPrintoutInput& input = kInput) {
        PrintKeypadSettings(canvas, form, input);
        return canvas;
    }
};

// The printed lines below the page headers, in order: "# heading" for a text at the
// title column, "caption | value" for a row.
std::vector<std::string> transcript(const RecordingCanvas& c) {
    const print::SettingsPrintGeometry g(c.pageWidth(), c.pageHeight(), c.dpiX());
    // Keying by page and y, then by x, orders the lines down each page in turn and the texts on a
    // line left to right.
    std::map<std::pair<int, int>, std::map<int, std::string>> lines;
    for (const DrawnText& t : c.texts) lines[{t.page, t.y}][t.x] = t.text;
    std::vector<std::string> out;
    for (const auto& [at, texts] : lines) {
        // Any line with exactly three texts is taken for a page header and dropped.
        if (texts.size() == 3) continue;  // a page header: date, title, page number
        std::string line;
        for (const auto& [x, text] : texts) {
            if (x == g.titleColumn) line += "# " + text;
            else if (x == g.labelColumn) line += text;
            else if (x == g.valueColumn) line += " | " + text;
            else line += " @" + std::to_string(x) + " " + text;
        }
        out.push_back(line);
    }
    return out;
}

// Every list parameter starts at index 1, then a few get specific indexes. ComboBox8 at -1 prints
// its caption with no value column, and an empty code prints only its row number, e.g. the bare
// "2".
TEST(KeypadPrintout, EveryGroupAndRowInOrderWithTheValuesShown) {
    Printout p;
    for (const KeypadParameter& k : keypadParameters())
        if (k.kind() == params::ValueKind::List) p.form.combo(k.control()).setItemIndex(1);
    p.form.combo("ComboBox1").setItemIndex(3);
    p.form.combo("ComboBox4").setItemIndex(2);
    p.form.combo("ComboBox8").setItemIndex(-1);
    p.form.checkBox("CheckBox1").setChecked(true);
    p.form.checkBox("CheckBox2").setChecked(false);
    p.form.checkBox("CheckBox5").setChecked(true);
    p.form.checkBox("CheckBox3").setChecked(true);
    p.form.checkBox("CheckBox4").setChecked(false);
    p.form.edit("Edit1").setText("1234");
    p.form.edit("Edit20").setText("98765432");
    auto shown = [&](const char* box) { return p.form.combo(box).text(); };
    // Makes sure index 3 has a visible text, so the expected row does not degrade to an empty
    // value.
    ASSERT_FALSE(shown("ComboBox1").empty());
    p.print();

    std::vector<std::string> expected = {
        "# Spínač v klávesnici",
        "Doba sepnutí: | " + shown("ComboBox1"),
        "Režim spínace: | On-Off",
        "Doba mezi impulsy: | " + shown("ComboBox5"),
        "# Ovládání ze ZemiDP",
        "Doba sepnutí: | " + shown("ComboBox2"),
        "Doba pred sepnutím: | " + shown("ComboBox6"),
        "# Odchozí tlacítko",
        "Doba sepnutí: | " + shown("ComboBox3"),
        "Doba držení tlacítka: | " + shown("ComboBox7"),
        "Reaguje na rozpojení | Ano",
        "# ZemiDoorPhone",
        "Připojení ZemiDoorPhone | Ne",
        "Ovládá spínač v ZemiDoorPhone | Ano",
        "# Nastavení klávesnice",
        "Čas mezi stisky tlačítek [sec] :",  // nothing selected: no value
        " Zvuková signalizace  | Ano",
        "Optická signalizace LED | Ne",
        "# Hesla spinac v klávesnici",
        "1 | 1234",
    };
    for (int n = 2; n <= 10; ++n) expected.push_back(std::to_string(n));
    expected.push_back("# Hesla spinac v ZemiDoorPhone");
    for (int n = 1; n <= 9; ++n) expected.push_back(std::to_string(n));
    expected.push_back("10 | 98765432");
    EXPECT_EQ(transcript(p.canvas), expected);

    // Every parameter of the set prints, once.
    std::multiset<std::string> printed;
    for (const KeypadPrintSection& s : keypadPrintSections()) printed.insert(s.controls.begin(), s.controls.end());
    EXPECT_EQ(printed.size(), keypadParameters().size());
    for (const KeypadParameter& k : keypadParameters()) EXPECT_EQ(printed.count(k.control()), 1u) << k.control();
}

TEST(KeypadPrintout, ColumnsFontsAndCaptionCutOnA200mmWidePage) {
    Printout p;
    const std::string longCaption(80, 'x');
    p.form.label("Label21").setCaption(longCaption);
    p.form.label("Label1").setCaption("Kód číslo jedna, dlouhý popisek, který se nevejde do sloupce popisků");
    p.print();
    const print::SettingsPrintGeometry g(kWidth, kA4Height, kDpi);
    EXPECT_EQ(g.valueColumn, kValueColumn);
    // labelLimit counts characters: 80 'x' are cut to 52, and the Czech caption keeps 52
    // characters even though its UTF-8 form is longer in bytes.
    EXPECT_EQ(g.labelLimit, 52);
    EXPECT_NE(p.canvas.find(std::string(52, 'x')), nullptr);
    EXPECT_EQ(p.canvas.find(longCaption), nullptr);
    EXPECT_NE(p.canvas.find("Kód číslo jedna, dlouhý popisek, který se nevejde do"), nullptr) << "52 characters, not bytes";

    const DrawnText* heading = p.canvas.find("Spínač v klávesnici");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->x, kTitleColumn);
    // Group headings use 10 pt bold italic underlined at the title column; rows use 9 pt, not
    // bold, at the label column.
    EXPECT_EQ(heading->font.size, 10);
    EXPECT_TRUE(heading->font.bold && heading->font.italic && heading->font.underline);
    // Page 1: header at 15 mm, two lines, 3 mm and a line before the first group.
    EXPECT_EQ(heading->y, 330);
    const DrawnText* row = p.canvas.find("Reaguje na rozpojení");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->x, kLabelColumn);
    EXPECT_EQ(row->font.size, 9);
    EXPECT_FALSE(row->font.bold);
}

// Date, title and page number on every page, " ZemiKeyBoard" on page 1 only, the blue
// frame once on every page, and no page that holds only its header.
void expectWholePages(const RecordingCanvas& c) {
    // One document, begun and ended once, with nothing drawn outside it.
    ASSERT_EQ(c.documentsBegun, 1);
    ASSERT_EQ(c.documentsEnded, 1);
    EXPECT_EQ(c.strayDrawings, 0);
    EXPECT_EQ(c.title, "ZemiKeyBoard print");
    const print::SettingsPrintGeometry g(c.pageWidth(), c.pageHeight(), c.dpiX());
    for (int page = 1; page <= c.pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // The first three texts of a page are its header: date at y 150, title, page number.
        // Everything after must start at 330 on page 1 and 230 on later pages, and stay above the
        // bottom limit.
        const std::vector<DrawnText> texts = c.textsOn(page);
        ASSERT_GE(texts.size(), 4u) << "a page with only its header";
        EXPECT_EQ(texts[0].text, kInput.date);
        EXPECT_EQ(texts[0].y, 150);
        EXPECT_EQ(texts[1].text, page == 1 ? "Tisk nastavení ZemiKeyBoard" : "Tisk nastavení");
        EXPECT_EQ(texts[2].text, "   Pg.- " + std::to_string(page) + " -");
        for (size_t i = 3; i < texts.size(); ++i) {
            EXPECT_GE(texts[i].y, page == 1 ? 330 : 230) << texts[i].text;
            EXPECT_LT(texts[i].y, g.bottomLimit) << texts[i].text;
        }
        int frames = 0;
        // Exactly one unfilled blue rectangle per page, always the geometry's frame.
        for (const print::DrawnRect& r : c.rects) {
            if (r.page != page) continue;
            EXPECT_EQ(r.rect, g.frame);
            EXPECT_EQ(r.color, print::kBlue);
            EXPECT_FALSE(r.filled);
            ++frames;
        }
        EXPECT_EQ(frames, 1);
    }
}

TEST(KeypadPrintout, PagesBreakAtTheBottomMarginWithHeaderAndFrameOnEach) {
    Printout a4;
    a4.print();
    EXPECT_EQ(a4.canvas.pages, 1);
    expectWholePages(a4.canvas);
    // The title is centred on the value column without the accelerator marker.
    const DrawnText title = a4.canvas.textsOn(1)[1];
    RecordingCanvas measure(kWidth, kA4Height, kDpi);
    measure.setFont(title.font);
    // Centring is checked by measuring the header text with the same font on a fresh canvas: x
    // equals 1080 minus half the width.
    EXPECT_EQ(title.x, kValueColumn - measure.textWidth("Tisk nastavení ZemiKeyBoard") / 2);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.size, 12);

    // Short pages: whichever line the last row falls on, no empty page follows.
    for (int height = 900; height < 900 + 2 * 50; height += 7) {
        SCOPED_TRACE("height " + std::to_string(height));
        Printout p(height);
        p.print();
        EXPECT_GE(p.canvas.pages, 3);
        expectWholePages(p.canvas);
        EXPECT_EQ(transcript(p.canvas), transcript(a4.canvas)) << "every row once, in order";
    }
}

TEST(KeypadPrintout, APrinterWithoutSizeGetsNothing) {
    Printout p(0);
    p.print();
    // A zero-height canvas gets no document at all, not even an empty one.
    EXPECT_EQ(p.canvas.documentsBegun, 0);
}

// The print command of the window as the program starts: language applied, the
// print dialog, the busy cursor and the disabled command while it prints.
TEST(KeypadPrintCommand, PrintsTheWindowInItsLanguage) {
    struct Case {
        const char* languageFile;
        const char* title;
        const char* yes;
        const char* no;
    };
    // The header title and the yes and no texts come from the chosen language file, so each case
    // checks them against that file's wording.
    for (const Case& c : {Case{"Cesky.lng", "Tisk ZemiKeyBoard", "Ano", "Ne"},
                          Case{"English.lng", "Print ZemiKeyBoard", "Yes", "No"}}) {
        SCOPED_TRACE(c.languageFile);
        KeypadRig rig;
        IniFile(rig.folder.file("Config.ini")).writeString("Setup", "Lang", c.languageFile);
        auto& w = rig.start();
        print::RecordingPrintHost host;
        w.setPrintHost(&host);
        w.form().checkBox("CheckBox1").setChecked(true);
        w.form().edit("Edit3").setText("4711");
        bool disabledWhilePrinting = false;
        // The print host calls this in the middle of printing, capturing whether the print command
        // was disabled at that point.
        host.duringPrint = [&] { disabledWhilePrinting = !w.form().menuItem("isk1").enabled(); };
        rig.click("isk1");

        EXPECT_EQ(host.dialogsShown, 1);
        EXPECT_TRUE(disabledWhilePrinting);
        EXPECT_TRUE(w.form().menuItem("isk1").enabled());
        // Busy cursor on and then off, exactly once each, around the print.
        EXPECT_EQ(host.cursorChanges, (std::vector<bool>{true, false}));
        const RecordingCanvas& printed = host.canvas;
        EXPECT_EQ(printed.title, "ZemiKeyBoard print");
        ASSERT_GE(printed.texts.size(), 4u);
        EXPECT_EQ(printed.texts[1].text, c.title);
        const std::vector<std::string> lines = transcript(printed);
        // The first printed line is the heading of the first group in the current language.
        // Edit3's value appears as code row 3, and CheckBox2, unchecked by default, prints the no
        // text.
        EXPECT_EQ(lines.front(), "# " + w.form().find("LMDGroupBox2")->caption());
        const std::string reacts = w.form().checkBox("CheckBox1").caption();
        const std::string connected = w.form().checkBox("CheckBox2").caption();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), reacts + " | " + c.yes), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), connected + " | " + c.no), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "3 | 4711"), 1);
        EXPECT_TRUE(rig.ui.messages.empty());
    }
}

TEST(KeypadPrintCommand, ACancelledDialogPrintsNothing) {
    KeypadRig rig;
    auto& w = rig.start();
    print::RecordingPrintHost host;
    // Refusing the dialog prints nothing, yet the cursor is still restored and the command
    // re-enabled.
    host.accept = false;
    w.setPrintHost(&host);
    rig.click("isk1");
    EXPECT_EQ(host.dialogsShown, 1);
    EXPECT_EQ(host.canvas.documentsBegun, 0);
    EXPECT_TRUE(w.form().menuItem("isk1").enabled());
    EXPECT_EQ(host.cursorChanges, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace ostil::keypad
