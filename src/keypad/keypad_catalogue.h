#pragma once
// The keypad parameter set, declared once as data.
//
// One row per parameter, in the order of the keypad settings file (33 records): its
// file key, the control of the keypad window that holds it, its list of values and
// default, and its place and encoding in the keypad's 128-byte block. The block
// codec, the window, the defaults (New), the settings file and the printout all
// read this table.
#include <string>
#include <vector>

namespace ostil::keypad {

enum class KeypadValueKind {
    Switch,  // a check box
    List,    // a combo box with a fixed item list; value = item index (-1 = nothing selected)
    Code,    // a code field: empty or 2 to 8 digits
};

// How the value sits in the block.
enum class KeypadEncoding {
    Bool,          // 1 checked, 0 not; reading any value but 0 checks
    BoolOrKeep,    // 1 checked, 0 not; reading any other value keeps the check box
    TimeCodeA,     // seconds 0.5 .. 99 (see keypad_image.h)
    TimeCodeB,     // half seconds 0 .. 10 s
    IndexPlusOne,  // item index + 1; a byte outside the list selects nothing
    Code,          // four bytes of nibbles, a dial code each, 15 ends the code
};

// The value lists of the combo boxes.
enum class KeypadList { None, TimeA, TimeB, SwitchMode, KeyPause };

struct KeypadParameter {
    std::string fileKey;   // settings-file key, exactly as stored ("CB01: ", "CoB4:")
    std::string control;   // "CheckBox1", "ComboBox4", "Edit1"
    KeypadValueKind kind;
    KeypadList list;
    KeypadEncoding encoding;
    int offset;            // block offset (0 = the marker)
    bool defaultChecked;   // Switch: checked after New
    std::string defaultItem;  // List: the item selected after New
    std::string emptyExitItem;  // List: the item set when the user leaves the box empty
};

// The 33 parameters in settings-file order.
const std::vector<KeypadParameter>& keypadParameters();
const KeypadParameter* findKeypadParameter(const std::string& control);

const std::vector<std::string>& keypadListItems(KeypadList list);

// Code fields: Edit1..Edit10 work the keypad's switch, Edit11..Edit20 the door phone's.
constexpr int kCodeCount = 20;
constexpr int kCodeMaxDigits = 8;
constexpr int kCodeMinDigits = 2;
std::string codeFieldName(int n);  // 1..20

}  // namespace ostil::keypad
