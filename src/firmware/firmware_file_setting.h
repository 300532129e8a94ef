#pragma once
// The firmware file Config.ini remembers (section "PATH", key "FIRM"): the window's
// open dialog starts in its folder, and an upgrade from ostilctl remembers its file
// there as the window does.
#include <string>

namespace ostil::firmware {

// The remembered file; the program folder when there is none or it is shorter than
// three characters. programFolder ends with its separator.
std::string rememberedFirmwareFile(const std::string& programFolder);
void rememberFirmwareFile(const std::string& programFolder, const std::string& path);

}  // namespace ostil::firmware
