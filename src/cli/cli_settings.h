#pragma once
// Settings files as the commands read and write them, with one clear line on
// standard error for every refusal.
#include "cli/cli_environment.h"
#include "cli/cli_session.h"

#include <string>

namespace ostil::cli {

// Refuses names that are not settings files, with the window's own words.
bool checkSettingsName(const std::string& path, Streams& io);
// Checks, before a transfer whose result it is to hold, that a file can be saved at
// path (its folder exists and may be written, it is no folder and not
// write-protected); false after telling why and `consequence` ("nothing was read").
bool checkFileToSave(const std::string& path, const std::string& consequence, Streams& io);
// Loads a settings file into the session's window; false after telling why.
bool loadSettings(Session& s, const std::string& path, Streams& io);
// Writes the session's settings to a file, replacing it only once the new one is
// complete; false after telling why.
bool saveSettings(Session& s, const std::string& path, Streams& io);

}  // namespace ostil::cli
