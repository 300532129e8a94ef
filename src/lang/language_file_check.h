#pragma once
// What both programs do when the language file in use has gone: when a Config.ini
// sits in the folder it names the lost file, so it is deleted and the program's
// fallback language file is taken instead.
#include <string>

namespace ostil::lang {

struct LanguageFileCheck {
    std::string languageFile;     // the file to read from now on
    bool replaced = false;        // the fallback was taken and Config.ini deleted (unless kept)
    bool fallbackMissing = false; // ... and the fallback file is missing too
};

LanguageFileCheck checkLanguageFile(const std::string& languageFile, const std::string& folder,
                                    const std::string& configName, const std::string& fallbackName,
                                    bool keepConfig = false);

}  // namespace ostil::lang
