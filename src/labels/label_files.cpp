/*
 * Maps both label sheets onto INI sections: the readers fill fixed-size arrays from numbered keys,
 * and the writers gather every key into one IniValue list that writeKeys hands to a single
 * writeValues call.
 */
#include "labels/label_files.h"

#include "platform/ini_file.h"

#include <vector>

namespace ostil::labels {
namespace {

const std::string kTexts = "N";
const std::string kSize = "R";
const std::string kPictures = "F";
const std::string kSizeKey = "1";

template <size_t N>
void readKeys(const IniFile& ini, const std::string& section, std::array<std::string, N>& out) {
    // Index i reads key i + 1, so the 24 button texts use keys "1" to "24" and index 0 never reads
    // a key "0".
    for (size_t i = 0; i < N; ++i) out[i] = ini.readString(section, std::to_string(i + 1), "");
}

template <size_t N>
void addKeys(std::vector<IniValue>& values, const std::string& section, const std::array<std::string, N>& in) {
    for (size_t i = 0; i < N; ++i) values.push_back({section, std::to_string(i + 1), in[i]});
}

bool writeKeys(const std::string& path, const std::vector<IniValue>& values, std::string* error) {
    IniFile ini(path);
    const bool ok = ini.writeValues(values);
    // The error text is copied only on failure, and only when the caller gave somewhere to put it.
    if (!ok && error) *error = ini.lastError();
    return ok;
}

}  // namespace

ButtonLabelSheet readButtonLabelFile(const std::string& path) {
    ButtonLabelSheet sheet;
    readKeys(IniFile(path), kTexts, sheet.texts);
    return sheet;
}

bool writeButtonLabelFile(const std::string& path, const ButtonLabelSheet& sheet, std::string* error) {
    std::vector<IniValue> values;
    addKeys(values, kTexts, sheet.texts);
    return writeKeys(path, values, error);
}

std::optional<PanelSize> panelSizeFromText(const std::string& value) {
    if (value <= "1") return PanelSize::Size22;
    if (value == "2") return PanelSize::Size28;
    if (value == "3") return PanelSize::Size41;
    if (value >= "4") return PanelSize::Size56;
    return std::nullopt;
}

PanelLabelSheet readPanelLabelFile(const std::string& path, PanelSize current) {
    const IniFile ini(path);
    PanelLabelSheet sheet;
    readKeys(ini, kTexts, sheet.rows);
    readKeys(ini, kPictures, sheet.pictures);
    // A missing "R" key reads as the fallback "1" and so selects 22 x 62 mm; only a value that
    // selects nothing keeps `current`.
    sheet.size = panelSizeFromText(ini.readString(kSize, kSizeKey, "1")).value_or(current);
    return sheet;
}

bool writePanelLabelFile(const std::string& path, const PanelLabelSheet& sheet, std::string* error) {
    std::vector<IniValue> values;
    addKeys(values, kTexts, sheet.rows);
    // The size goes out as its enum number, so Size41 writes "3", which panelSizeFromText maps
    // back to the same size.
    values.push_back({kSize, kSizeKey, std::to_string(static_cast<int>(sheet.size))});
    addKeys(values, kPictures, sheet.pictures);
    return writeKeys(path, values, error);
}

}  // namespace ostil::labels
