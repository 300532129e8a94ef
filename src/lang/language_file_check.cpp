#include "lang/language_file_check.h"

#include "lang/folder_file.h"

#include <filesystem>

namespace ostil::lang {

namespace {
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

LanguageFileCheck checkLanguageFile(const std::string& languageFile, const std::string& folder,
                                    const std::string& configName, const std::string& fallbackName,
                                    bool keepConfig) {
    LanguageFileCheck check{languageFile};
    const std::string config = fileInFolder(folder, configName);
    if (fileExists(languageFile) || !fileExists(config)) return check;
    std::error_code ec;
    if (!keepConfig) std::filesystem::remove(config, ec);
    check.languageFile = fileInFolder(folder, fallbackName);
    check.replaced = true;
    check.fallbackMissing = !fileExists(check.languageFile);
    return check;
}

}  // namespace ostil::lang
