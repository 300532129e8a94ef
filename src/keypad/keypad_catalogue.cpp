/*
 * Builds the 33 keypad parameters once, on first use, from small helpers that fill in a parameter
 * row and its place and encoding in the block, and keeps them in a function-local static that
 * every lookup reads. keypadRows and findKeypadParameter both walk that one vector, so the row
 * pointers and parameters they hand out stay valid for the program's run. comboBox gets its items
 * from keypadListItems and turns a default item into its index.
 */
#include "keypad/keypad_catalogue.h"

#include <algorithm>
#include <cstdio>

namespace ostil::keypad {

namespace {

// Code n of 1..10 takes the four bytes from 32 + 4·(n−1), so Edit1 sits at 32..35 and Edit10 at
// 68..71.
constexpr int kFirstSwitchCode = 32;  // Edit1..Edit10, four bytes each
// Edit11 starts at 80, so Edit12 sits at 84..87 and Edit20 ends at 119.
constexpr int kFirstDoorCode = 80;    // Edit11..Edit20

// Twenty items: 0.5, each whole second 1..10, then nine longer steps up to 99; the default "5" is
// index 5 and "0.5" is index 0.
std::vector<std::string> timeAItems() {
    std::vector<std::string> items = {"0.5"};
    for (int s = 1; s <= 10; ++s) items.push_back(std::to_string(s));
    for (const char* s : {"15", "20", "25", "30", "40", "50", "60", "80", "99"}) items.push_back(s);
    return items;
}

// Sixteen items: 0 and 0.5, then half seconds from 1 to 5 (half = 3 gives "1.5", half = 4 gives
// "2"), then whole seconds 6..10.
std::vector<std::string> timeBItems() {
    std::vector<std::string> items = {"0", "0.5"};
    for (int half = 2; half <= 10; ++half)
        items.push_back(half % 2 ? std::to_string(half / 2) + ".5" : std::to_string(half / 2));
    for (const char* s : {"6", "7", "8", "9", "10"}) items.push_back(s);
    return items;
}

std::vector<std::string> keyPauseItems() {
    std::vector<std::string> items;
    for (int s = 1; s <= 10; ++s) items.push_back(std::to_string(s));
    return items;
}

// The default is kept in file form, "1" for checked and "0" for not, and the check box is its own
// caption control.
KeypadParameter checkBox(const char* key, const char* control, KeypadEncoding encoding, int offset, bool checked) {
    KeypadParameter p;
    p.row.key = key;
    p.row.kind = params::ValueKind::Switch;
    p.row.controls = {control};
    p.row.captionControl = control;
    p.row.defaultValue = checked ? "1" : "0";
    p.encoding = encoding;
    p.offset = offset;
    return p;
}

KeypadParameter comboBox(const char* key, const char* control, KeypadList list, KeypadEncoding encoding, int offset,
                         const char* defaultItem, const char* emptyExitItem) {
    KeypadParameter p;
    p.row.key = key;
    p.row.kind = params::ValueKind::List;
    p.row.controls = {control};
    p.row.items = keypadListItems(list);
    const auto& items = p.row.items;
    // The default is the item's index as text, so "2" in the key-pause list gives "1"; an item
    // missing from the list gives the list's size, one past its last index.
    p.row.defaultValue = std::to_string(std::find(items.begin(), items.end(), defaultItem) - items.begin());
    p.list = list;
    p.encoding = encoding;
    p.offset = offset;
    p.emptyExitItem = emptyExitItem;
    return p;
}

KeypadParameter codeField(int n) {
    KeypadParameter p;
    char key[8];
    // Two digits, so n = 3 gives "ED03:", with no trailing space, unlike the check box keys.
    std::snprintf(key, sizeof key, "ED%02d:", n);
    p.row.key = key;
    p.row.kind = params::ValueKind::Text;
    p.row.controls = {codeFieldName(n)};
    p.row.maxLength = kCodeMaxDigits;
    p.encoding = KeypadEncoding::Code;
    p.offset = n <= 10 ? kFirstSwitchCode + 4 * (n - 1) : kFirstDoorCode + 4 * (n - 11);
    return p;
}

std::vector<KeypadParameter> build() {
    using L = KeypadList;
    using E = KeypadEncoding;
    // Thirteen fixed rows in settings-file order; the keys keep their exact spacing ("CB01: " with
    // a space, "CoB4:" without), and the offsets are block bytes, independent of the order of the
    // rows.
    std::vector<KeypadParameter> rows = {
        checkBox("CB01: ", "CheckBox1", E::Bool, 10, false),
        checkBox("CB02: ", "CheckBox2", E::Bool, 1, false),
        checkBox("CB03: ", "CheckBox3", E::Bool, 12, true),
        checkBox("CB04: ", "CheckBox4", E::Bool, 13, true),
        comboBox("CoB1: ", "ComboBox1", L::TimeA, E::TimeCodeA, 3, "5", "5"),
        comboBox("CoB4:", "ComboBox4", L::SwitchMode, E::IndexPlusOne, 4, "1 impuls", "1 impuls"),
        comboBox("CoB5:", "ComboBox5", L::TimeA, E::TimeCodeA, 5, "5", "5"),
        comboBox("CoB2:", "ComboBox2", L::TimeA, E::TimeCodeA, 6, "5", "5"),
        comboBox("CoB6:", "ComboBox6", L::TimeA, E::TimeCodeA, 7, "0.5", "5"),
        comboBox("CoB3:", "ComboBox3", L::TimeA, E::TimeCodeA, 8, "5", "5"),
        comboBox("CoB7:", "ComboBox7", L::TimeB, E::TimeCodeB, 9, "0", "0"),
        comboBox("CoB8:", "ComboBox8", L::KeyPause, E::IndexPlusOne, 11, "2", "2"),
        checkBox("RB01: ", "CheckBox5", E::BoolOrKeep, 2, false),
    };
    // The 20 code fields follow, Edit1..Edit20, bringing the set to 33.
    for (int n = 1; n <= kCodeCount; ++n) rows.push_back(codeField(n));
    return rows;
}

}  // namespace

const std::vector<KeypadParameter>& keypadParameters() {
    // Built on the first call; the language guarantees a local static is initialised once, even
    // with concurrent first callers.
    static const std::vector<KeypadParameter> rows = build();
    return rows;
}

const params::Rows& keypadRows() {
    static const params::Rows rows = [] {
        params::Rows r;
        // These pointers point into the static vector of keypadParameters, which never changes
        // once built.
        for (const KeypadParameter& p : keypadParameters()) r.push_back(&p.row);
        return r;
    }();
    return rows;
}

const KeypadParameter* findKeypadParameter(const std::string& control) {
    // Linear search in table order; an unknown control gives nullptr.
    for (const KeypadParameter& p : keypadParameters())
        if (p.control() == control) return &p;
    return nullptr;
}

const std::vector<std::string>& keypadListItems(KeypadList list) {
    // KeypadList::None, or any value the switch does not name, gets this empty list.
    static const std::vector<std::string> none;
    static const std::vector<std::string> timeA = timeAItems();
    static const std::vector<std::string> timeB = timeBItems();
    static const std::vector<std::string> switchMode = {"1 impuls", "2 impulses", "On-Off"};
    static const std::vector<std::string> keyPause = keyPauseItems();
    switch (list) {
        case KeypadList::TimeA: return timeA;
        case KeypadList::TimeB: return timeB;
        case KeypadList::SwitchMode: return switchMode;
        case KeypadList::KeyPause: return keyPause;
        case KeypadList::None: break;
    }
    return none;
}

std::string keypadCaptionControl(const KeypadParameter& p) {
    const std::string& name = p.control();
    // Reads the number after the prefix: "ComboBox4" gives 4, hence "Label24", and "Edit12" gives
    // "Label12"; any other name is returned as it is.
    auto number = [&](const std::string& prefix) { return std::stoi(name.substr(prefix.size())); };
    if (name.rfind("ComboBox", 0) == 0) return "Label" + std::to_string(number("ComboBox") + 20);
    if (name.rfind("Edit", 0) == 0) return "Label" + std::to_string(number("Edit"));
    return name;
}

std::string codeFieldName(int n) { return "Edit" + std::to_string(n); }

}  // namespace ostil::keypad
