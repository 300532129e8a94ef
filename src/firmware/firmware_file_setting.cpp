/*
 * Reads and writes the remembered firmware file path in the program folder's config file under one
 * section and key, and opens the config file afresh on each call.
 */
#include "firmware/firmware_file_setting.h"

#include "lang/door_phone_texts.h"
#include "platform/ini_file.h"

namespace ostil::firmware {
namespace {

constexpr const char* kSection = "PATH";
constexpr const char* kKey = "FIRM";

IniFile config(const std::string& programFolder) { return IniFile(programFolder + lang::doorphone::kConfigFileName); }

}  // namespace

std::string rememberedFirmwareFile(const std::string& programFolder) {
    const std::string file = config(programFolder).readString(kSection, kKey, programFolder);
    // A stored value under three characters, an empty one included, falls back to the program
    // folder.
    return file.size() < 3 ? programFolder : file;
}

void rememberFirmwareFile(const std::string& programFolder, const std::string& path) {
    config(programFolder).writeString(kSection, kKey, path);
}

}  // namespace ostil::firmware
