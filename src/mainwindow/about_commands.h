#pragma once
// The main window's commands that show the About window (About1) and the help
// window (Help2 in the page tree's menu, Help3 in the timetable's, Help4 in the
// clocks'). Both windows live as long as the main window and get its language.
namespace ostil::mainwindow {

class WindowHost;

// Gives both windows (the main window holds them) the current texts and binds the
// menu entries.
void installAboutAndHelp(WindowHost& w);

// The About window, modally; the log line "Go to About..." once it has closed.
void About1Click(WindowHost& w);
// The help window, modally.
void HelpClick(WindowHost& w);

}  // namespace ostil::mainwindow
