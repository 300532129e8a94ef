#pragma once
// A program folder as an installation has it: the shipped language file, model
// templates and pictures.
#include <filesystem>
#include <string>

namespace ostil {

inline void copyShippedFile(const std::string& folder, const std::string& name) {
    std::filesystem::copy_file(std::string(OSTIL_SOURCE_DIR) + "/data/" + name, folder + name,
                               std::filesystem::copy_options::overwrite_existing);
}

inline void installShippedData(const std::string& folder) {
    copyShippedFile(folder, "English.lng");
    for (const auto& entry : std::filesystem::directory_iterator(std::string(OSTIL_SOURCE_DIR) + "/data")) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".ini" || ext == ".jpg") copyShippedFile(folder, entry.path().filename().string());
    }
}

}  // namespace ostil
