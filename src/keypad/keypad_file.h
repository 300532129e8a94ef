#pragma once
// Keypad settings files (.KDI): the 33 parameters as 33 settings records of 50
// bytes (files/settings_record.h), in catalogue order, no header, no trailer.
// Keys are stored exactly as the catalogue gives them ("CB01: ", "CoB4:" ...).
//
// Reading goes by position only; keys are never compared. Check boxes 1-4 take
// "1" as checked and anything else as not; the list records take their item index
// as a decimal integer ("-1" selects nothing); "RB01: " ("1"/"0", anything else
// keeps the box); the code records their text. A file is checked whole first: a
// short file or a list record that is not a number refuses the file whole and the
// values stay as they were.
#include "files/settings_file.h"
#include "form/form.h"
#include "params/parameter_values.h"

#include <string>
#include <string_view>

namespace ostil::keypad {

constexpr int kKeypadFileRecords = 33;
constexpr int kKeypadFileSize = kKeypadFileRecords * files::kSettingsRecordSize;  // 1650
inline const std::string kKeypadFileExtension = "KDI";

std::string encodeKeypadFile(const params::ParameterValues& values);

// Writes the file beside the target, then replaces it: a failed save leaves an
// earlier file as it was.
files::SaveResult SaveKeypadFile(const params::ParameterValues& values, const std::string& path);

// Checks the whole image, then applies it (bytes after record 33 are ignored).
files::LoadResult applyKeypadFile(params::ParameterValues& values, std::string_view bytes);
// The same on the keypad window, then the click rules of the check boxes, so the
// enabling rules follow the file.
files::LoadResult applyKeypadFile(form::Form& form, std::string_view bytes);

files::LoadResult LoadKeypadFile(params::ParameterValues& values, const std::string& path);
files::LoadResult LoadKeypadFile(form::Form& form, const std::string& path);

// The message for a file that did not load: the failure, the file with the record
// number and key, and that nothing was loaded.
std::string keypadLoadFailureText(const files::LoadResult& result, const std::string& path);

// One record of a file for showing: its key and value text as stored.
struct KeypadFileRecord {
    std::string key;    // as stored, e.g. "CB01: "
    std::string value;  // without outer blanks
};
// The records of a whole file; false (and the failure in result) when it is short.
bool readKeypadFileRecords(const std::string& path, std::vector<KeypadFileRecord>& records, files::LoadResult& result);

}  // namespace ostil::keypad
