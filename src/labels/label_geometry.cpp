/*
 * Holds the fixed layout tables: buttonLayoutFor turns a model template's label kind into a
 * ButtonLayout, the two geometryOf overloads return references to static geometry for a layout or
 * a panel size, and the print order and size caption are derived from those constants.
 */
#include "labels/label_geometry.h"

namespace ostil::labels {

ButtonLayout buttonLayoutFor(const std::string& labelKind, bool oneButton) {
    // Only kind "1" depends on the button count; kinds "2" and "3" have their own layouts, and
    // "0", "4" or any other text falls to Other.
    if (labelKind == kButtonLabelKind) return oneButton ? ButtonLayout::BigLabel : ButtonLayout::TwoButtons;
    if (labelKind == "2") return ButtonLayout::Kind2;
    if (labelKind == "3") return ButtonLayout::Kind3;
    return ButtonLayout::Other;
}

const ButtonLabelGeometry& geometryOf(ButtonLayout layout) {
    //                                        top left width height rows cols margin
    static const ButtonLabelGeometry kTwoButtons{10, 10, 55, 15, 20, 70, 15};
    static const ButtonLabelGeometry kBigLabel{10, 10, 55, 35, 50, 70, 50};
    static const ButtonLabelGeometry kKind2{10, 10, 52, 14, 20, 70, 15};
    // 16 mm high on a 15 mm pitch: neighbouring rows overlap by 1 mm.
    static const ButtonLabelGeometry kKind3{10, 10, 45, 16, 15, 69, 15};
    static const ButtonLabelGeometry kOther{10, 10, 56, 12.5, 15, 69, 15};
    switch (layout) {
    case ButtonLayout::TwoButtons: return kTwoButtons;
    case ButtonLayout::BigLabel: return kBigLabel;
    case ButtonLayout::Kind2: return kKind2;
    case ButtonLayout::Kind3: return kKind3;
    // Other breaks out of the switch so that the return after it also covers any value the cases
    // do not list.
    case ButtonLayout::Other: break;
    }
    return kOther;
}

std::array<int, kButtonLabelTexts> buttonLabelPrintOrder() {
    std::array<int, kButtonLabelTexts> order{};
    // Row r pairs Edit(r+1) with Edit(r+13): row 0 fills order[0] = 1 and order[1] = 13, and row
    // 11 fills order[22] = 12 and order[23] = 24.
    for (int row = 0; row < kButtonLabelTexts / 2; ++row) {
        order[2 * row] = row + 1;
        order[2 * row + 1] = row + 1 + kButtonLabelTexts / 2;
    }
    return order;
}

const PanelGeometry& geometryOf(PanelSize size) {
    constexpr std::array<bool, kPanelRows> k2{true, true, false, false, false, false};
    constexpr std::array<bool, kPanelRows> k3{true, true, true, false, false, false};
    constexpr std::array<bool, kPanelRows> k5{true, true, true, true, true, false};
    constexpr std::array<bool, kPanelRows> k6{true, true, true, true, true, true};
    constexpr std::array<bool, kPanelRows> kRow5{false, false, false, false, true, false};
    constexpr std::array<bool, kPanelRows> kRows56{false, false, false, false, true, true};
    constexpr std::array<bool, kPanelRows> kNone{};
    //                                    pitch height area margin font limit picture
    static const PanelGeometry k22{30, 22, 19, 30, 20, 0, false, k2, kNone};
    static const PanelGeometry k28{35, 28, 25, 35, 20, 0, false, k3, kNone};
    // 41 x 62 offers rows 1-5 and a 37 mm height limit, but with a picture only row 5 stays in
    // use; 56 x 62 keeps rows 5 and 6 under a picture.
    static const PanelGeometry k41{50, 41, 38, 50, 25, 37, true, k5, kRow5};
    static const PanelGeometry k56{70, 56, 52, 50, 30, 52, true, k6, kRows56};
    switch (size) {
    case PanelSize::Size22: return k22;
    case PanelSize::Size28: return k28;
    case PanelSize::Size41: return k41;
    case PanelSize::Size56: break;
    }
    return k56;
}

std::string panelSizeCaption(PanelSize size) {
    // The height is truncated to whole millimetres before it is formatted, so Size22 reads "22 x
    // 62 mm".
    return std::to_string(static_cast<int>(geometryOf(size).height)) + " x 62 mm";
}

}  // namespace ostil::labels
