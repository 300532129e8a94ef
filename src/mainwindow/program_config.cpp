/*
 * Reads and writes the program's basic setup as INI keys in the Setup section, and adds an Info
 * marker when writing.
 */
#include "mainwindow/program_config.h"

#include "platform/ini_file.h"

namespace ostil::mainwindow {

bool TProgramConfig::read(const std::string& path) {
    IniFile ini(path);
    // A missing file returns false before any field is assigned. Keys absent from an existing file
    // take the defaults given below.
    if (!ini.exists()) return false;
    Usb = ini.readInteger("Setup", "USB", 1);
    Lang = ini.readString("Setup", "Lang", kDefaultLanguage);
    LogFile = ini.readInteger("Setup", "LOGFILE", 0);
    Communicator = ini.readInteger("Setup", "Communicator", 0);
    return true;
}

bool TProgramConfig::write(const std::string& path) const {
    IniFile ini(path);
    bool ok = ini.writeString("Info", "Config file with basic setting of program OstilSet", "OK");
    // Every write is tried even after one fails; ok stays true only when all of them succeed.
    ok = ini.writeString("-", "-", "-") && ok;
    ok = ini.writeInteger("Setup", "USB", Usb) && ok;
    ok = ini.writeString("Setup", "Lang", Lang) && ok;
    ok = ini.writeInteger("Setup", "LOGFILE", LogFile) && ok;
    ok = ini.writeInteger("Setup", "Communicator", Communicator) && ok;
    return ok;
}

}  // namespace ostil::mainwindow
