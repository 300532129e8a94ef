// What Klavin's window shows is what a save writes and what a write sends: every
// field of the keypad window, through the real window core, driven by typing, a
// hostile paste, Alt with a letter, edits while the exchange runs and leaving the
// field; then saved, and written to the simulated keypad and decoded back.
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_image.h"
#include "params/parameter_access.h"
#include "params/value_snapshot.h"
#include "support/keypad_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostil::keypad {
namespace {

const char* const kTyped = "12h*k#p0.5-9";
const char* const kHostilePaste = "PRF12*#+420 601-234 abc\t7";

// The exchange window's host, with a moment to act while the exchange runs.
class ActingHost : public HeadlessKeypadHost {
public:
    using HeadlessKeypadHost::HeadlessKeypadHost;
    std::function<void()> whileExchanging;
    void runExchangeWindow(KeypadEngine& engine) override {
        if (whileExchanging) whileExchanging();
        HeadlessKeypadHost::runExchangeWindow(engine);
    }
};

std::string textOf(form::Form& f, const KeypadParameter& p) {
    return p.kind() == params::ValueKind::List ? f.combo(p.control()).text()
           : p.kind() == params::ValueKind::Text ? f.edit(p.control()).text()
                                                 : std::string(f.checkBox(p.control()).checked() ? "1" : "0");
}

TEST(KeypadEntryInvariant, EveryKeypadFieldShowsWhatIsSavedAndSent) {
    KeypadRig rig;
    ActingHost host{rig.clock};
    KeypadMainWindow w(KeypadServices{rig.clock, rig.bus, rig.ui, [&rig] { return rig.folder.path(); },
                                      [](const std::string&) { return true; }},
                       host);
    w.FormShow({});
    form::Form& f = w.form();
    f.userClick("CheckBox2");  // every field enabled

    for (const KeypadParameter& p : keypadParameters()) {
        SCOPED_TRACE(p.control());
        const std::string& field = p.control();
        if (p.kind() == params::ValueKind::Switch) {
            f.userClick(field);
            continue;
        }
        for (char k : std::string(kTyped))
            if (const char32_t out = f.userKeyPress(field, static_cast<unsigned char>(k)); out >= 32)
                f.userEdited(field, textOf(f, p) + static_cast<char>(out));
        f.userEdited(field, textOf(f, p) + kHostilePaste);
        EXPECT_EQ(f.userKeyPress(field, U'k', 0, true), 0u);
        f.userExit(field);
    }
    EXPECT_TRUE(w.modified());

    // While the exchange runs, no way in changes a value.
    params::ValueSnapshot before = params::ValueSnapshot::of(params::ParameterAccess(f), keypadRows());
    host.whileExchanging = [&] {
        EXPECT_TRUE(f.entryLocked());
        EXPECT_FALSE(f.menuItem("Novy1").enabled());
        for (const KeypadParameter& p : keypadParameters()) {
            f.userClick(p.control());
            f.userEdited(p.control(), "99");
            f.userSelect(p.control(), 0);
        }
    };
    f.userClick("Zapsat1");
    EXPECT_FALSE(f.entryLocked());
    EXPECT_TRUE(f.menuItem("Novy1").enabled());
    params::ValueSnapshot after = params::ValueSnapshot::of(params::ParameterAccess(f), keypadRows());
    EXPECT_TRUE(after.differingRows(before).empty());

    params::ValueSnapshot sent(keypadRows());
    decodeKeypadBlock(rig.keypad->memory(), sent);
    params::ValueSnapshot saved(keypadRows());
    ASSERT_TRUE(applyKeypadFile(saved, encodeKeypadFile(params::ParameterAccess(f))).ok());
    params::ParameterAccess shown(f);
    for (const KeypadParameter& p : keypadParameters()) {
        SCOPED_TRACE(p.control());
        EXPECT_EQ(params::fileValueOf(sent, p.row), params::fileValueOf(shown, p.row));
        EXPECT_EQ(params::fileValueOf(saved, p.row), params::fileValueOf(shown, p.row));
        if (p.kind() == params::ValueKind::List) {
            const auto& box = f.combo(p.control());
            ASSERT_GE(box.itemIndex(), 0);
            EXPECT_EQ(box.text(), box.items()[static_cast<size_t>(box.itemIndex())]);
        }
    }
}

}  // namespace
}  // namespace ostil::keypad
