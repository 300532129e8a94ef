/*
 * Reads and writes keypad settings files as fixed-size settings records, one per catalogue
 * parameter and in catalogue order. Saving encodes the values and writes them through an atomic
 * file write. Loading reads at most one file's worth of bytes, then walks the records on a scratch
 * snapshot (checkRecords). Only when that walk passes are the same bytes applied to the real
 * values or form, so a refused file changes nothing. The form variant applies inside a Batch and
 * afterwards runs the click rules of the switch rows.
 */
#include "keypad/keypad_file.h"

#include "keypad/keypad_catalogue.h"
#include "params/parameter_access.h"
#include "params/value_snapshot.h"
#include "platform/atomic_file.h"
#include "platform/outside_file.h"


namespace ostil::keypad {
namespace {

using params::ValueKind;

// Record i starts at i times the record size; with 50-byte records, index 2 spans bytes 100..149.
std::string_view recordAt(std::string_view bytes, size_t i) {
    return bytes.substr(i * files::kSettingsRecordSize, files::kSettingsRecordSize);
}

// Writes one record's value; false when a list record holds no integer.
bool applyRecord(params::ParameterValues& values, const KeypadParameter& p, const std::string& value) {
    // "RB01: " changes the box only for "1" and "0".
    if (p.encoding == KeypadEncoding::BoolOrKeep && value != "1" && value != "0") return true;
    return params::setFileValue(values, p.row, value);
}

// Record i feeds catalogue row i, and the walk stops at the first missing or refused record. Rows
// before that record are already written, which is why callers run it on a scratch snapshot first.
// failedRecord is 1-based: a 1000-byte file holds 20 records, so row index 20 fails TooShort with
// failedRecord 21 and recordsRead 20.
files::LoadResult applyRecords(params::ParameterValues& values, std::string_view bytes) {
    files::LoadResult result;
    // Integer division drops a partial trailing record; a 1649-byte file counts as 32 records.
    const size_t available = bytes.size() / files::kSettingsRecordSize;
    result.recordsInFile = static_cast<int>(available);
    const auto& rows = keypadParameters();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= available) {
            result.status = files::LoadStatus::TooShort;
            result.error = "Read beyond end of file";
            result.failedRecord = static_cast<int>(i) + 1;
            break;
        }
        const std::string value = files::settingsRecordValue(recordAt(bytes, i));
        if (!applyRecord(values, rows[i], value)) {
            result.status = files::LoadStatus::NotANumber;
            result.error = "'" + value + "' is not a valid integer value";
            result.failedRecord = static_cast<int>(i) + 1;
            break;
        }
        ++result.recordsRead;
    }
    return result;
}

// The snapshot holds only keypad rows, so the caller's values are untouched whatever the result.
files::LoadResult checkRecords(std::string_view bytes) {
    params::ValueSnapshot scratch(keypadRows());
    return applyRecords(scratch, bytes);
}

// The first 33 records of the file (less when it is shorter); what follows them is ignored.
files::LoadResult readFile(const std::string& path, std::string& bytes) {
    files::LoadResult result;
    OutsideFile file = readOutsideFile(path, kKeypadFileSize, BeyondLimit::Ignore);
    if (!file.ok()) {
        result.status = files::LoadStatus::CannotOpen;
        result.error = file.reason;
        return result;
    }
    bytes = std::move(file.bytes);
    return result;
}

// Shared by both LoadKeypadFile overloads; a file that cannot be read returns CannotOpen before
// any record is checked.
template <class Store>
files::LoadResult load(Store& store, const std::string& path) {
    std::string bytes;
    files::LoadResult read = readFile(path, bytes);
    if (!read.ok()) return read;
    return applyKeypadFile(store, bytes);
}

}  // namespace

std::string encodeKeypadFile(const params::ParameterValues& values) {
    files::SettingsRecordWriter writer;
    std::string bytes;
    bytes.reserve(kKeypadFileSize);
    for (const KeypadParameter& p : keypadParameters()) bytes += writer.record(p.row.key, params::fileValueOf(values, p.row));
    return bytes;
}

files::SaveResult SaveKeypadFile(const params::ParameterValues& values, const std::string& path) {
    files::SaveResult result;
    std::string why;
    // On failure, why carries the reason from the atomic write into the message.
    result.ok = writeFileAtomically(path, encodeKeypadFile(values), &why);
    if (!result.ok) result.error = "The file could not be written (" + why + "). A file saved there before is unchanged.";
    return result;
}

files::LoadResult applyKeypadFile(params::ParameterValues& values, std::string_view bytes) {
    files::LoadResult check = checkRecords(bytes);
    // The check result is returned as it stands when it refuses; otherwise the real values get a
    // second walk over the same bytes.
    return check.ok() ? applyRecords(values, bytes) : check;
}

files::LoadResult applyKeypadFile(form::Form& form, std::string_view bytes) {
    files::LoadResult check = checkRecords(bytes);
    if (!check.ok()) return check;
    params::ParameterAccess access(form);
    files::LoadResult result;
    {
        // The batch ends at the closing brace, so every record is applied before the click rules
        // below run.
        form::Form::Batch batch(form);
        result = applyRecords(access, bytes);
    }
    // Only Switch rows are collected, and their click rules bring the enabling of dependent
    // controls in line with the loaded values.
    params::Rows switches;
    for (const KeypadParameter& p : keypadParameters())
        if (p.kind() == ValueKind::Switch) switches.push_back(&p.row);
    access.runClickRules(switches);
    return result;
}

files::LoadResult LoadKeypadFile(params::ParameterValues& values, const std::string& path) { return load(values, path); }
files::LoadResult LoadKeypadFile(form::Form& form, const std::string& path) { return load(form, path); }

std::string keypadLoadFailureText(const files::LoadResult& r, const std::string& path) {
    std::string where = path;
    // A record number in 1..33 names catalogue row failedRecord-1. Its key is cut at the first
    // colon, so "CB01: " is shown as "CB01". A result with no failed record names only the path.
    if (r.failedRecord > 0 && r.failedRecord <= kKeypadFileRecords) {
        const std::string& key = keypadParameters()[static_cast<size_t>(r.failedRecord - 1)].row.key;
        where += ", record " + std::to_string(r.failedRecord) + " (" + key.substr(0, key.find(':')) + ")";
    }
    return r.error + "\n" + where + "\nThe file was not loaded; the settings are as they were.";
}

bool readKeypadFileRecords(const std::string& path, std::vector<KeypadFileRecord>& records, files::LoadResult& result) {
    std::string bytes;
    result = readFile(path, bytes);
    if (!result.ok()) return false;
    result = checkRecords(bytes);
    // Only a short file refuses the listing; a record that is not a number is still shown, since
    // values are listed as stored text.
    if (result.status == files::LoadStatus::TooShort) return false;
    records.clear();
    for (size_t i = 0; i < static_cast<size_t>(kKeypadFileRecords); ++i) {
        std::string_view record = recordAt(bytes, i);
        records.push_back({files::settingsRecordKey(record), files::settingsRecordValue(record)});
    }
    return true;
}

}  // namespace ostil::keypad
