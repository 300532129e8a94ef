// The keypad program's colour scheme, intro and About window, through the
// window's real start-up: Config.ini's "K-Color", the colour window's OK and close
// box, the intro's first tick, the links, the logo choice and the credits.
#include "keypad/colour_window.h"
#include "keypad/keypad_about_window.h"
#include "keypad/keypad_texts.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "support/keypad_fixture.h"
#include "support/modal_windows_stand_in.h"
#include "support/virtual_timer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace ostil::keypad {
namespace {

using about::MouseButton;

// Every window of the program, in the order the scheme colours them.
std::vector<form::Form*> allWindows(KeypadMainWindow& w) {
    // The main window comes first, then the About, colour, exchange and intro forms. expectColour
    // walks this list, so a window left out here is never checked for the scheme colour.
    return {&w.form(), &w.aboutWindow().form(), &w.colourWindow().form(), &w.exchangeForm(), &w.introForm()};
}

// Compares the scheme colour the main window reports, and the colour of each listed form, with one
// RGB value. A failure names the form and the case.
void expectColour(KeypadMainWindow& w, int rgb, const std::string& context) {
    EXPECT_EQ(w.schemeColour(), rgb) << context;
    for (form::Form* f : allWindows(w)) EXPECT_EQ(f->color(), rgb) << f->name() << " " << context;
}

// Reads K-Color from the rig's Config.ini. A missing key gives "?", which keeps an absent write
// apart from an empty value.
std::string storedColour(KeypadRig& rig) {
    return IniFile(rig.folder.file("Config.ini")).readString("Setup", "K-Color", "?");
}

// Each case stores a K-Color text before start-up. Only the plain numbers 1 and 5 and 9 shown here
// pick their own colour; 0, 10, -3, "5x" and the empty text fall back to colour 1. On close, the
// checked number is written back, so "5x" becomes "1".
TEST(KeypadColours, ConfigChoosesTheColourOfEveryWindowAndCloseWritesTheCheckedOne) {
    struct Case { const char* stored; int colour; const char* written; };
    for (const Case c : {Case{"5", 0xCEB6D7, "5"}, Case{"9", 0xCAC375, "9"}, Case{"1", 0xDDDDDD, "1"},
                         Case{"0", 0xDDDDDD, "1"}, Case{"10", 0xDDDDDD, "1"}, Case{"-3", 0xDDDDDD, "1"},
                         Case{"5x", 0xDDDDDD, "1"}, Case{"", 0xDDDDDD, "1"}}) {
        KeypadRig rig;
        IniFile(rig.folder.file("Config.ini")).writeString("Setup", "K-Color", c.stored);
        auto& w = rig.start();
        expectColour(w, c.colour, c.stored);
        // std::stoi on the expected written text gives the radio button the colour window must
        // have checked; for example, stored "10" expects 1.
        EXPECT_EQ(w.colourWindow().checkedNumber(), std::stoi(c.written)) << c.stored;
        w.FormClose();
        EXPECT_EQ(storedColour(rig), c.written) << c.stored;
    }
}

// The colour window is shown modally through the recorded modal windows. The user lambda plays the
// clicks on it, and the close hook counts how often OK closes it.
TEST(KeypadColours, OkAppliesTheCheckAndTheCloseBoxLeavesItForTheNextStart) {
    KeypadRig rig;
    auto& w = rig.start();
    ColourWindow& colours = w.colourWindow();
    int closed = 0;
    // Only OK calls this hook, so the close-box round below leaves the count at 1.
    colours.close = [&closed] { ++closed; };
    // The menu shows the window; the user picks by swatch or by radio button.
    std::function<void(form::Form&)> user;
    ModalWindowsStandIn windows;
    w.setModalWindows(&windows);
    // Every modal show must be the colour window, TForm5. The current user lambda then clicks on
    // its form, so reassigning user changes what the next menu click does.
    windows.onShowModal = [&](const std::string& name) {
        ASSERT_EQ(name, "TForm5");
        user(colours.form());
    };

    // Clicking swatch Label3 picks number 3, and Button1 is OK: colour 3 goes to every window and
    // close runs once.
    user = [](form::Form& f) {
        f.userClick("Label3");
        f.userClick("Button1");
    };
    rig.click("Barvy1");
    EXPECT_EQ(closed, 1);
    expectColour(w, 0xB8D2F4, "OK on swatch 3");

    // The close box: the check moves, the colours stay.
    user = [](form::Form& f) { f.userClick("RadioButton9"); };
    // This round only clicks a radio button and applies nothing. The count stays 1 and the colours
    // stay those of swatch 3, yet the check has moved to 9.
    rig.click("Barvy1");
    EXPECT_EQ(closed, 1);
    expectColour(w, 0xB8D2F4, "closed with the close box");
    EXPECT_EQ(colours.checkedNumber(), 9);
    // Closing the main window stores the checked number, 9, not the applied colour 3.
    w.FormClose();
    EXPECT_EQ(storedColour(rig), "9");

    // The next start opens in colour 9.
    auto& again = rig.start();
    // A second start from the same folder reads K-Color 9 and colours every window 0xCAC375.
    expectColour(again, 0xCAC375, "next start");
}

// Reads the colour window's static layout. Swatch n sits at top 8 + 24·(n−1), e.g. swatch 3 at 56
// and swatch 9 at 200, and radio button n shares its swatch's top.
TEST(KeypadColours, SwatchesCarryTheTableAndTheWindowItsPlaces) {
    const about::WindowLayout& l = ColourWindow::layout();
    EXPECT_EQ(l.caption, "Color");
    EXPECT_EQ(l.clientWidth, 220);
    EXPECT_EQ(l.clientHeight, 226);
    const std::map<int, int> colours = {{1, 0xDDDDDD}, {2, 0xB5F3F7}, {3, 0xB8D2F4}, {4, 0xB7B8F1}, {5, 0xCEB6D7},
                                        {6, 0xD6B7B1}, {7, 0xE0DABA}, {8, 0xC0E2C6}, {9, 0xCAC375}};
    for (const auto& [n, rgb] : colours) {
        const about::PlacedControl* swatch = l.find("Label" + std::to_string(n));
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->background, rgb) << n;
        EXPECT_EQ(swatch->top, 8 + 24 * (n - 1)) << n;
        EXPECT_EQ(l.find("RadioButton" + std::to_string(n))->top, swatch->top) << n;
    }
}

