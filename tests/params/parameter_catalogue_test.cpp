/*
 * Checks the static parameter catalogue against itself and against the window built from it. One
 * set of tests covers the rows themselves: keys and control names are unique across both tables,
 * and each position of the parameter block has exactly one owner, either a row's span or a fixed
 * range. Defaults lie within their controls, and item indexes survive the round trip to a block
 * byte and back. A second set pins spot rows, byte lookups and the settings-file record order. The
 * last test builds the parameter pages and checks that each row's controls are on its page, are of
 * its kind, and carry its captions and limits.
 */
#include "params/parameter_catalogue.h"

#include "document/parameter_pages.h"
#include "support/parameter_pages_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ostil::params {
namespace {

// The parameter table and then the phone-number table, so each test covers every row of both.
std::vector<const Parameter*> allRows() {
    std::vector<const Parameter*> out;
    for (const auto* table : {&parameters(), &phoneNumbers()})
        for (const Parameter& p : *table) out.push_back(&p);
    return out;
}

// A key or value-control name seen twice fails, because lookups by key and by control each return
// a single row.
TEST(ParameterCatalogue, KeysAndValueControlsAreUnique) {
    std::set<std::string> keys, controls;
    for (const Parameter* p : allRows()) {
        EXPECT_TRUE(keys.insert(p->key).second) << "key twice: " << p->key;
        ASSERT_FALSE(p->controls.empty()) << p->key;
        for (const std::string& c : p->controls) EXPECT_TRUE(controls.insert(c).second) << "control twice: " << c;
    }
    // Fixed table sizes make any added or dropped row fail here.
    EXPECT_EQ(parameters().size(), 137u);
    EXPECT_EQ(phoneNumbers().size(), 198u);
}

TEST(ParameterCatalogue, EveryBlockPositionHasExactlyOneOwner) {
    std::map<int, std::string> owner;
    // Each position must lie in 1..kBlockSize. emplace reports a repeat, and the message then
    // names both claimants.
    auto claim = [&](int pos, const std::string& who) {
        ASSERT_GE(pos, 1);
        ASSERT_LE(pos, kBlockSize);
        auto [it, fresh] = owner.emplace(pos, who);
        EXPECT_TRUE(fresh) << "position " << pos << " claimed by " << it->second << " and " << who;
    };
    for (const Parameter& p : parameters())
        for (int pos = p.position; p.inBlock() && pos <= p.lastPosition(); ++pos) claim(pos, p.key);
    for (const FixedBlockRange& r : fixedBlockRanges())
        for (int pos = r.first; pos <= r.last; ++pos) claim(pos, "fixed range");
    // With no duplicates allowed, exactly kBlockSize owners means every position is covered.
    EXPECT_EQ(owner.size(), static_cast<size_t>(kBlockSize));

    // The lookups agree with the table.
    for (int pos = 1; pos <= kBlockSize; ++pos) {
        const Parameter* p = parameterAtPosition(pos);
        EXPECT_EQ(p ? p->key : "fixed range", owner[pos]) << pos;
        // For each position exactly one lookup answers: a row or a fixed range, never both and
        // never neither.
        EXPECT_EQ(fixedRangeAt(pos) != nullptr, p == nullptr) << pos;
    }
    EXPECT_EQ(fixedRangeAt(kMarkerPosition)->content, FixedContent::Marker);
    // A row is in the block exactly when it has an encoding.
    for (const Parameter* p : allRows()) EXPECT_EQ(p->inBlock(), p->encoding != Encoding::None) << p->key;
}

TEST(ParameterCatalogue, DefaultsAndBlockValuesFitTheirControls) {
    for (const Parameter* p : allRows()) {
        SCOPED_TRACE(p->key);
        switch (p->kind) {
            case ValueKind::Choice: {
                // Choice items are the radio captions, one per control. The default is parsed as
                // an index into them.
                ASSERT_EQ(p->items.size(), p->controls.size());
                const int i = std::stoi(p->defaultValue);
                EXPECT_GE(i, 0);
                EXPECT_LT(i, static_cast<int>(p->controls.size()));
                break;
            }
            case ValueKind::List: {
                const int i = std::stoi(p->defaultValue);
                EXPECT_GE(i, 0);
                EXPECT_LT(i, static_cast<int>(p->items.size()));
                break;
            }
            case ValueKind::Switch: EXPECT_TRUE(p->defaultValue == "0" || p->defaultValue == "1"); break;
            case ValueKind::Text:
                // A maxLength of 0 or less sets no limit, so the default's length goes unchecked.
                if (p->maxLength > 0) {
                    EXPECT_LE(static_cast<int>(p->defaultValue.size()), p->maxLength);
                }
                break;
        }
        // These two encodings map items through blockValues, so there must be one byte per item.
        if (p->encoding == Encoding::Value || p->encoding == Encoding::CallDuration) {
            EXPECT_EQ(p->blockValues.size(), p->items.size());
        }
        // Every choice and item goes to the block and reads back as itself.
        if (p->kind == ValueKind::Choice || (p->kind == ValueKind::List && p->inBlock())) {
            for (int i = 0; i < static_cast<int>(p->items.size()); ++i) {
                auto v = p->blockValueOf(i);
                ASSERT_TRUE(v.has_value()) << i;
                EXPECT_GE(*v, 0);
                EXPECT_LE(*v, 255);
                EXPECT_EQ(p->indexOfBlockValue(*v), i) << "byte " << *v;
            }
        }
    }
}

// Pins selected rows field by field: controls in order, default, position, length and encoding.
TEST(ParameterCatalogue, SpotRows) {
    struct Spot {
        const char* key;
        std::vector<std::string> controls;
        const char* def;
        int position, length;
        Encoding encoding;
    };
    const Spot spots[] = {
        {"Dial", {"RadioButton1", "RadioButton2"}, "0", 1, 1, Encoding::Index},
        {"Pass", {"Edit1"}, "7316", 7, 4, Encoding::DialCodes},
        {"Mor2", {"RadioButton18", "RadioButton19", "RadioButton26", "RadioButton27", "RadioButton28", "RadioButton29",
                  "RadioButton41", "RadioButton42"}, "0", 50, 1, Encoding::Value},
        {"Cmod", {"RadioButton9", "RadioButton10", "RadioButton11", "RadioButton16", "RadioButton12", "RadioButton13",
                  "RadioButton14", "RadioButton15", "RadioButton17"}, "0", 16, 1, Encoding::Index},
        {"Czpo", {"Edit57"}, "2", 36, 1, Encoding::Number},
        {"Cpzv", {"Edit56"}, "1", 37, 1, Encoding::Number},
        {"Kn62", {"Edit52"}, "", 186, 3, Encoding::DigitPairs},
        {"Kr1p", {"Edit281"}, "1010", 71, 1, Encoding::BitPairs},
        {"Ti28", {"Edit90"}, "00", 252, 1, Encoding::Bcd},
        {"MutA", {"CheckBox14"}, "0", 222, 1, Encoding::InvertedBool},
        {"Nobt", {"ComboBox2"}, "4", 40, 1, Encoding::Linear},
        {"M069", {"Edit160"}, "", 0, 0, Encoding::None},
        {"M198", {"Edit290"}, "", 0, 0, Encoding::None},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const Parameter* p = findParameter(s.key);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->controls, s.controls);
        EXPECT_EQ(p->defaultValue, s.def);
        EXPECT_EQ(p->position, s.position);
        EXPECT_EQ(p->length, s.length);
        EXPECT_EQ(p->encoding, s.encoding);
        // Each listed control must lead back to its own row.
        for (const std::string& c : s.controls) EXPECT_EQ(findParameterByControl(c), p) << c;
    }
    // Loos item 0 goes out as byte 3, item 1 as 0 and item 2 as 2.
    EXPECT_EQ(findParameter("Loos")->blockValues, (std::vector<int>{3, 0, 2}));
    // Byte 6 maps to the Nobt item whose text is "6".
    EXPECT_EQ(findParameter("Nobt")->items[findParameter("Nobt")->indexOfBlockValue(6).value()], "6");
    EXPECT_EQ(findParameter("Pass")->caption, "Password for access to programming from a phone:");
    EXPECT_EQ(findParameter("Mor1")->caption, "311 Mode of relay 1");
    EXPECT_EQ(findParameter("Ctl2")->caption, "312* Number of button:");
    EXPECT_EQ(findParameter("Nope"), nullptr);
    // A control that carries no value, such as a group box, belongs to no row.
    EXPECT_EQ(findParameterByControl("GroupBox1"), nullptr);
}

