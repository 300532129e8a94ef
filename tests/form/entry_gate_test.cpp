// The entry gate: every edit of a field's text passes the field's key filter and
// length, whichever way it came; a transfer locks the values.
#include "form/entry_gate.h"
#include "form/form.h"

#include <gtest/gtest.h>

namespace ostil::form {
namespace {

char32_t digitsOnly(char32_t c) { return c >= U'0' && c <= U'9' ? c : 0; }
// Lower-case p becomes P, as a phone number's filter maps it.
char32_t dialCharacters(char32_t c) {
    if (c == U'p') return U'P';
    return (c >= U'0' && c <= U'9') || c == U'*' || c == U'#' || c == U'P' ? c : 0;
}

TEST(EntryGate, AnEditIsFilteredOrRefusedWholeByItsKind) {
    const PasteRule filter{};
    const PasteRule whole{PasteHandling::RefuseWhole, U" -", {}};
    const struct {
        const char* before;
        const char* proposed;
        CharacterFilter keys;
        int maxLength;
        const PasteRule& rule;
        const char* result;
        bool refused;
    } cases[] = {
        // A paste into a 4-digit password keeps the digits, up to the length.
        {"", "PRF12*#", digitsOnly, 4, filter, "12", false},
        {"", "12345678", digitsOnly, 4, filter, "1234", false},
        // In the middle of the text: what stood in front and behind stays.
        {"19", "1abc2339", digitsOnly, 6, filter, "12339", false},
        {"19", "1x9", digitsOnly, 6, filter, "19", false},
        // Deleting always passes, even from a text a program put there.
        {"1a2b", "1a2", digitsOnly, 4, filter, "1a2", false},
        // Line breaks and tabs of a pasted text are never field text.
        {"", "1\n2\t3", nullptr, 0, filter, "123", false},
        // A phone number: separators go, a letter refuses the paste whole, and so
        // does a number that would be cut short.
        {"", "+420 601-234 abc", dialCharacters, 24, whole, "", true},
        {"9", "9601 234-567", dialCharacters, 24, whole, "9601234567", false},
        {"", "p123", dialCharacters, 24, whole, "P123", false},
        {"1234", "123456", dialCharacters, 5, whole, "1234", true},
        {"", "Čau", nullptr, 0, filter, "Čau", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.proposed);
        const GateOutcome out = gateEdit(c.before, c.proposed, c.keys, c.maxLength, c.rule);
        EXPECT_EQ(out.text, c.result);
        EXPECT_EQ(out.refused, c.refused);
    }
}

struct GateForm {
    Form f{"TForm1"};
    Edit& code = f.add<Edit>("Edit1", "");
    ComboBox& list = f.add<ComboBox>("ComboBox3", "");
    CheckBox& box = f.add<CheckBox>("CheckBox1", "");
    MenuItem& command = f.add<MenuItem>("New1", "");
    int refusals = 0;
    int textResets = 0;
    int clicks = 0;
    GateForm() {
        code.setMaxLength(4);
        f.setKeyFilter("Edit1", [](Control&, char32_t k) { return k == 8 ? k : digitsOnly(k); });
        f.setPasteRule("Edit1", {PasteHandling::RefuseWhole, U"", [this](Control&) { ++refusals; }});
        list.setItems({"1", "2", "3", "4", "5"});
        list.setEditable(true);
        list.setItemIndex(1);
        f.setKeyFilter("ComboBox3", [](Control&, char32_t k) { return k == 8 ? k : digitsOnly(k); });
        f.setClickRule("New1", [this](Control&) { ++clicks; });
        f.subscribe([this](Control&, Change ch) { textResets += ch == Change::Text; });
    }
};

TEST(EntryGate, TheFormHoldsEveryWayInToTheRules) {
    GateForm g;
    // A paste refused whole leaves the text and tells the view to show it again.
    g.f.userEdited("Edit1", "12a");
    EXPECT_EQ(g.code.text(), "");
    EXPECT_EQ(g.refusals, 1);
    EXPECT_EQ(g.textResets, 1);
    g.f.userEdited("Edit1", "12");
    EXPECT_EQ(g.code.text(), "12");
    // Alt, Ctrl or Meta with a key types nothing, digit or not.
    EXPECT_EQ(g.f.userKeyPress("Edit1", U'k', 0, true), 0u);
    EXPECT_EQ(g.f.userKeyPress("Edit1", U'3', 0, true), 0u);
    EXPECT_EQ(g.f.userKeyPress("Edit1", U'3'), U'3');
    // An editable list takes blank or the beginning of one of its items only.
    g.f.userEdited("ComboBox3", "9");
    EXPECT_EQ(g.list.text(), "2");
    EXPECT_EQ(g.list.itemIndex(), 1);
    g.f.userEdited("ComboBox3", "4");
    EXPECT_EQ(g.list.itemIndex(), 3);
}

TEST(EntryGate, ALockedFormKeepsItsValuesAndRunsItsCommands) {
    GateForm g;
    g.f.setEntryLocked(true);
    EXPECT_EQ(g.f.userKeyPress("Edit1", U'1'), 0u);
    g.f.userEdited("Edit1", "1");
    g.f.userSelect("ComboBox3", 4);
    g.f.userClick("CheckBox1");
    g.f.userClick("New1");
    EXPECT_EQ(g.code.text(), "");
    EXPECT_EQ(g.list.itemIndex(), 1);
    EXPECT_FALSE(g.box.checked());
    EXPECT_EQ(g.clicks, 1);
    g.f.setEntryLocked(false);
    g.f.userEdited("Edit1", "1");
    g.f.userClick("CheckBox1");
    EXPECT_EQ(g.code.text(), "1");
    EXPECT_TRUE(g.box.checked());
}

}  // namespace
}  // namespace ostil::form