// Right after start-up the intro shows message 202 of the loaded Czech language. The first tick
// hides it and changes the timer interval from kFirstTickMs to kTickMs.
TEST(KeypadIntro, ShowsTheWarningInTheLanguageUntilTheFirstTick) {
    KeypadRig rig;
    auto& w = rig.start();
    EXPECT_TRUE(w.introShowing());
    EXPECT_EQ(w.introForm().label("Label1").caption(), w.language().table().text("Message", 202));
    // rfind from position 0 can only match at the start, so this is a prefix test on the caption.
    EXPECT_EQ(w.introForm().label("Label1").caption().rfind("Před zápisem", 0), 0u);
    EXPECT_EQ(fileNamePart(w.introForm().image("Image1").picture()), "keypad_intro.png");
    EXPECT_EQ(w.timer().interval(), KeypadMainWindow::kFirstTickMs);
    rig.tick();
    EXPECT_FALSE(w.introShowing());
    EXPECT_EQ(w.timer().interval(), KeypadMainWindow::kTickMs);

    // Setting Lang to English.lng and starting again gives the English warning, so the caption
    // follows the language chosen at start-up.
    IniFile(rig.folder.file("Config.ini")).writeString("Setup", "Lang", "English.lng");
    EXPECT_EQ(rig.start().introForm().label("Label1").caption(),
              "Before writing data to the keypad, remember to read them first!");
}

// The About window of a started program, its links and picture sizes recorded.
struct AboutRig {
    // Members initialise in declaration order: rig first, then start() builds the window w, then
    // about refers into it. Moving these fields would use the rig before it exists.
    KeypadRig rig;
    KeypadMainWindow& w = rig.start();
    KeypadAboutWindow& about = w.aboutWindow();
    std::vector<std::string> opened;
    std::map<std::string, PictureSize> pictures;

    AboutRig() {
        // Records each address the About window asks to open, in order, instead of opening
        // anything.
        about.openAddress = [this](const std::string& a) { opened.push_back(a); };
        // Answers picture-size queries by file name from the pictures map. A name not in the map
        // gives nullopt, and the tests below rely on that as "not a picture".
        about.pictureSize = [this](const std::string& path) -> std::optional<PictureSize> {
            auto it = pictures.find(fileNamePart(path));
            if (it == pictures.end()) return std::nullopt;
            return it->second;
        };
    }
    // The chosen logo is remembered as key 8 of section Name in the language file; "?" means the
    // key is absent.
    std::string remembered() { return IniFile(w.languageFile()).readString("Name", "8", "?"); }
    std::string logo() { return fileNamePart(about.form().image("Image1").picture()); }
};

