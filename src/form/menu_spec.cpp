/*
 * Adds each MenuSpec in order as a MenuItem under its parent, with its caption set.
 */
#include "form/menu_spec.h"

#include "form/controls.h"

namespace ostil::form {

void addMenuItems(Form& f, std::span<const MenuSpec> entries) {
    for (const MenuSpec& m : entries) f.add<MenuItem>(m.name, m.parent).setCaption(m.caption);
}

}  // namespace ostil::form
