#pragma once
// Alt+letter for every entry of a menu: an entry whose caption has no "&", or whose
// letter an entry before it already took, gets the first free letter of its caption
// (a word's first letter before the others). Captions come from language files, and
// not every file marks them.
class QWidget;

namespace ostil::gui {

// `menu` is a QMenuBar or a QMenu; its own entries are given letters, not those of its submenus.
void giveMnemonics(QWidget* menu);

}  // namespace ostil::gui
