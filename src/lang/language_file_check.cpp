/*
 * Chooses the language file to read: the named one if it exists; otherwise, when a Config.ini
 * exists, the fallback, with Config.ini deleted unless it is kept.
 */
#include "lang/language_file_check.h"

#include "platform/host.h"
#include "platform/program_file.h"

#include <filesystem>

namespace ostil::lang {

LanguageFileCheck checkLanguageFile(const std::string& languageFile, const std::string& folder,
                                    const std::string& configName, const std::string& fallbackName,
                                    bool keepConfig) {
    // A name from Config.ini is looked up in the folder in any letter case.
    LanguageFileCheck check{programFilePathOf(folder, languageFile)};
    const std::string config = configFilePath(folder, configName);
    // With no Config.ini, the named file is returned unchanged even when missing.
    if (isRegularFile(check.languageFile) || !isRegularFile(config)) return check;
    std::error_code ec;
    if (!keepConfig) std::filesystem::remove(config, ec);
    check.languageFile = programFilePath(folder, fallbackName);
    check.replaced = true;
    check.fallbackMissing = !isRegularFile(check.languageFile);
    return check;
}

}  // namespace ostil::lang
