/*
 * Lays out the intro window as a borderless, always-on-top lowered panel holding a picture and a
 * centred, word-wrapped warning. The picture is loaded from the program's folder. The warning is
 * built-in message 202 in bold red at 14 points.
 */
#include "keypad/intro_window.h"

#include "keypad/keypad_texts.h"
#include "platform/program_file.h"

namespace ostil::keypad {

namespace {

using form::Kind;

constexpr int kWarningRed = 0xFF0000;
// 19 pixels high on a 96 dpi screen.
constexpr int kWarningPoints = 14;

about::WindowLayout makeLayout() {
    about::WindowLayout l;
    l.formName = kIntroForm;
    l.clientWidth = 434;
    l.clientHeight = 281;
    l.borderless = true;
    l.alwaysOnTop = true;
    // The frame covers the whole client area, so the busy cursor set on it shows over the entire
    // window.
    about::PlacedControl frame = about::placed(Kind::Panel, "Panel1", 0, 0, 434, 281);
    frame.bevel = about::Bevel::Lowered;
    frame.bevelWidth = 3;
    frame.busyCursor = true;
    about::PlacedControl picture = about::placed(Kind::Image, "Image1", 8, 8, 185, 257);
    // The picture and the warning are children of the frame, placed in its coordinates.
    picture.parent = "Panel1";
    about::PlacedControl warning = about::placed(Kind::Label, "Label1", 208, 32, 209, 209);
    warning.parent = "Panel1";
    warning.centred = true;
    warning.wordWrap = true;
    l.controls = {frame, picture, warning};
    return l;
}

}  // namespace

const about::WindowLayout& introLayout() {
    // Built on first use and shared afterwards.
    static const about::WindowLayout l = makeLayout();
    return l;
}

void buildIntroForm(form::Form& f, const std::string& programFolder) {
    about::buildForm(f, introLayout());
    f.image("Image1").setPicture(programFilePath(programFolder, kIntroPicture));
    auto& warning = f.label("Label1");
    // A built-in text, so it shows before any language file has been read.
    warning.setCaption(keypadBuiltIn("Message", 202));
    form::Font font;
    font.bold = true;
    font.size = kWarningPoints;
    warning.setFont(font);
    warning.setColor(kWarningRed);
}

}  // namespace ostil::keypad
