#pragma once
// The door-phone model table read with a language: 31 slots of model name,
// picture file and template file. The window's model list, picture and template
// are built from it elsewhere.
#include "lang/door_phone_texts.h"
#include "lang/language_table.h"

#include <array>
#include <string>
#include <vector>

namespace ostil::lang {

struct ModelTable {
    std::array<std::string, doorphone::kModelSlots> names;
    std::array<std::string, doorphone::kModelSlots> pictures;   // full paths in the program folder
    std::array<std::string, doorphone::kModelSlots> templates;  // full paths in the program folder

    // The model list: the names that are not empty, in slot order.
    std::vector<std::string> listItems() const;
};

// Reads the three sections from the table. An empty name in slot 0 becomes the
// first model's name, with its own picture (its template stays as read).
ModelTable readModelTable(const TLanguageTable& table, const std::string& programFolder);

}  // namespace ostil::lang
