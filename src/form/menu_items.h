#pragma once
// A window's menu as data: every entry's control name, the menu or entry it hangs
// under, and its built-in caption (the language file replaces it later).
#include "form/form.h"

#include <span>

namespace ostil::form {

struct MenuEntry {
    const char* name;
    const char* parent;
    const char* caption;
};

// Adds the entries as MenuItems in the order given: a parent must come before its items.
void addMenuItems(Form& f, std::span<const MenuEntry> entries);

}  // namespace ostil::form
