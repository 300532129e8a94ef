/*
 * Guards and carries out the commands' settings-file reads and writes, telling each refusal on
 * standard error in one line. A name is checked for a .BVS ending before any load. Loads and saves
 * go through the settings-file functions against the session's form, and the file name is recorded
 * on the document only after a success.
 */
#include "cli/cli_settings.h"

#include "cli/cli_output.h"
#include "cli/cli_json.h"
#include "files/settings_file.h"
#include "params/parameter_catalogue.h"
#include "platform/atomic_file.h"

#include <cctype>
#include <ostream>

namespace ostil::cli {
namespace {

bool hasBvsExtension(const std::string& path) {
    // The extension is what follows the last dot, compared case-blind: "a.bvs" and "A.Bvs" pass,
    // while "a.bvs.bak" and a name with no dot fail.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == "BVS";
}

}  // namespace

bool checkSettingsName(const std::string& path, Streams& io) {
    if (hasBvsExtension(path)) return true;
    tell(io, path, ": Selected file is not settings for DoorPhone Ostil (the name must end in .BVS)");
    return false;
}

bool checkFileToSave(const std::string& path, const std::string& consequence, Streams& io) {
    const std::string why = whyFileCannotBeSaved(path);
    // An empty reason from whyFileCannotBeSaved means the file can be saved.
    if (why.empty()) return true;
    tell(io, path, " cannot be saved: ", why, "; ", consequence);
    return false;
}

bool loadSettings(Session& s, const std::string& path, Streams& io) {
    if (!checkSettingsName(path, io)) return false;
    document::DoorPhoneDocument& w = s.document();
    // The window logs the file it reads and shows it in the status bar.
    w.log().WriteLogLine("Read file: " + path);
    files::LoadResult r = files::LoadSettingsFile(w.form(), path);
    // A file that cannot be opened is told with its open error alone, without record details.
    if (r.status == files::LoadStatus::CannotOpen) {
        tell(io, path, ": ", r.error);
        return false;
    }
    if (!r.ok()) {
        // Records count from 1, so failedRecord 3 names entry 2 of settingsFileOrder; 0 names no
        // record, and the location is left out.
        const std::string where = r.failedRecord > 0 ? ", record " + std::to_string(r.failedRecord) + " (" +
                                                         params::settingsFileOrder()[static_cast<size_t>(r.failedRecord - 1)] + ")"
                                                   : std::string();
        tell(io, path, where, ": ", r.error, " (the file is damaged: ", r.recordsRead, " of ", params::kSettingsRecordCount,
             " settings were read; nothing was loaded)");
        return false;
    }
    // The name is recorded only after a full load, so a refused or damaged file leaves the
    // document's file name as it was.
    w.setSettingsFileName(path);
    return true;
}

bool saveSettings(Session& s, const std::string& path, Streams& io) {
    document::DoorPhoneDocument& w = s.document();
    w.log().WriteLogLine("Write file: " + path);
    files::SaveResult r = files::SaveSettingsFile(w.form(), path);
    // A failed save leaves the recorded settings file name unchanged.
    if (!r.ok) tell(io, path, ": ", r.error);
    else w.setSettingsFileName(path);
    return r.ok;
}

}  // namespace ostil::cli
