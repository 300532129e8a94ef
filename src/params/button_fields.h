#pragma once
// Where the 198 phone numbers of the call buttons live in the main window.
//
// Number index 1-99: first number of button 1-99; 101-199: second number of
// button 1-99; 100 is not used. Button b sits on button page g = (b-1)/10, row
// j = (b-1)%10: first number Edit(92 + 20g + j), second Edit(102 + 20g + j).
#include <string>

namespace ostil::params {

constexpr int kButtonCount = 99;
constexpr int kButtonPageCount = 10;
constexpr int kNumberRecordLength = 24;

inline int buttonPage(int button) { return (button - 1) / 10; }
inline int buttonRow(int button) { return (button - 1) % 10; }

inline std::string firstNumberField(int button) { return "Edit" + std::to_string(92 + 20 * buttonPage(button) + buttonRow(button)); }
inline std::string secondNumberField(int button) { return "Edit" + std::to_string(102 + 20 * buttonPage(button) + buttonRow(button)); }

// The edit field of a number index; empty for 100 and anything outside 1-99, 101-199.
inline std::string numberIndexField(int index) {
    if (index >= 1 && index <= 99) return firstNumberField(index);
    if (index >= 101 && index <= 199) return secondNumberField(index - 100);
    return {};
}

// Page of the tree that shows button page g: TabSheet15 ... TabSheet24.
inline std::string buttonPageName(int page) { return "TabSheet" + std::to_string(15 + page); }

// Column headings of button page g ("Day / Group1", "Night / Group2").
inline std::string firstHeadingLabel(int page) {
    static const int first[kButtonPageCount] = {125, 137, 149, 161, 173, 185, 197, 219, 231, 243};
    return "Label" + std::to_string(first[page]);
}
inline std::string secondHeadingLabel(int page) {
    static const int second[kButtonPageCount] = {126, 138, 150, 162, 174, 186, 198, 220, 232, 244};
    return "Label" + std::to_string(second[page]);
}

// The row caption of button b ("Button" + number in three characters). Buttons
// 1-10 keep the window's historical names; the others are named by button number.
inline std::string buttonLabel(int button) {
    static const int firstPage[10] = {127, 128, 130, 129, 131, 132, 133, 134, 135, 136};
    if (button >= 1 && button <= 10) return "Label" + std::to_string(firstPage[button - 1]);
    return "LabelButton" + std::to_string(button);
}

}  // namespace ostil::params
