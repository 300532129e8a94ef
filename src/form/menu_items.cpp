/*
 * Adds each entry, in the order given, as a MenuItem with its caption set.
 */
#include "form/menu_items.h"

#include "form/controls.h"

namespace ostil::form {

void addMenuItems(Form& f, std::span<const MenuEntry> entries) {
    for (const MenuEntry& m : entries) f.add<MenuItem>(m.name, m.parent).setCaption(m.caption);
}

}  // namespace ostil::form
