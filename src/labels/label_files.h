#pragma once
// Label files: button labels (*.BVL) and four-panel labels (*.IDL), INI files of
// the system's code page. Saving keeps every other section and key of an existing
// file and replaces the file in one step.
#include "labels/label_geometry.h"

#include <array>
#include <optional>
#include <string>

namespace ostil::labels {

inline const std::string kButtonLabelExtension = "BVL";
inline const std::string kPanelLabelExtension = "IDL";

struct ButtonLabelSheet {
    // Edit1 .. Edit24 (index 0 is Edit1).
    std::array<std::string, kButtonLabelTexts> texts;
    bool operator==(const ButtonLabelSheet&) const = default;
};

struct PanelLabelSheet {
    PanelSize size = PanelSize::Size22;
    // Edit1 .. Edit24: rows 1-6 of label 1, then label 2 ...
    std::array<std::string, kPanelCount * kPanelRows> rows;
    // Full path of each label's picture; empty for none.
    std::array<std::string, kPanelCount> pictures;
    bool operator==(const PanelLabelSheet&) const = default;

    const std::string& row(int label, int row) const { return rows[(label - 1) * kPanelRows + row - 1]; }
};

// Section "N", keys "1" to "24"; missing keys read as empty.
ButtonLabelSheet readButtonLabelFile(const std::string& path);
// False when the file could not be written (`error`, when given, says why).
bool writeButtonLabelFile(const std::string& path, const ButtonLabelSheet& sheet, std::string* error = nullptr);

// Sections "N" (rows), "R" (size) and "F" (pictures). A size the file does not
// name clearly leaves `current`.
PanelLabelSheet readPanelLabelFile(const std::string& path, PanelSize current);
bool writePanelLabelFile(const std::string& path, const PanelLabelSheet& sheet, std::string* error = nullptr);

// The size that an "R" value selects. It is compared as text: "1" and whatever
// sorts before it select 22 x 62, "2" and "3" their sizes, "4" and whatever sorts
// after it 56 x 62; anything else (such as "10") selects nothing.
std::optional<PanelSize> panelSizeFromText(const std::string& value);

}  // namespace ostil::labels
