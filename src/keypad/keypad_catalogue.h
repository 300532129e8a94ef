#pragma once
// The keypad parameter set, declared once as data.
//
// One row per parameter, in the order of the keypad settings file (33 records).
// Each row is a parameter row of the same kind the door phone's catalogue has
// (settings-file key, the control of the keypad window that holds it, its values,
// default and maximum length), so that the one typed parameter access
// (params::ParameterAccess) reads and writes it; beside it, its place and encoding
// in the keypad's 128-byte block. The block codec, the window, the defaults (New),
// the settings file and the printout all read this table.
#include "params/parameter_catalogue.h"
#include "params/value_snapshot.h"

#include <string>
#include <vector>

namespace ostil::keypad {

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
    // Key ("CB01: ", "CoB4:", "ED01:" exactly as the file stores them), control, kind
    // (Switch, List or Text), items, default in file form (item index, "1"/"0", text).
    params::Parameter row;
    KeypadList list = KeypadList::None;
    KeypadEncoding encoding = KeypadEncoding::Bool;
    int offset = 0;  // block offset (0 = the marker)
    // List: the item set when the user leaves the box empty.
    std::string emptyExitItem;

    const std::string& control() const { return row.control(); }
    params::ValueKind kind() const { return row.kind; }
};

// The 33 parameters in settings-file order.
const std::vector<KeypadParameter>& keypadParameters();
const KeypadParameter* findKeypadParameter(const std::string& control);
// Their parameter rows, in the same order (for a params::ValueSnapshot of the set).
const params::Rows& keypadRows();

const std::vector<std::string>& keypadListItems(KeypadList list);

// The control whose caption names a parameter in the window: a check box names
// itself, ComboBoxN has LabelN+20 beside it, EditN has LabelN.
std::string keypadCaptionControl(const KeypadParameter& p);

// Code fields: Edit1..Edit10 work the keypad's switch, Edit11..Edit20 the door phone's.
constexpr int kCodeCount = 20;
constexpr int kCodeMaxDigits = 8;
constexpr int kCodeMinDigits = 2;
std::string codeFieldName(int n);  // 1..20

}  // namespace ostil::keypad
