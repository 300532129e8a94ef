#include "files/settings_file.h"

#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/outside_file.h"
#include "platform/text_rules.h"
#include "params/parameter_access.h"


namespace ostil::files {
namespace {

using params::Parameter;
using params::ValueKind;


// The parameter behind record i (0-based) of the file order.
const Parameter* recordParameter(size_t i) { return params::findParameter(params::settingsFileOrder()[i]); }

// Applies record i; false when a list value is not an integer (error is then set).
bool applyRecord(params::ParameterValues& values, size_t recordIndex, const std::string& text, std::string& error) {
    const Parameter* p = recordParameter(recordIndex);
    if (!p) return true;
    const int position = static_cast<int>(recordIndex) + 1;
    // The code-relay switch came with the second file version, which leaves it
    // alone for anything but "1" and "0".
    const bool strict = position > kFirstVersionRecordCount && position <= kSecondVersionRecordCount;
    if (p->kind == ValueKind::Switch && strict && text != "1" && text != "0") return true;
    if (params::setFileValue(values, *p, text)) return true;
    error = "'" + text + "' is not a valid integer value";
    return false;
}

// The choices and switches among the first `records` records, in file order: a
// whole load runs their click rules.
params::Rows clickedRows(int records) {
    params::Rows rows;
    for (size_t i = 0; i < static_cast<size_t>(records); ++i)
        if (const Parameter* p = recordParameter(i); p && (p->kind == ValueKind::Choice || p->kind == ValueKind::Switch))
            rows.push_back(p);
    return rows;
}

}  // namespace

std::string settingsValueOf(const form::Form& form, const Parameter& p) {
    // Only read: the access writes nothing here.
    return params::fileValueOf(params::ParameterAccess(const_cast<form::Form&>(form)), p);
}

std::string encodeSettingsRecord(const std::string& key, const std::string& valueUtf8) {
    // Every key is six bytes: the four-character code, ":" and a blank.
    std::string keyText = key.substr(0, 4) + ": ";
    return SettingsRecordWriter().record(keyText, valueUtf8);
}

std::string encodeSettingsFile(const params::ValueSnapshot& values) {
    const auto& order = params::settingsFileOrder();
    std::string bytes;
    bytes.reserve(order.size() * kSettingsRecordSize);
    for (size_t i = 0; i < order.size(); ++i) {
        const Parameter* p = recordParameter(i);
        bytes += encodeSettingsRecord(order[i], p ? values.value(*p) : std::string());
    }
    return bytes;
}

std::string encodeSettingsFile(form::Form& form) {
    return encodeSettingsFile(params::ValueSnapshot::of(params::ParameterAccess(form)));
}

SaveResult SaveSettingsFile(const params::ValueSnapshot& values, const std::string& path) {
    SaveResult result;
    std::string why;
    result.ok = writeFileAtomically(path, encodeSettingsFile(values), &why);
    if (!result.ok) result.error = "The file could not be written (" + why + "). A file saved there before is unchanged.";
    return result;
}

SaveResult SaveSettingsFile(form::Form& form, const std::string& path) {
    return SaveSettingsFile(params::ValueSnapshot::of(params::ParameterAccess(form)), path);
}

namespace {

// Applies the records in file order until the first bad one.
LoadResult applyRecords(params::ParameterValues& values, std::string_view bytes) {
    LoadResult result;
    const size_t available = bytes.size() / kSettingsRecordSize;
    const size_t total = params::settingsFileOrder().size();
    result.recordsInFile = static_cast<int>(available);

    // Records 1-328 always; 329-334 and then 335 only while the file goes on. A
    // file that stops before 328, or inside 329-334, is short.
    size_t last = kFirstVersionRecordCount;
    if (available > static_cast<size_t>(kFirstVersionRecordCount)) last = kSecondVersionRecordCount;
    if (available > static_cast<size_t>(kSecondVersionRecordCount)) last = total;

    for (size_t i = 0; i < last; ++i) {
        if (i >= available) {
            result.status = LoadStatus::TooShort;
            result.error = "Read beyond end of file";
            result.failedRecord = static_cast<int>(i) + 1;
            break;
        }
        if (!applyRecord(values, i, settingsRecordValue(bytes.substr(i * kSettingsRecordSize, kSettingsRecordSize)), result.error)) {
            result.status = LoadStatus::NotANumber;
            result.failedRecord = static_cast<int>(i) + 1;
            break;
        }
        ++result.recordsRead;
    }
    return result;
}

// The whole image is read and checked before anything is applied: a damaged
// file is refused whole and the values stay as they were.
LoadResult checkRecords(std::string_view bytes) {
    params::ValueSnapshot scratch;
    return applyRecords(scratch, bytes);
}

}  // namespace

LoadResult applySettingsFile(params::ParameterValues& values, std::string_view bytes) {
    LoadResult check = checkRecords(bytes);
    return check.ok() ? applyRecords(values, bytes) : check;
}

LoadResult applySettingsFile(form::Form& form, std::string_view bytes) {
    LoadResult check = checkRecords(bytes);
    if (!check.ok()) return check;
    params::ParameterAccess access(form);
    LoadResult result = applyRecords(access, bytes);
    access.runClickRules(clickedRows(result.recordsRead));
    return result;
}

std::string loadFailureText(const LoadResult& r, const std::string& path) {
    std::string where = path;
    if (r.failedRecord > 0) {
        const auto& order = params::settingsFileOrder();
        where += ", record " + std::to_string(r.failedRecord);
        if (static_cast<size_t>(r.failedRecord) <= order.size()) where += " (" + order[static_cast<size_t>(r.failedRecord - 1)] + ")";
    }
    return r.error + "\n" + where + "\nThe file was not loaded; the settings are as they were.";
}

namespace {

// Reads the records the program knows; records after them are ignored, so no more is read.
template <class Store>
LoadResult loadSettingsFile(Store& store, const std::string& path) {
    const OutsideFile file =
        readOutsideFile(path, params::settingsFileOrder().size() * kSettingsRecordSize, BeyondLimit::Ignore);
    if (!file.ok()) {
        LoadResult result;
        result.status = LoadStatus::CannotOpen;
        result.error = file.reason;
        return result;
    }
    return applySettingsFile(store, file.bytes);
}

}  // namespace

LoadResult LoadSettingsFile(params::ParameterValues& values, const std::string& path) {
    return loadSettingsFile(values, path);
}

LoadResult LoadSettingsFile(form::Form& form, const std::string& path) { return loadSettingsFile(form, path); }

}  // namespace ostil::files
