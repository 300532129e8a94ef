/*
 * Checks the entry rules of the main window's fields as a user meets them. Keys pass through
 * userKeyPress, the result is applied to the text and reported with userEdited, and userExit
 * applies the leaving rule and says whether the focus stays. A table of EntryCase rows runs
 * through one window, and each row starts from a field cleared by a program write, which the rules
 * leave alone. Further tests cover repeated password warnings, the basic-button field following
 * the model's limits, how the two relays' mode radios interact, and the maximum length set on each
 * control.
 */
#include "document/field_rules.h"
#include "document/model_commands.h"

#include "mainwindow/main_window.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

// Types keys into a field as the window does: each key goes through the key filter
// (and the length limit), and what comes out edits the text. "\b" is backspace.
void type(form::Form& f, const std::string& field, const std::string& keys) {
    // Each character is offered to the key filter first. A result of 0 means the filter or the
    // field's length limit swallowed it, so the text is not touched. For example, typing 123456
    // into Edit1 leaves 1234, because the last two keys return 0.
    for (char k : keys) {
        const char32_t out = f.userKeyPress(field, static_cast<unsigned char>(k));
        if (out == 0) continue;
        // The text is read from the combo box for a list and from the edit otherwise, so the same
        // helper serves both kinds. The new text is then handed to userEdited, as the window's
        // change notification would be.
        std::string text = f.has(field) && f.find(field)->kind() == form::Kind::ComboBox ? f.combo(field).text()
                                                                                         : f.edit(field).text();
        // A result of 8 is backspace: it drops the last character and does nothing on empty text.
        // In the timetable row 12\b this leaves 1, which the exit rule then pads to 01.
        if (out == 8) {
            if (!text.empty()) text.pop_back();
        } else {
            text += static_cast<char>(out);
        }
        f.userEdited(field, text);
    }
}

// Clears with a program write: no item selected for a list, empty text for an edit. Program writes
// are not checked, so a row starts from blank without raising a message.
void clear(form::Form& f, const std::string& field) {
    if (f.find(field)->kind() == form::Kind::ComboBox) f.combo(field).setItemIndex(-1);
    else f.edit(field).setText("");
}

// Makes the same choice of combo or edit text as type, used to read what a field shows after
// leaving.
std::string textOf(form::Form& f, const std::string& field) {
    return f.find(field)->kind() == form::Kind::ComboBox ? f.combo(field).text() : f.edit(field).text();
}

// Which message, if any, a row expects from leaving the field; TypingAndLeavingFields maps each
// value to its exact text, caption and icon.
enum class Shown { Nothing, CodeMessage, PasswordMessage, ExternalCodeMessage };

// One row of the table: the field, the keys typed, the text expected once userExit has run, the
// message expected, and whether userExit should keep the focus in the field.
struct EntryCase {
    const char* field;
    const char* typed;
    const char* onLeaving;
    Shown shown;
    bool staysInField;
    const char* pasted = nullptr;  // replaces the text after typing, as the clipboard would
};

