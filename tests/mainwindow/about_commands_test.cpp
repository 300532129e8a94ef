/*
 * Checks that the About and Help windows held by the main window take their texts from the chosen
 * language file, and that the menu commands show them modally. The fixture records each modal
 * showing together with the About window's version label at that moment. It also writes a marker
 * into the communication log, so the log file shows where the About command's own line falls
 * between showings.
 */
#include "about/about_window.h"
#include "about/help_window.h"

#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

using about::AboutWindow;

struct AboutCommandsFixture : MainWindowFixture {
    std::vector<std::string> shown;
    AboutCommandsFixture() {
        // Runs at each modal showing, so Label7 is read as it is when the window comes up.
        display.onShowModal = [this](const std::string& formName) {
            shown.push_back(formName + " " + about().label("Label7").caption());
            // Marks in the log when the window was shown.
            window->log().WriteLogLine("(modal " + formName + ")");
        };
    }
    // Both windows are owned by the main window; these return their forms so captions can be
    // checked.
    form::Form& about() { return window->aboutWindow().form(); }
    form::Form& help() { return window->helpWindow().form(); }
};

TEST(AboutAndHelp, TheLanguageReachesBothWindows) {
    AboutCommandsFixture f;
    // Built-in texts before any language file is read, and the built-in logo.
    EXPECT_EQ(f.about().label("Label9").caption(), "Email: support@example.com");
    EXPECT_EQ(f.about().label("Label8").caption(), "WEB : www.example.com");
    EXPECT_EQ(f.about().label("Label10").caption(), "Version:");
    EXPECT_EQ(f.about().label("Label9").hint(), "Write Email");
    EXPECT_EQ(f.about().image("Image1").picture(), f.folder.file(AboutWindow::kBuiltInLogo));
    EXPECT_EQ(f.about().caption(), "O programu ...");
    EXPECT_EQ(f.help().memo("Memo1").text(),
              "Control program using the right mouse button.In a field such as time, treewiev settings,and automatic "
              "day / night mode features can be used in the hidden menu, right-mouse button.");

    // Forw({}) reads Config.ini and applies the language it names to both windows.
    f.write("Config.ini", "[Setup]\r\nLang=Test.lng\r\n");
    f.write("Test.lng",
            "[Info]\r\n2=Door phone settings\r\n8=office@example.org\r\n12=www.example.org\r\n13=Verze\r\n"
            "16=Logo.bmp\r\n[Help]\r\n1=\"Right-click \"\r\n2=for menus.\r\n3=\r\n");
    // Only the path is compared, so the file needs no real image data.
    f.write("Logo.bmp", "BM");
    f.window->Forw({});
    EXPECT_EQ(f.about().label("Label1").caption(), "Door phone settings");
    EXPECT_EQ(f.about().label("Label9").caption(), "Email: office@example.org");
    EXPECT_EQ(f.about().label("Label8").caption(), "WEB : www.example.org");
    EXPECT_EQ(f.about().label("Label10").caption(), "Verze:");
    EXPECT_EQ(f.about().image("Image1").picture(), f.folder.file("Logo.bmp"));
    EXPECT_EQ(f.help().memo("Memo1").text(), "Right-click for menus.");
    // The captions are fixed.
    EXPECT_EQ(f.about().caption(), "O programu ...");
    EXPECT_EQ(f.help().caption(), "Help");
}

TEST(AboutAndHelp, MenusShowTheWindowsModallyAndAboutIsLogged) {
    AboutCommandsFixture f;
    // LogFile=1 turns the communication log on, so the About command writes its line.
    f.write("Config.ini", "[Setup]\r\nLang=English.lng\r\nLogFile=1\r\n");
    f.window->Forw({});
    f.window->form().userClick("About1");
    // All three help entries show the same form, TForm3.
    for (const char* help : {"Help2", "Help3", "Help4"}) f.window->form().userClick(help);
    // The version is in place when the About window shows.
    const std::string version = f.about().label("Label7").caption();
    EXPECT_EQ(version.rfind("(V  ", 0), 0u);
    EXPECT_EQ(f.shown, (std::vector<std::string>{"TForm2 " + version, "TForm3 " + version, "TForm3 " + version,
                                                 "TForm3 " + version}));
    // The log is closed before its file is read.
    f.window->log().close();
    EXPECT_NE(f.read(document::TCommLog::kFileName).find("(modal TForm2)\r\nGo to About...\r\n(modal TForm3)"),
              std::string::npos);
}

}  // namespace
}  // namespace ostil::mainwindow
