// What the window shows is what a save writes and what a write sends: every field
// of the door-phone window, driven through the real window core as the program
// builds it, by typing, a hostile paste, Alt with a letter, edits while a transfer
// runs and leaving the field; then saved, and written to the simulated door phone
// and decoded back from what it holds.
#include "files/settings_file.h"
#include "mainwindow/main_window.h"
#include "params/button_fields.h"
#include "params/codec_fixture.h"
#include "params/number_record_codec.h"
#include "params/param_block_codec.h"
#include "params/parameter_catalogue.h"
#include "sim/simulated_door_phone.h"
#include "support/main_window_fixture.h"
#include "support/window_timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

using params::Parameter;
using params::ValueKind;

const char* const kTyped = "12h*k#p0.5-9";
const char* const kHostilePaste = "PRF12*#+420 601-234 abc\t7";

struct DoorPhoneOnTheLine : MainWindowFixture {
    std::shared_ptr<sim::SimulatedDoorPhone> phone =
        std::make_shared<sim::SimulatedDoorPhone>(link::kVrdkCable, sim::DeviceDateTime{2026, 5, 14, 9, 30, 0, 4});
    std::unique_ptr<WindowTimers> timers;
    DoorPhoneOnTheLine() {
        bus.attach(phone);
        startWithModel(kVrdkModel);
        recreate();
        window->Forw({});
        timers = std::make_unique<WindowTimers>(clock, *window);
        timers->runFor(3100);
    }
    form::Form& form() { return window->form(); }
    bool idle() {
        return !window->doorPhone().inTransferMode() && window->supervisorTimer().enabled() &&
               !window->doorPhone().numberHalfPending();
    }
    bool runToIdle() { return timers->runUntil([this] { return idle(); }, 600'000); }

    // Typing as the window does it: each key through the filter, then the new text.
    void type(const std::string& field, const std::string& keys) {
        for (char k : keys) {
            const char32_t out = form().userKeyPress(field, static_cast<unsigned char>(k));
            if (out >= 32) form().userEdited(field, textOf(field) + static_cast<char>(out));
        }
    }
    std::string textOf(const std::string& field) {
        form::Control* c = form().find(field);
        return c->kind() == form::Kind::ComboBox ? form().combo(field).text() : form().edit(field).text();
    }
};

// A settings-file value or a field's text, as the window holds it; numbers that
// read back without their leading zero ("05" is sent as 5) compare by value.
std::string comparable(const form::Form& f, const Parameter& p) {
    std::string v = testing::valueOf(f, p);
    if (p.encoding == params::Encoding::NumberOrBlank && !v.empty()) v = std::to_string(std::stoi(v));
    return v;
}

void driveEveryField(DoorPhoneOnTheLine& f) {
    for (const Parameter& p : params::parameters()) {
        const std::string field = p.control();
        SCOPED_TRACE(p.key);
        switch (p.kind) {
        case ValueKind::Text:
        case ValueKind::List: {
            if (!f.form().find(field)->enabled() || !f.form().find(field)->visible()) break;
            f.type(field, kTyped);
            f.form().userEdited(field, f.textOf(field) + kHostilePaste);
            EXPECT_EQ(f.form().userKeyPress(field, U'k', 0, true), 0u);
            f.form().userExit(field);
            break;
        }
        case ValueKind::Choice: f.form().userClick(p.controls.back()); break;
        case ValueKind::Switch: f.form().userClick(field); break;
        }
    }
    int k = 0;
    for (const Parameter& p : params::phoneNumbers()) {
        const std::string field = p.control();
        f.type(field, std::to_string(++k) + kTyped);
        f.form().userEdited(field, f.textOf(field) + kHostilePaste);
        EXPECT_EQ(f.form().userKeyPress(field, U'k', 0, true), 0u);
        f.form().userExit(field);
    }
}

// Every value the window holds, by control.
std::map<std::string, std::string> snapshot(DoorPhoneOnTheLine& f) {
    std::map<std::string, std::string> out;
    for (const Parameter& p : params::parameters()) out[p.key] = testing::valueOf(f.form(), p);
    for (const Parameter& p : params::phoneNumbers()) out[p.key] = f.form().edit(p.control()).text();
    return out;
}

TEST(EntryInvariant, EveryDoorPhoneFieldShowsWhatIsSavedAndSent) {
    DoorPhoneOnTheLine f;
    f.ui.defaultAnswer = Answer::Yes;  // the button count before a write is right
    driveEveryField(f);

    // Lists show one of their items: the one that is saved and sent.
    for (const Parameter& p : params::parameters())
        if (p.kind == ValueKind::List) {
            const auto& box = f.form().combo(p.control());
            ASSERT_GE(box.itemIndex(), 0) << p.key;
            EXPECT_EQ(box.text(), box.items()[static_cast<size_t>(box.itemIndex())]) << p.key;
        }

    // While a transfer runs, no way in changes a value.
    const auto before = snapshot(f);
    f.form().userClick("Writeall1");
    ASSERT_TRUE(f.window->doorPhone().inTransferMode());
    EXPECT_FALSE(f.form().find("New1")->enabled());
    EXPECT_FALSE(f.form().find("Open1")->enabled());
    for (const Parameter& p : params::parameters()) {
        for (const std::string& c : p.controls) f.form().userClick(c);
        if (p.kind == ValueKind::Text) {
            EXPECT_EQ(f.form().userKeyPress(p.control(), U'9'), 0u);
            f.form().userEdited(p.control(), "99");
        }
        if (p.kind == ValueKind::List) f.form().userSelect(p.control(), 0);
    }
    for (const Parameter& p : params::phoneNumbers()) f.form().userEdited(p.control(), "999");
    ASSERT_TRUE(f.runToIdle());
    EXPECT_EQ(snapshot(f), before);
    EXPECT_TRUE(f.form().find("New1")->enabled());
    // The fields take input again.
    const std::string code = f.form().edit("Edit2").text();
    f.form().userEdited("Edit2", "");
    EXPECT_EQ(f.form().edit("Edit2").text(), "");
    f.form().userEdited("Edit2", code);

    // What the door phone holds now, decoded into a fresh window's controls.
    auto sent = testing::mainWindowForm();
    params::TransferState state;
    for (int pos = 1; pos <= 256; ++pos) state.ReceiveBuffer += static_cast<char>(f.phone->memory().param(pos));
    params::CodecHooks noHooks;
    ASSERT_TRUE(params::DecodeParamBlock(*sent, state, noHooks));
    for (int index = 1; index <= 199; ++index) {
        if (index == 100) continue;
        const auto record = f.phone->numberRecord(index);
        state.ReceiveBuffer.assign(record.begin(), record.end());
        params::DecodeNumberRecord(*sent, state, index);
    }
    // And what a save writes, read into another.
    auto saved = testing::mainWindowForm();
    ASSERT_TRUE(files::applySettingsFile(*saved, files::encodeSettingsFile(f.form())).ok());

    for (const Parameter& p : params::parameters()) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(testing::valueOf(*saved, p), testing::valueOf(f.form(), p));
        if (p.inBlock()) EXPECT_EQ(comparable(*sent, p), comparable(f.form(), p));
    }
    for (const Parameter& p : params::phoneNumbers()) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(saved->edit(p.control()).text(), f.form().edit(p.control()).text());
        EXPECT_EQ(sent->edit(p.control()).text(), f.form().edit(p.control()).text());
    }
}

}  // namespace
}  // namespace ostil::mainwindow
