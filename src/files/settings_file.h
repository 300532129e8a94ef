#pragma once
// Settings files (.BVS): one complete door-phone configuration as 335 fixed-size
// records, written from the controls of the main window and read back into them.
//
// Record layout (50 bytes, Windows-1250, lengths count bytes of the file):
//   0      key length, always 6
//   1-16   key: four-character code, ":" and a blank, then 10 zero bytes
//   17     value length n, 0 to 32
//   18-49  value: n bytes, then blanks up to offset 48 and 0 at offset 49
// The reader matches records to controls by position only; the keys are never
// compared. Files that end after record 328 or 334 come from older versions and
// load without complaint.
//
// Nothing here throws: every outcome is a result.
#include "files/settings_record.h"
#include "form/form.h"
#include "params/parameter_catalogue.h"
#include "params/value_snapshot.h"

#include <string>
#include <string_view>

namespace ostil::files {

// Older files end after these records (before the code relay, before MutA).
constexpr int kFirstVersionRecordCount = 328;
constexpr int kSecondVersionRecordCount = 334;

// The value text of one parameter as the file stores it (UTF-8): the checked
// choice's index digit, "1"/"0" for a check box, a list's item index ("-1" for
// none), an edit's text as shown. A choice with no button checked gives "-1".
std::string settingsValueOf(const form::Form& form, const params::Parameter& p);

// One 50-byte record; the value is cut to 32 bytes of Windows-1250.
std::string encodeSettingsRecord(const std::string& key, const std::string& valueUtf8);

// The whole file: all 335 records in file order.
std::string encodeSettingsFile(const params::ValueSnapshot& values);
std::string encodeSettingsFile(form::Form& form);

struct SaveResult {
    bool ok = false;
    std::string error;  // why the file could not be written; empty when ok
};

// Writes the file safely: a new file is written beside the target and replaces it
// only when complete, so a failed save leaves the earlier file as it was.
SaveResult SaveSettingsFile(const params::ValueSnapshot& values, const std::string& path);
SaveResult SaveSettingsFile(form::Form& form, const std::string& path);

enum class LoadStatus {
    Complete,    // 328, 334, 335 or more records, everything applied
    CannotOpen,  // nothing read
    TooShort,    // ended before record 328 or inside records 329-334
    NotANumber,  // a list record held no integer: reading stopped there
};
// Whatever the failure, a file that does not load completely is refused whole:
// nothing of it reaches the values.

struct LoadResult {
    LoadStatus status = LoadStatus::Complete;
    int recordsInFile = 0;   // complete 50-byte records found
    int recordsRead = 0;     // good records before the first bad one (all of them when complete)
    int failedRecord = 0;    // the bad or first missing record, numbered from 1; 0 when complete
    // The failure as the run-time library words it ("Read beyond end of file",
    // "'x' is not a valid integer value"); empty when complete.
    std::string error;
    bool ok() const { return status == LoadStatus::Complete; }
};

// Checks a whole file image, then applies it to the values; a short image or a
// refused value leaves the values as they were.
LoadResult applySettingsFile(params::ParameterValues& values, std::string_view bytes);
// The same on a window's controls, followed by the click rules of the check boxes
// and the checked radio buttons that were set, once all records are in, so the
// result depends on the file and not on what the window held before. The model
// box's index is set without its change rule (no template is applied).
LoadResult applySettingsFile(form::Form& form, std::string_view bytes);

// The message for a file that did not load: the failure, the file with the record
// number and key, and that nothing was loaded.
std::string loadFailureText(const LoadResult& result, const std::string& path);

// Reads the file and applies it.
LoadResult LoadSettingsFile(params::ParameterValues& values, const std::string& path);
LoadResult LoadSettingsFile(form::Form& form, const std::string& path);

}  // namespace ostil::files
