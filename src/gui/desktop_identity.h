#pragma once
// How the desktop recognises a program's windows: the desktop entry they belong to
// (so docks and task bars show its name and icon) and the window icon in every size
// the icons are drawn in.
namespace ostil::gui {

// desktopName is the desktop entry's name without ".desktop" ("ostilset"), which is
// also the icon's name. Call after the QApplication is made.
void useDesktopIdentity(const char* desktopName);

}  // namespace ostil::gui