// Rows run in order on one window, and each starts by clearing its field, so a field's result
// comes only from its own row. Traced: Edit2 typed 5* leaves as *5 without a message, and Edit58
// typed 9 leaves as 09. ComboBox3 typed 4x drops the x at the filter and selects 4, while a blank
// ComboBox3 selects 3 but keeps the focus.
const EntryCase kEntryCases[] = {
    // Password: exactly four characters, digits only.
    {"Edit1", "1234", "1234", Shown::Nothing, false},
    {"Edit1", "123", "123", Shown::PasswordMessage, true},
    {"Edit1", "12a3", "123", Shown::PasswordMessage, true},
    {"Edit1", "123456", "1234", Shown::Nothing, false},
    // Two-character codes: a trailing star moves to the front.
    {"Edit2", "5*", "*5", Shown::Nothing, false},
    {"Edit3", "**", "", Shown::Nothing, false},
    {"Edit4", "*", "*", Shown::CodeMessage, true},
    {"Edit5", "", "", Shown::Nothing, false},
    {"Edit8", "*5", "*5", Shown::Nothing, false},
    {"Edit14", "a#7", "7", Shown::CodeMessage, true},
    // External codes: blank or 2 to 6 digits.
    {"Edit17", "1", "1", Shown::ExternalCodeMessage, true},
    {"Edit30", "", "", Shown::Nothing, false},
    {"Edit52", "1234567", "123456", Shown::Nothing, false},
    // Half-second times.
    {"Edit6", "100", "0.5", Shown::Nothing, false},
    {"Edit10", "0", "0.5", Shown::Nothing, false},
    {"Edit11", "99", "99", Shown::Nothing, false},
    {"Edit15", "", "0.5", Shown::Nothing, false},
    {"Edit16", "1,5", "0.5", Shown::Nothing, false},
    {"Edit16", "2,", "0.5", Shown::Nothing, false},
    {"Edit6", "7", "7", Shown::Nothing, false},
    // Relay button numbers.
    {"Edit7", "0", "1", Shown::Nothing, false},
    {"Edit7", "", "", Shown::Nothing, false},
    {"Edit12", "42", "42", Shown::Nothing, false},
    {"Edit12", "", "99", Shown::Nothing, false, "99"},
    // A paste passes the same filter and length as typing.
    {"Edit12", "", "15", Shown::Nothing, false, "150"},
    {"Edit7", "", "", Shown::Nothing, false, "  "},
    {"Edit7", "", "1", Shown::Nothing, false, "x1"},
    // Operation-time digits.
    {"Edit54", "0", "1", Shown::Nothing, false},
    {"Edit56", "6", "1", Shown::Nothing, false},
    {"Edit57", "5", "5", Shown::Nothing, false},
    // Rings before hang-up or redial.
    {"Edit58", "3", "04", Shown::Nothing, false},
    {"Edit58", "9", "09", Shown::Nothing, false},
    {"Edit58", "12", "12", Shown::Nothing, false},
    {"Edit58", "", "04", Shown::Nothing, false},
    // Dial timing: limits, then a multiple of the step with halves rounded up.
    {"Edit59", "35", "40", Shown::Nothing, false},
    {"Edit59", "45", "50", Shown::Nothing, false},
    {"Edit59", "200", "160", Shown::Nothing, false},
    {"Edit60", "44", "40", Shown::Nothing, false},
    {"Edit61", "", "100", Shown::Nothing, false},
    {"Edit61", "349", "300", Shown::Nothing, false},
    {"Edit62", "450", "500", Shown::Nothing, false},
    {"Edit62", "1450", "1400", Shown::Nothing, false},
    {"Edit62", "550", "600", Shown::Nothing, false},
    // Code-relay codes: a wrong length brings the field's factory code back, silently.
    {"Edit53", "101", "1001", Shown::Nothing, true},
    {"Edit291", "0120", "0110", Shown::Nothing, true},
    {"Edit281", "0000", "0000", Shown::Nothing, false},
    // Phone numbers: letters for star and hash; no exit rule.
    {"Edit92", "h0k", "*0#", Shown::Nothing, false},
    {"Edit290", "D-", "", Shown::Nothing, false},
    {"Edit175", "p1r2f9", "P1R2F9", Shown::Nothing, false},
    // Lists: blank selects the fallback item.
    {"ComboBox2", "7", "5", Shown::Nothing, true},
    {"ComboBox17", "", "2", Shown::Nothing, true},
    {"ComboBox14", "", "off", Shown::Nothing, true},
    {"ComboBox15", "", "Type 1", Shown::Nothing, true},
    {"ComboBox16", "", "", Shown::Nothing, false},
    {"ComboBox3", "", "3", Shown::Nothing, true},
    {"ComboBox3", "4x", "4", Shown::Nothing, false},
    // Timetable: two digits within the hour or minute limit.
    {"Edit63", "9", "09", Shown::Nothing, false},
    {"Edit64", "75", "59", Shown::Nothing, false},
    {"Edit65", "24", "23", Shown::Nothing, false},
    {"Edit66", "", "00", Shown::Nothing, false},
    {"Edit89", "12\b", "01", Shown::Nothing, false},
    {"Edit90", "", "00", Shown::Nothing, false, "ab"},
    {"Edit88", "", "07", Shown::Nothing, false, " 7 "},
};

