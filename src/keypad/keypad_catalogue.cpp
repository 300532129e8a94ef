#include "keypad/keypad_catalogue.h"

#include <cstdio>

namespace ostil::keypad {

namespace {

constexpr int kFirstSwitchCode = 32;  // Edit1..Edit10, four bytes each
constexpr int kFirstDoorCode = 80;    // Edit11..Edit20

std::vector<KeypadParameter> build() {
    using K = KeypadValueKind;
    using L = KeypadList;
    using E = KeypadEncoding;
    std::vector<KeypadParameter> rows = {
        {"CB01: ", "CheckBox1", K::Switch, L::None, E::Bool, 10, false, {}, {}},
        {"CB02: ", "CheckBox2", K::Switch, L::None, E::Bool, 1, false, {}, {}},
        {"CB03: ", "CheckBox3", K::Switch, L::None, E::Bool, 12, true, {}, {}},
        {"CB04: ", "CheckBox4", K::Switch, L::None, E::Bool, 13, true, {}, {}},
        {"CoB1: ", "ComboBox1", K::List, L::TimeA, E::TimeCodeA, 3, false, "5", "5"},
        {"CoB4:", "ComboBox4", K::List, L::SwitchMode, E::IndexPlusOne, 4, false, "1 impuls", "1 impuls"},
        {"CoB5:", "ComboBox5", K::List, L::TimeA, E::TimeCodeA, 5, false, "5", "5"},
        {"CoB2:", "ComboBox2", K::List, L::TimeA, E::TimeCodeA, 6, false, "5", "5"},
        {"CoB6:", "ComboBox6", K::List, L::TimeA, E::TimeCodeA, 7, false, "0.5", "5"},
        {"CoB3:", "ComboBox3", K::List, L::TimeA, E::TimeCodeA, 8, false, "5", "5"},
        {"CoB7:", "ComboBox7", K::List, L::TimeB, E::TimeCodeB, 9, false, "0", "0"},
        {"CoB8:", "ComboBox8", K::List, L::KeyPause, E::IndexPlusOne, 11, false, "2", "2"},
        {"RB01: ", "CheckBox5", K::Switch, L::None, E::BoolOrKeep, 2, false, {}, {}},
    };
    for (int n = 1; n <= kCodeCount; ++n) {
        const int offset = n <= 10 ? kFirstSwitchCode + 4 * (n - 1) : kFirstDoorCode + 4 * (n - 11);
        char key[8];
        std::snprintf(key, sizeof key, "ED%02d:", n);
        rows.push_back({key, codeFieldName(n), K::Code, L::None, E::Code, offset, false, {}, {}});
    }
    return rows;
}

std::vector<std::string> timeAItems() {
    std::vector<std::string> items = {"0.5"};
    for (int s = 1; s <= 10; ++s) items.push_back(std::to_string(s));
    for (const char* s : {"15", "20", "25", "30", "40", "50", "60", "80", "99"}) items.push_back(s);
    return items;
}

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

}  // namespace

const std::vector<KeypadParameter>& keypadParameters() {
    static const std::vector<KeypadParameter> rows = build();
    return rows;
}

const KeypadParameter* findKeypadParameter(const std::string& control) {
    for (const KeypadParameter& p : keypadParameters())
        if (p.control == control) return &p;
    return nullptr;
}

const std::vector<std::string>& keypadListItems(KeypadList list) {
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

std::string codeFieldName(int n) { return "Edit" + std::to_string(n); }

}  // namespace ostil::keypad
