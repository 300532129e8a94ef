/*
 * Tests the about window through its form model: the version captions, the mail and web links, the
 * mouse releases that show credits, and the timer that hides them. The fixture builds the window
 * over a temporary folder and records each address it would open instead of opening it. Texts can
 * be replaced during a test by writing a small language file, which the window reads again at each
 * click. The credit timing runs on a virtual clock, so time moves only when the test advances it.
 */
#include "about/about_window.h"

#include "lang/door_phone_texts.h"
#include "support/temp_dir.h"
#include "support/virtual_timer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace ostil::about {
namespace {

struct AboutFixture {
    TempDir folder;
    VirtualClock clock;
    lang::TLanguageTable texts{lang::doorphone::doorPhoneTexts()};
    std::unique_ptr<AboutWindow> about;
    // The addresses handed to openAddress, in click order.
    std::vector<std::string> opened;

    AboutFixture() { recreate(); }
    void recreate() {
        about = std::make_unique<AboutWindow>(texts, folder.path());
        // The hook belongs to the window instance, so every recreated window must be hooked again.
        about->openAddress = [this](const std::string& a) { opened.push_back(a); };
    }
    // A language file with just these Info texts (ASCII, so no code page matters).
    void loadInfo(const std::string& lines) {
        // The file is written in binary so the CRLF line ends reach it unchanged.
        std::ofstream(folder.file("Test.lng"), std::ios::binary) << "[Info]\r\n" << lines;
        texts.load(folder.file("Test.lng"));
    }
    form::Form& form() { return about->form(); }
    std::string caption(const char* name) { return form().find(name)->caption(); }
    bool visible(const char* name) { return form().find(name)->visible(); }
};

TEST(AboutWindow, ShowsTheFullVersionAndItsFirstFourCharacters) {
    struct Case {
        std::string version, full, shortText;
    } cases[] = {
        {"2.06.01.01", "(V  2.06.01.01)", "2.06"},
        {"10.12.03.45", "(V  10.12.03.45)", "10.1"},
        {"", "(V  )", ""},  // no version resource
    };
    AboutFixture f;
    for (const Case& c : cases) {
        // The version source is swapped for each case, and FormShow reads it again, so one fixture
        // serves all cases.
        f.about->version = [&c] { return c.version; };
        f.about->FormShow();
        EXPECT_EQ(f.caption("Label7"), c.full);
        EXPECT_EQ(f.caption("Label11"), c.shortText);
    }
}

TEST(AboutWindow, LinksOpenTheLanguagesAddressesAndRefuseOthers) {
    AboutFixture f;
    // Label9 is the mail link and Label8 the web link, which fixes the expected order.
    f.form().userClick("Label9");
    f.form().userClick("Label8");
    EXPECT_EQ(f.opened, (std::vector<std::string>{
                            "mailto:support@example.com?SUBJECT=Inquiry%20on%20setting%20DoorPhone%20Ostil",
                            "https://example.com"}));

    // The stored texts are read at each click: a new language takes effect at once.
    f.opened.clear();
    f.loadInfo("10=office@example.org\r\n11=Question\r\n14=www.example.org\r\n");
    f.form().userClick("Label9");
    f.form().userClick("Label8");
    EXPECT_EQ(f.opened, (std::vector<std::string>{"mailto:office@example.org?SUBJECT=Question", "http://www.example.org"}));

    // A language file that names a program or a file opens nothing.
    f.opened.clear();
    // Both addresses fail the link checks, so neither click reaches openAddress.
    f.loadInfo("10=/usr/bin/xterm\r\n14=file:///etc/passwd\r\n");
    f.form().userClick("Label9");
    f.form().userClick("Label8");
    EXPECT_TRUE(f.opened.empty());
}

TEST(AboutWindow, MouseReleasesOpenLinksAndShowCredits) {
    struct Case {
        std::string control;
        MouseButton button;
        bool shift, ctrl;
        bool credits;
        size_t opened;
    } cases[] = {
        {"Label3", MouseButton::Left, true, true, true, 0},
        {"Image1", MouseButton::Left, true, true, true, 0},
        {"TForm2", MouseButton::Left, true, true, true, 0},  // the window itself
        {"Panel1", MouseButton::Left, true, true, true, 0},
        {"Label8", MouseButton::Left, true, true, true, 1},   // the web link does both
        {"Label9", MouseButton::Left, true, true, false, 1},  // the mail link only opens
        {"Label11", MouseButton::Left, true, true, false, 0}, // inside the version box
        {"Label3", MouseButton::Left, true, false, false, 0},
        {"Label3", MouseButton::Left, false, true, false, 0},
        {"Label3", MouseButton::Right, true, true, false, 0},
        {"Label8", MouseButton::Right, true, true, false, 0},
        {"Label9", MouseButton::Left, false, false, false, 1},
    };
    // Each case gets a fresh fixture, so credits shown in one case cannot carry into the next.
    for (const Case& c : cases) {
        AboutFixture f;
        // Credits need the left button with both shift and ctrl. The version box and the mail link
        // never show them, and the mail link opens even without modifiers.
        f.about->MouseUp(c.control, c.button, c.shift, c.ctrl);
        EXPECT_EQ(f.about->creditsShown(), c.credits) << c.control;
        // Both links are hidden while the credits show.
        EXPECT_EQ(f.visible("Label8"), !c.credits) << c.control;
        EXPECT_EQ(f.visible("Label9"), !c.credits) << c.control;
        EXPECT_EQ(f.opened.size(), c.opened) << c.control;
    }
}

TEST(AboutWindow, CreditsHideThreeSecondsAfterTheyAppeared) {
    AboutFixture f;
    // The timer fires only as runFor advances the virtual clock.
    VirtualTimer timer(f.clock, f.about->Timer1, [&] { f.about->Timer1Timer(); });
    f.about->MouseUp("Label4", MouseButton::Left, true, true);
    timer.runFor(2000);
    // A second click while they show does not prolong them.
    f.about->MouseUp("Label5", MouseButton::Left, true, true);
    // 2000 + 999 ms is one millisecond short of three seconds from the first click.
    timer.runFor(999);
    EXPECT_TRUE(f.about->creditsShown());
    EXPECT_FALSE(f.visible("Label9"));
    // At exactly 3000 ms the credits hide, the links return and the timer is disabled.
    timer.runFor(1);
    EXPECT_FALSE(f.about->creditsShown());
    EXPECT_TRUE(f.visible("Label8"));
    EXPECT_TRUE(f.visible("Label9"));
    EXPECT_FALSE(f.about->Timer1.enabled());
    // And they can be called up again.
    f.about->MouseUp("Label1", MouseButton::Left, true, true);
    EXPECT_TRUE(f.about->creditsShown());
}

}  // namespace
}  // namespace ostil::about
