/*
 * Loads and stores the program's settings in an INI file through IniFile. read fills the struct
 * from the [Setup] and [Provisioning] sections, and any absent key keeps the default passed with
 * it. write sends every key, plus an Info row and a "-" row, in a single writeValues call.
 */
#include "document/program_config.h"

#include "platform/ini_file.h"

namespace ostil::document {

bool TProgramConfig::read(const std::string& path) {
    IniFile ini(path);
    // A missing file leaves every field unchanged.
    if (!ini.exists()) return false;
    Usb = ini.readInteger("Setup", "USB", 1);
    Lang = ini.readString("Setup", "Lang", kDefaultLanguage);
    LogFile = ini.readInteger("Setup", "LOGFILE", 0);
    Communicator = ini.readInteger("Setup", "Communicator", 0);
    // Any stored value other than 1 reads as 0, so only 0 or 1 reaches these two flags.
    VerifyAfterWriting = ini.readInteger("Provisioning", "VerifyAfterWriting", 0) == 1 ? 1 : 0;
    KeepCopyBeforeWriting = ini.readInteger("Provisioning", "KeepCopyBeforeWriting", 0) == 1 ? 1 : 0;
    return true;
}

bool TProgramConfig::write(const std::string& path, std::string* error) const {
    IniFile ini(path);
    const bool ok = ini.writeValues({{"Info", "Config file with basic setting of program OstilSet", "OK"},
                                     {"-", "-", "-"},
                                     {"Setup", "USB", std::to_string(Usb)},
                                     {"Setup", "Lang", Lang},
                                     {"Setup", "LOGFILE", std::to_string(LogFile)},
                                     {"Setup", "Communicator", std::to_string(Communicator)},
                                     {"Provisioning", "VerifyAfterWriting", std::to_string(VerifyAfterWriting)},
                                     {"Provisioning", "KeepCopyBeforeWriting", std::to_string(KeepCopyBeforeWriting)}});
    // The error text is filled only when the write failed and the caller passed a pointer.
    if (!ok && error) *error = ini.lastError();
    return ok;
}

}  // namespace ostil::document