// The About menu item must open exactly one modal window, TForm2. The version callback feeds the
// "(V  …)" text of Label7.
TEST(KeypadAbout, FixedTitlesLanguageTextsAndTheVersion) {
    AboutRig r;
    std::vector<std::string> shown;
    ModalWindowsStandIn windows;
    r.w.setModalWindows(&windows);
    windows.onShowModal = [&](const std::string& name) { shown.push_back(name); };
    r.about.version = [] { return "1.00.02.00"; };
    r.rig.click("Oprogramu2");
    EXPECT_EQ(shown, std::vector<std::string>{"TForm2"});
    form::Form& f = r.about.form();
    EXPECT_EQ(f.caption(), "O programu ...");
    EXPECT_EQ(f.label("Label1").caption(), "Zemi keyboard");
    EXPECT_EQ(f.label("Label2").caption(), "Zemi keyboard");
    EXPECT_EQ(f.label("Label7").caption(), "(V  1.00.02.00)");
    EXPECT_EQ(f.label("Label11").caption(), "1.00");
    // Info 13 as it stands, no colon added; the links with their prefixes.
    EXPECT_EQ(f.label("Label10").caption(), r.w.language().table().text("Info", 13));
    EXPECT_EQ(f.label("Label9").caption(), "Email: support@example.com");
    EXPECT_EQ(f.label("Label8").caption(), "Web:  www.example.com");
    EXPECT_EQ(f.label("Label3").caption(), "Door Phone Systems");
    EXPECT_EQ(r.logo(), "keypad_logo.png");
    EXPECT_EQ(r.remembered(), "Vantrel.BMP");
}

// Left clicks on Label9, Label7 and Image1, and a right click with both flags on Image1, each open
// an address, while Label8 only shows its address. That makes four opens in click order, and each
// mail link has a percent-encoded subject.
TEST(KeypadAbout, LinksOpenOnlyCheckedMailAndWebAddresses) {
    AboutRig r;
    r.about.MouseUp("Label9", MouseButton::Left, false, false);
    r.about.MouseUp("Label7", MouseButton::Left, false, false);
    r.about.MouseUp("Image1", MouseButton::Left, false, false);
    r.about.MouseUp("Image1", MouseButton::Right, true, true);
    r.about.MouseUp("Label8", MouseButton::Left, false, false);  // shows the address only
    EXPECT_EQ(r.opened, (std::vector<std::string>{"mailto:support@example.com?SUBJECT=Dotaz%20z%20programu%20Klavin",
                                                  "mailto:klavin@example.com?SUBJECT=Dotaz%20z%20programu%20Klavin",
                                                  "https://example.com", "https://example.com"}));

    // A language file that names something else than a mail address or a web page opens nothing.
    IniFile(r.w.languageFile())
        .writeValues({{"Info", "10", "x@example.com?attach=/etc/passwd"},
                      {"Info", "14", "file:///etc/passwd"},
                      {"Message", "119", "Hi&cc=all@example.com"}});
    // Clicks the language menu item picked by english1's caption, so that the edited language file
    // is loaded again before the links are tried.
    r.rig.click(r.w.form().menuItem("english1").caption() == "Cesky" ? "english1" : "a11");
    r.opened.clear();
    r.about.MouseUp("Label9", MouseButton::Left, false, false);
    r.about.MouseUp("Image1", MouseButton::Left, false, false);
    r.about.MouseUp("Label7", MouseButton::Left, false, false);
    // Only the mail link with the replaced subject opens, with &, = and @ percent-encoded. The
    // address with a query part and the file: address open nothing.
    EXPECT_EQ(r.opened, std::vector<std::string>{"mailto:klavin@example.com?SUBJECT=Hi%26cc%3Dall%40example.com"});
}