// Reads single block bytes into item indexes. Three outcomes occur: an index, -1, or no value. For
// example, Mdho byte 50 gives 11, byte 51 gives nothing and byte 0 gives 0. Ldtt 20 gives index 20
// even though its list has no such item.
TEST(ParameterCatalogue, ReadsBlockBytesLikeTheDoorPhoneWrites) {
    struct Case {
        const char* key;
        int byte;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"Mdho", 16, 8}, {"Mdho", 17, 9}, {"Mdho", 18, 10}, {"Mdho", 50, 11}, {"Mdho", 51, std::nullopt}, {"Mdho", 0, 0},
        {"Foft", 17, 2}, {"Foft", 12, 0}, {"Foft", 11, -1},
        {"Dpto", 75, 2}, {"Dpto", 10, -1},
        {"Prol", 10, std::nullopt}, {"Prol", 12, 1},
        {"Cmod", 3, 3}, {"Cmod", 9, std::nullopt},
        {"Loos", 3, 0}, {"Loos", 1, std::nullopt},
        {"Ldtt", 20, 20},  // a list selects nothing for it
    };
    for (const Case& c : cases)
        EXPECT_EQ(findParameter(c.key)->indexOfBlockValue(c.byte), c.index) << c.key << " " << c.byte;
    // Nothing chosen: the call duration goes out as 1, the relay mode as mode 1, Loos keeps its slot.
    EXPECT_EQ(findParameter("Mdho")->unsetValue, 1);
    EXPECT_EQ(findParameter("Mor1")->unsetValue, 1);
    EXPECT_FALSE(findParameter("Loos")->unsetValue.has_value());
}

