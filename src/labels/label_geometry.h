#pragma once
// Where labels go on a sheet, in millimetres from the top left corner of the
// printable area, for each layout the door-phone models use.
#include <array>
#include <string>

namespace ostil::labels {

// ---- Button labels --------------------------------------------------------------

// The model template's label kind: "0" none, "1"-"3" button labels, "4" four panels.
inline const std::string kNoLabels = "0";
inline const std::string kButtonLabelKind = "1";
inline const std::string kPanelLabelKind = "4";

enum class ButtonLayout {
    TwoButtons,  // kind "1", two buttons on the front panel
    BigLabel,    // kind "1", one button: one label of four rows
    Kind2,
    Kind3,
    Other,       // any other kind
};

struct ButtonLabelGeometry {
    double top, left;            // of the label in row 0, column 0
    double width, height;
    double rowPitch, columnPitch;
    // A label whose bottom lies lower than the page height less this starts a new page.
    double bottomMargin;
};

ButtonLayout buttonLayoutFor(const std::string& labelKind, bool oneButton);
const ButtonLabelGeometry& geometryOf(ButtonLayout layout);

// The label texts of a button-label sheet, Edit1 .. Edit24.
constexpr int kButtonLabelTexts = 24;
constexpr int kButtonLabelLength = 25;
// The print order: the left column's field, then the right column's, row by row
// (Edit1, Edit13, Edit2, Edit14 ... Edit12, Edit24), as numbers from 1.
std::array<int, kButtonLabelTexts> buttonLabelPrintOrder();

// ---- Four-panel labels ----------------------------------------------------------

enum class PanelSize { Size22 = 1, Size28 = 2, Size41 = 3, Size56 = 4 };

constexpr int kPanelCount = 4;
constexpr int kPanelRows = 6;
constexpr int kPanelRowLength = 40;
constexpr double kPanelWidth = 62;
constexpr double kPanelColumnPitch = 75;
constexpr double kPanelLeft = 10;
// Pictures larger than this (pixels) are refused.
constexpr int kPictureMaxWidth = 220;
constexpr int kPictureMaxHeight = 80;

struct PanelGeometry {
    double rowPitch;      // label top = rowPitch * row + 10
    double height;
    double textArea;      // from top + 3 mm
    double bottomMargin;  // new page when the bottom passes the page height less this
    int startFontSize;
    double heightLimit;   // total row height limit; 0 = none
    bool picture;         // the size can carry a picture
    // Rows (from 1) that can be typed, without and with a picture.
    std::array<bool, kPanelRows> rowsInUse;
    std::array<bool, kPanelRows> rowsWithPicture;
};

const PanelGeometry& geometryOf(PanelSize size);
// The caption of a size ("22 x 62 mm" ...).
std::string panelSizeCaption(PanelSize size);

}  // namespace ostil::labels