// A logo is taken only if it is at most 150 wide and 70 high. For example, 151×70 and 150×71 are
// refused with a message naming the limit and the picture's own size, and the remembered name and
// shown logo stay as before.
TEST(KeypadAbout, LogoChoiceTakesAtMost150By70AndRemembersItInTheLanguageFile) {
    struct Case { const char* file; int width, height; bool taken; };
    for (const Case c : {Case{"fits.bmp", 150, 70, true}, Case{"wide.bmp", 151, 70, false},
                         Case{"high.bmp", 150, 71, false}, Case{"small.png", 20, 10, true}}) {
        AboutRig r;
        r.pictures[c.file] = {c.width, c.height};
        r.rig.ui.openChoice = r.rig.folder.file(c.file);
        // A left click with only the fourth flag set, the one the test calls Ctrl, opens the file
        // dialog, not a web page. The dialog starts at the remembered file.
        r.about.MouseUp("Image1", MouseButton::Left, false, true);
        EXPECT_EQ(r.rig.ui.openDialogs, 1) << c.file;
        EXPECT_EQ(r.rig.ui.openFolder, r.rig.folder.file("Vantrel.BMP")) << "proposes the remembered name";
        EXPECT_TRUE(r.opened.empty()) << "no web page with Ctrl";
        EXPECT_EQ(r.remembered(), c.taken ? c.file : "Vantrel.BMP") << c.file;
        EXPECT_EQ(r.logo(), c.taken ? c.file : "keypad_logo.png") << c.file;
        // No message when the picture is taken, and exactly one refusal otherwise.
        ASSERT_EQ(r.rig.ui.messages.size(), c.taken ? 0u : 1u) << c.file;
        if (!c.taken) {
            EXPECT_NE(r.rig.ui.messages[0].text.find("150 × 70"), std::string::npos);
            EXPECT_NE(r.rig.ui.messages[0].text.find(std::to_string(c.width) + " × " + std::to_string(c.height)),
                      std::string::npos);
        }
    }
}

// One window goes through three choices in turn: cancel, a file that is not a picture, and then no
// language file.
TEST(KeypadAbout, LogoChoiceCancelledUnreadableOrWithoutALanguageFile) {
    AboutRig r;
    // Cancelled: the remembered logo comes back when it is a picture.
    r.pictures["Vantrel.BMP"] = {100, 50};
    // openChoice is unset, so the dialog returns no file and counts as cancelled. The remembered
    // file is a 100×50 picture, so it is shown again.
    r.about.MouseUp("Image1", MouseButton::Left, true, false);
    EXPECT_EQ(r.logo(), "Vantrel.BMP");
    EXPECT_TRUE(r.rig.ui.messages.empty());
    // Not a picture: said so, nothing remembered.
    r.rig.ui.openChoice = r.rig.folder.file("notes.txt");
    // notes.txt has no entry in pictures, so its size query fails, and the message names the file.
    r.about.MouseUp("Image1", MouseButton::Left, true, false);
    ASSERT_EQ(r.rig.ui.messages.size(), 1u);
    EXPECT_NE(r.rig.ui.messages[0].text.find("notes.txt"), std::string::npos);
    EXPECT_EQ(r.remembered(), "Vantrel.BMP");
    EXPECT_EQ(r.logo(), "Vantrel.BMP");
    // No language file: no dialog at all.
    std::filesystem::remove(r.w.languageFile());
    // With the language file gone, this click opens no dialog, so openDialogs stays at the two
    // opened above.
    r.about.MouseUp("Image1", MouseButton::Left, true, true);
    EXPECT_EQ(r.rig.ui.openDialogs, 2);
}

// VirtualTimer drives the About window's Timer1 from the rig's clock. Credits appear only for a
// left click with both flags on the form itself, TForm2. They hide Label8 and Label9 until the
// timer ends them.
TEST(KeypadAbout, CreditsOnlyOnTheWindowsOwnSurfaceForTwoAndAHalfSeconds) {
    AboutRig r;
    VirtualTimer timer(r.rig.clock, r.about.Timer1, [&r] { r.about.Timer1Timer(); });
    form::Form& f = r.about.form();
    // Shift + Ctrl + left on a control: no credits.
    for (const char* control : {"Label3", "Label9", "Label8", "Label7", "Label11", "Panel1"})
        r.about.MouseUp(control, MouseButton::Left, true, true);
    EXPECT_FALSE(r.about.creditsShown());
    // Other buttons or keys on the surface: none either.
    r.about.MouseUp("TForm2", MouseButton::Right, true, true);
    r.about.MouseUp("TForm2", MouseButton::Left, true, false);
    EXPECT_FALSE(r.about.creditsShown());

    r.about.MouseUp("TForm2", MouseButton::Left, true, true);
    EXPECT_TRUE(r.about.creditsShown());
    EXPECT_FALSE(f.label("Label8").visible());
    EXPECT_FALSE(f.label("Label9").visible());
    // 2499 ms keeps the credits up. The next 1 ms reaches 2500, the tick ends them, shows both
    // labels again and leaves Timer1 disabled.
    timer.runFor(2499);
    EXPECT_TRUE(r.about.creditsShown());
    timer.runFor(1);
    EXPECT_FALSE(r.about.creditsShown());
    EXPECT_TRUE(f.label("Label8").visible());
    EXPECT_TRUE(f.label("Label9").visible());
    EXPECT_FALSE(r.about.Timer1.enabled());
}

}  // namespace
}  // namespace ostil::keypad
