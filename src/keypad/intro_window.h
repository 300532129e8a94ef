#pragma once
// The intro window (TForm8): a borderless box, always on top, with the program's
// picture and the warning to read the keypad before writing to it. It shows while
// the program starts; the main window's first timer tick closes it.
#include "about/window_layout.h"
#include "form/form.h"

#include <string>

namespace ostil::keypad {

inline constexpr const char* kIntroPicture = "keypad_intro.png";

const about::WindowLayout& introLayout();
// Builds the intro's controls with the built-in warning and, from the program's
// folder, its picture.
void buildIntroForm(form::Form& f, const std::string& programFolder);

}  // namespace ostil::keypad