TEST(FieldRules, TypingAndLeavingFields) {
    MainWindowFixture f;
    form::Form& form = f.window->form();
    // Gives the exact message for each Shown value: the two code messages use the Information icon
    // under Input format, and the password message uses a Warning under Password.
    const std::map<Shown, ScriptedUserInterface::Shown> messages = {
        {Shown::CodeMessage, {"Code must be long 2 digit or blank", "Input format", MessageIcon::Information}},
        {Shown::PasswordMessage, {"Password must be long 4 digit", "Password", MessageIcon::Warning}},
        {Shown::ExternalCodeMessage,
         {"The code must not contain a one digit, the minimum digits is 2, maximum 6 digits, reset the code is blank",
          "Input format", MessageIcon::Information}},
    };
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(std::string(c.field) + " typed \"" + c.typed + "\"");
        // Messages from the previous row are dropped, so the count below sees only this row's.
        f.ui.messages.clear();
        clear(form, c.field);
        type(form, c.field, c.typed);
        // A paste replaces the whole typed text in one userEdited call, without passing
        // userKeyPress. The rows show the window still applies the filter and the length to it,
        // e.g. 150 in Edit12 becomes 15.
        if (c.pasted) form.userEdited(c.field, c.pasted);
        // userExit returns true when the field keeps the focus; this is checked before reading
        // what the field shows.
        EXPECT_EQ(form.userExit(c.field), c.staysInField);
        EXPECT_EQ(textOf(form, c.field), c.onLeaving);
        if (c.shown == Shown::Nothing) {
            EXPECT_TRUE(f.ui.messages.empty());
        } else {
            // A rejected exit raises exactly one message.
            ASSERT_EQ(f.ui.messages.size(), 1u);
            const auto& want = messages.at(c.shown);
            EXPECT_EQ(f.ui.messages[0].text, want.text);
            EXPECT_EQ(f.ui.messages[0].caption, want.caption);
            EXPECT_EQ(f.ui.messages[0].icon, want.icon);
        }
    }
}

// Three digits are too few, so each attempt to leave warns again and asks for the focus back: two
// exits give two messages and two Focus changes. A fourth digit makes 7316, which leaves with no
// further message.
TEST(FieldRules, PasswordWarnsAtEveryAttemptToLeave) {
    MainWindowFixture f;
    form::Form& form = f.window->form();
    int focusRequests = 0;
    // Counts Focus changes on Edit1 only, the window's way of pulling the cursor back.
    form.subscribe([&](form::Control& c, form::Change ch) {
        if (ch == form::Change::Focus && c.name() == "Edit1") ++focusRequests;
    });
    type(form, "Edit1", "731");
    EXPECT_TRUE(form.userExit("Edit1"));
    EXPECT_TRUE(form.userExit("Edit1"));
    EXPECT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(focusRequests, 2);
    type(form, "Edit1", "6");
    EXPECT_FALSE(form.userExit("Edit1"));
    EXPECT_EQ(f.ui.messages.size(), 2u);
}

// setText calls from the program pass unchanged and silently. 12 is not rejected as a short
// password, 5* is not turned into *5, and h-D keeps its letters, because the rules act only on the
// user paths.
TEST(FieldRules, ProgramWritesAndUnvisitedFieldsAreNotChecked) {
    MainWindowFixture f;
    form::Form& form = f.window->form();
    form.edit("Edit1").setText("12");
    form.edit("Edit2").setText("5*");
    form.edit("Edit92").setText("h-D");
    EXPECT_EQ(form.edit("Edit1").text(), "12");
    EXPECT_EQ(form.edit("Edit2").text(), "5*");
    EXPECT_EQ(form.edit("Edit92").text(), "h-D");
    EXPECT_TRUE(f.ui.messages.empty());
}

// Edit91 depends on two model values, set directly before each case. With a maximum of 2, typing 4
// falls back to 2 with a warning and keeps the focus, and blank becomes 2 silently. With a maximum
// of 4 and label kind 4, typing 3 is refused with its own message, while label kind 2 accepts 3.
TEST(FieldRules, BasicModuleButtonsFollowTheModel) {
    struct Case {
        int most;
        const char* labelKind;
        const char* typed;
        const char* onLeaving;
        const char* message;
        bool stays;
    };
    const Case cases[] = {
        {2, "2", "4", "2", "Attention to the setting of this parameter affects numbering buttons!", true},
        {2, "2", "", "2", nullptr, false},
        {2, "2", "1", "1", nullptr, false},
        {4, "4", "3", "4", "In this type of DorrPhone is not possible use 3 buttons\n\ronly 1 or 2 or 4 buttons", true},
        {4, "2", "3", "3", nullptr, false},
        {4, "4", "5", "4", nullptr, false},  // the key filter takes 0 to 4 only: blank becomes the maximum
    };
    MainWindowFixture f;
    form::Form& form = f.window->form();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("max ") + std::to_string(c.most) + " kind " + c.labelKind + " typed " + c.typed);
        // As a model template would leave them (the window test goes through a real one).
        f.window->models().MaxBasicButtons = c.most;
        f.window->models().LabelKind = c.labelKind;
        f.ui.messages.clear();
        // A program write, so clearing raises nothing.
        form.edit("Edit91").setText("");
        type(form, "Edit91", c.typed);
        EXPECT_EQ(form.userExit("Edit91"), c.stays);
        EXPECT_EQ(form.edit("Edit91").text(), c.onLeaving);
        if (c.message) {
            ASSERT_EQ(f.ui.messages.size(), 1u);
            EXPECT_EQ(f.ui.messages[0].text, c.message);
            // These two warnings carry no icon, unlike the code and password messages.
            EXPECT_EQ(f.ui.messages[0].icon, MessageIcon::None);
        } else {
            EXPECT_TRUE(f.ui.messages.empty());
        }
    }
}

