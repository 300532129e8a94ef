// Typed access to parameter values by catalogue row: the same rules on a window's
// controls and on a snapshot, and the policies the loaders rely on.
#include "params/parameter_access.h"
#include "params/value_snapshot.h"

#include "params/param_block_codec.h"
#include "params/codec_fixture.h"
#include "support/parameter_pages_fixture.h"
#include "document/parameter_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ostil::params {
namespace {

// Reference to the catalogue row for a key, so cases can pass it straight to the typed setters.
// Every key used here is one the catalogue holds.
const Parameter& row(const char* key) { return *findParameter(key); }

// Builds a window with empty pages and then adds the parameter pages, so every catalogue row has
// its controls. Each call gives a fresh window.
std::unique_ptr<form::Form> parameterForm() {
    auto f = testing::formWithEmptyPages();
    document::addParameterPages(*f);
    return f;
}

// Each case writes to a store and reads the row back in settings-file form.
struct Case {
    // Label streamed into the failure message, since one test body runs every case.
    const char* what;
    const char* key;
    // Runs once on a ParameterAccess and once on a ValueSnapshot. It may chain several writes, so
    // that a later invalid write shows whether the earlier value survives.
    std::function<void(ParameterValues&, const Parameter&)> write;
    // Text the row must read back as, in the settings-file form.
    const char* expected;
};

// The result depends on the order of writes. A choice set to 1 keeps 1 when 99 and -1 follow. A
// list set to 1 falls to "-1" after 99. File text "3" is taken but "03" is not, so 3 stays. Switch
// text "1" turns it on and "yes" turns it off again, giving "0".
const Case kCases[] = {
    {"a choice takes a button", "Mor1", [](ParameterValues& v, const Parameter& p) { v.setChoice(p, 2); }, "2"},
    {"a choice keeps its button for an index it lacks", "Mor1",
     [](ParameterValues& v, const Parameter& p) { v.setChoice(p, 1), v.setChoice(p, 99), v.setChoice(p, -1); }, "1"},
    {"a choice can be cleared", "Mor1", [](ParameterValues& v, const Parameter& p) { v.setChoice(p, 1), v.clearChoice(p); }, "-1"},
    {"a list takes an item", "Mdho", [](ParameterValues& v, const Parameter& p) { v.setItem(p, 1); }, "1"},
    {"a list selects nothing for an item it lacks", "Mdho",
     [](ParameterValues& v, const Parameter& p) { v.setItem(p, 1), v.setItem(p, 99); }, "-1"},
    {"a switch", "Kren", [](ParameterValues& v, const Parameter& p) { v.setOn(p, true); }, "1"},
    {"a text", "M001", [](ParameterValues& v, const Parameter& p) { v.setText(p, "12*#"); }, "12*#"},
    {"a file value: choice by its exact index text", "Mor1",
     [](ParameterValues& v, const Parameter& p) { setFileValue(v, p, "3"), setFileValue(v, p, "03"); }, "3"},
    {"a file value: switch on for 1 only", "Kren",
     [](ParameterValues& v, const Parameter& p) { setFileValue(v, p, "1"), setFileValue(v, p, "yes"); }, "0"},
    {"a file value: list refuses what is not an integer", "Mdho",
     [](ParameterValues& v, const Parameter& p) {
         // "+1" counts as an integer, so the list takes item 1 and the call reports success.
         EXPECT_TRUE(setFileValue(v, p, "+1"));
         // Trailing characters refuse the whole text: the call returns false and item 1 stays
         // selected.
         EXPECT_FALSE(setFileValue(v, p, "1x"));
     },
     "1"},
};

TEST(ParameterAccess, ControlsAndSnapshotsFollowTheSameRules) {
    for (const Case& c : kCases) {
        const Parameter& p = row(c.key);
        // The case table covers only these four kinds.
        ASSERT_TRUE(p.kind == ValueKind::Choice || p.kind == ValueKind::Switch || p.kind == ValueKind::List ||
                    p.kind == ValueKind::Text);
        // A new window per case keeps one case's writes from reaching the next.
        auto f = parameterForm();
        ParameterAccess controls(*f);
        ValueSnapshot snapshot;
        // The same lambda writes both stores, so any rule that differs between them shows up as
        // different read-back text.
        c.write(controls, p);
        c.write(snapshot, p);
        EXPECT_EQ(fileValueOf(controls, p), c.expected) << c.what;
        EXPECT_EQ(snapshot.value(p), c.expected) << c.what;
    }
}

TEST(ParameterAccess, ProgramWritesRunNoRulesAndAWholeLoadClicksOnce) {
    auto f = parameterForm();
    const Parameter& relay1 = row("Mor1");
    const Parameter& mute = row("Kren");
    std::vector<std::string> clicked;
    // Every radio button of the choice gets a rule that records its name. This shows which of them
    // a later run fires.
    for (const std::string& name : relay1.controls) f->setClickRule(name, [&](form::Control& c) { clicked.push_back(c.name()); });
    f->setClickRule(mute.control(), [&](form::Control& c) { clicked.push_back(c.name()); });
    ParameterAccess access(*f);
    access.setChoice(relay1, 2);
    access.setOn(mute, true);
    // Setting values from the program checks buttons without running any click rule.
    EXPECT_TRUE(clicked.empty());

    // Runs the rules in list order for the control each row now has selected: button 2 of the
    // choice, then the switch. The list row has no rule, so it adds nothing.
    access.runClickRules({&relay1, &mute, &row("Mdho")});
    EXPECT_EQ(clicked, (std::vector<std::string>{relay1.controls[2], mute.control()}));

    // A click policy write runs the rule only when the state changes.
    clicked.clear();
    // Button 2 is already checked, so this write changes nothing and runs no rule.
    checkAsClicked(*f, relay1.controls[2], true);
    // The switch goes from on to off, so its rule runs once.
    checkAsClicked(*f, mute.control(), false);
    EXPECT_EQ(clicked, (std::vector<std::string>{mute.control()}));
}

TEST(ValueSnapshot, TakesAndRestoresAWholeWindowInSettingsFileOrder) {
    auto source = parameterForm();
    testing::setCatalogueDefaults(*source);
    ParameterAccess from(*source);
    from.setText(row("M001"), "123");
    // Clearing the choice puts a "-1" row into the snapshot, which the restore below must carry
    // over.
    from.clearChoice(row("Mor1"));
    const ValueSnapshot taken = ValueSnapshot::of(from);
    // A snapshot holds one row per settings-file record, in that order.
    ASSERT_EQ(taken.rows().size(), settingsFileOrder().size());
    EXPECT_EQ(taken.rows().front()->key, settingsFileOrder().front());
    EXPECT_EQ(*taken.value("M001"), "123");
    // An unknown key gives a null pointer rather than an empty value.
    EXPECT_EQ(taken.value("none"), nullptr);

    auto target = parameterForm();
    ParameterAccess to(*target);
    // The target starts with a different choice, so the equality below holds only if applyTo
    // overwrites it.
    to.setChoice(row("Mor1"), 1);
    taken.applyTo(to);
    EXPECT_EQ(ValueSnapshot::of(to), taken);
    EXPECT_TRUE(taken.differingRows(ValueSnapshot::of(to)).empty());

    to.setItem(row("Mdho"), 1);
    // After one change, differingRows names just that row.
    EXPECT_EQ(taken.differingRows(ValueSnapshot::of(to)), (Rows{&row("Mdho")}));
}

TEST(ValueSnapshot, TheBlockCodecWorksWithoutAWindow) {
    // Encoding the controls and encoding their snapshot give the same block.
    auto f = parameterForm();
    testing::setCatalogueDefaults(*f);
    TransferState fromControls, fromSnapshot;
    // The form is encoded directly first. Its image is the reference the snapshot encoding must
    // match.
    ASSERT_TRUE(EncodeParamBlock(*f, fromControls).ok);
    const ValueSnapshot values = ValueSnapshot::of(ParameterAccess(*f));
    ASSERT_TRUE(EncodeParamBlock(values, fromSnapshot).ok);
    EXPECT_EQ(fromSnapshot.OutgoingImage, fromControls.OutgoingImage);

    // A field that is not a number is named by the catalogue without a window.
    ValueSnapshot broken = values;
    // The copy is changed and values is left as it was, so the earlier good image stays
    // comparable.
    broken.setText(row("Pznv"), "x");
    const EncodeResult r = EncodeParamBlock(broken, fromSnapshot);
    EXPECT_FALSE(r.ok);
    // The failing row's key, text and page all come from the catalogue, with no window behind the
    // snapshot.
    EXPECT_EQ(r.key, "Pznv");
    EXPECT_EQ(r.text, "x");
    EXPECT_EQ(r.page, row("Pznv").page);
    // The failed encode leaves the outgoing image as the earlier good encode left it, still equal
    // to the controls' image.
    EXPECT_EQ(fromSnapshot.OutgoingImage, fromControls.OutgoingImage);
}

}  // namespace
}  // namespace ostil::params
