/*
 * Fills the model table slot by slot from three sections of the language table, turning picture
 * and template file names into paths in the program folder, and gives the model list as the
 * non-empty names.
 */
#include "lang/model_table.h"

#include "platform/program_file.h"

namespace ostil::lang {

std::vector<std::string> ModelTable::listItems() const {
    std::vector<std::string> items;
    // Empty slots are skipped, so a list position need not equal its slot number.
    for (const std::string& name : names)
        if (!name.empty()) items.push_back(name);
    return items;
}

ModelTable readModelTable(const TLanguageTable& table, const std::string& programFolder) {
    using namespace doorphone;
    ModelTable m;
    for (int slot = 0; slot < kModelSlots; ++slot) {
        const auto i = static_cast<size_t>(slot);
        m.names[i] = table.text(kModelSection, slot);
        m.pictures[i] = programFilePath(programFolder, table.text(kPictureSection, slot));
        m.templates[i] = programFilePath(programFolder, table.text(kTemplateSection, slot));
    }
    if (m.names[0].empty()) {
        m.names[0] = kFirstModelName;
        m.pictures[0] = programFilePath(programFolder, kFirstModelPicture);
    }
    return m;
}

}  // namespace ostil::lang