// Relay radios react to clicks only. Clicking RadioButton28 puts relay 2 in mode 5 and moves relay
// 1 from mode 3 to mode 1. Relay 1 then refuses to return to mode 3 until RadioButton18 moves
// relay 2 elsewhere.
TEST(FieldRules, RelayTwoSequentialModeKeepsRelayOneInModeOne) {
    MainWindowFixture f;
    form::Form& form = f.window->form();
    // Relay 1 in mode 3, then relay 2 switched to mode 5.
    form.userClick("RadioButton32");
    form.userClick("RadioButton28");
    EXPECT_TRUE(form.radio("RadioButton30").checked());
    // While relay 2 stays in mode 5, relay 1 cannot leave mode 1.
    form.userClick("RadioButton32");
    EXPECT_TRUE(form.radio("RadioButton30").checked());
    EXPECT_FALSE(form.radio("RadioButton32").checked());
    // Relay 1's own mode 5 cannot be chosen at all.
    EXPECT_FALSE(form.radio("RadioButton34").enabled());
    form.userClick("RadioButton34");
    EXPECT_FALSE(form.radio("RadioButton34").checked());
    // With relay 2 in another mode, relay 1 is free again.
    form.userClick("RadioButton18");
    form.userClick("RadioButton32");
    EXPECT_TRUE(form.radio("RadioButton32").checked());
    // Program writes (a decoded block) are not corrected.
    form.radio("RadioButton28").setChecked(true);
    EXPECT_TRUE(form.radio("RadioButton32").checked());
}

// Compares each control's maxLength with the length of the group it belongs to; range builds EditN
// names from first to last inclusive.
TEST(FieldRules, MaximumLengths) {
    struct Group {
        std::vector<std::string> fields;
        int length;
    };
    auto range = [](int first, int last) {
        std::vector<std::string> out;
        for (int n = first; n <= last; ++n) out.push_back("Edit" + std::to_string(n));
        return out;
    };
    std::vector<std::string> twoChars = {"Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit8", "Edit9", "Edit12", "Edit13",
                                         "Edit14", "Edit58"};
    for (const auto& e : range(63, 90)) twoChars.push_back(e);
    // Phone numbers are Edit92 to Edit290 with 24 characters, except Edit281, which is a
    // four-character code-relay code and is listed in the first group instead.
    std::vector<std::string> phones = range(92, 290);
    phones.erase(std::find(phones.begin(), phones.end(), "Edit281"));
    const Group groups[] = {
        {{"Edit1", "Edit53", "Edit281", "Edit291", "Edit292", "Edit293", "Edit62"}, 4},
        {twoChars, 2},
        {{"Edit6", "Edit10", "Edit11", "Edit15", "Edit16", "Edit59", "Edit60", "Edit61"}, 3},
        {range(17, 52), 6},
        {{"Edit54", "Edit55", "Edit56", "Edit57", "Edit91"}, 1},
        {phones, 24},
        {{"ComboBox17", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox10"}, 3},
    };
    MainWindowFixture f;
    for (const Group& g : groups)
        for (const std::string& name : g.fields) {
            const form::Control* c = f.window->form().find(name);
            // The ASSERT stops the test at a missing control instead of reading maxLength through
            // a null pointer.
            ASSERT_NE(c, nullptr) << name;
            EXPECT_EQ(c->maxLength(), g.length) << name;
        }
}

}  // namespace
}  // namespace ostil::mainwindow
