#pragma once
// What the programs say when a file of their own cannot be written: Config.ini, the
// communication log and the firmware log. The programs work on; the user is told once.
#include <string>

namespace ostil::lang {

// Config.ini could not be written (its path and the reason).
std::string configNotSavedText(const std::string& path, const std::string& reason);
// The communication log could not be opened or written.
std::string logNotWrittenText(const std::string& path, const std::string& reason);
// The firmware log of an upgrade run could not be opened or written (the run went on).
std::string firmwareLogNotWrittenText(const std::string& path, const std::string& reason);

}  // namespace ostil::lang