TEST(ParameterCatalogue, SettingsFileOrderNamesEveryRowOnce) {
    const auto& order = settingsFileOrder();
    // The order has exactly kSettingsRecordCount keys. Each must be a known key and appear once.
    ASSERT_EQ(order.size(), static_cast<size_t>(kSettingsRecordCount));
    std::set<std::string> seen;
    for (const std::string& key : order) {
        EXPECT_NE(findParameter(key), nullptr) << key;
        EXPECT_TRUE(seen.insert(key).second) << key;
    }
    const std::map<int, std::string> spots = {{1, "Dial"}, {13, "Dela"}, {22, "Ko11"}, {40, "Mor2"}, {69, "Cpzv"},
                                              {70, "Czpo"}, {93, "Ti01"}, {129, "Modl"}, {131, "M001"}, {199, "M069"},
                                              {328, "M198"}, {329, "Kren"}, {331, "Kr1p"}, {335, "MutA"}};
    // Spot records are numbered from 1, so record 1 is order[0].
    for (const auto& [record, key] : spots) EXPECT_EQ(order[static_cast<size_t>(record - 1)], key) << record;
}

// Builds the real pages and checks each row against the controls it names.
TEST(ParameterCatalogue, EveryRowLivesOnItsPageInControlsOfItsKind) {
    auto form = testing::formWithEmptyPages();
    document::addParameterPages(*form);
    for (const Parameter* p : allRows()) {
        SCOPED_TRACE(p->key);
        for (const std::string& name : p->controls) {
            const form::Control* c = form->find(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_EQ(testing::pageOf(*form, name), p->page) << name;
            // The group-box check applies only to rows that name a group box.
            if (!p->groupBox.empty()) {
                EXPECT_TRUE(testing::isInside(*form, name, p->groupBox)) << name;
            }
            switch (p->kind) {
                case ValueKind::Choice: EXPECT_EQ(c->kind(), form::Kind::RadioButton); break;
                case ValueKind::Switch: EXPECT_EQ(c->kind(), form::Kind::CheckBox); break;
                case ValueKind::List:
                    ASSERT_EQ(c->kind(), form::Kind::ComboBox);
                    // A list's combo box must hold exactly the catalogue items, in order, because
                    // indexes are shared.
                    EXPECT_EQ(form->combo(name).items(), p->items);
                    break;
                case ValueKind::Text: EXPECT_EQ(c->kind(), form::Kind::Edit); break;
            }
            // Radio buttons carry no length limit. Every other value control must match the row's
            // maxLength.
            if (p->kind != ValueKind::Choice) {
                EXPECT_EQ(c->maxLength(), p->maxLength) << name;
            }
        }
        if (p->kind == ValueKind::Choice) {
            std::vector<std::string> group;
            // The window's radio group must list the row's controls in catalogue order, with
            // button i captioned as item i.
            for (const form::RadioButton* r : form->radioGroup(p->radioGroup())) group.push_back(r->name());
            EXPECT_EQ(group, p->controls);
            for (size_t i = 0; i < p->controls.size(); ++i) EXPECT_EQ(form->radio(p->controls[i]).caption(), p->items[i]);
        }
        // Every row, including choices, has a separate caption control on the same page.
        const form::Control* caption = form->find(p->captionControl);
        ASSERT_NE(caption, nullptr) << p->captionControl;
        EXPECT_EQ(caption->caption(), p->caption);
        EXPECT_EQ(testing::pageOf(*form, p->captionControl), p->page);
        if (!p->unitLabel.empty()) {
            EXPECT_EQ(form->label(p->unitLabel).caption(), p->unit);
        }
    }
}

}  // namespace
}  // namespace ostil::params
