// Every row of the parameter catalogue reaches each place a parameter must be
// written into besides its row: the caption's entry in the door-phone text list,
// a record of the settings file, and a line of the settings printout. The walk of
// "How to add a parameter" in docs/ARCHITECTURE.md; each failure names the row.
#include "files/settings_file.h"
#include "files/settings_record.h"
#include "lang/door_phone_texts.h"
#include "params/parameter_access.h"
#include "params/parameter_catalogue.h"
#include "params/value_snapshot.h"
#include "print/print_host.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ostil::params {
namespace {

std::vector<const Parameter*> allRows() {
    std::vector<const Parameter*> out;
    for (const auto* table : {&parameters(), &phoneNumbers()})
        for (const Parameter& p : *table) out.push_back(&p);
    return out;
}

// Rows whose caption is no text of the language file, on purpose: the places of
// the external codes, "1" to "5" and "*", read the same in every language (the
// pages build them from the row).
bool captionIsNotTranslated(const Parameter& p) { return p.captionControl.rfind("Lbl", 0) == 0; }

// The built-in English texts the door-phone text list puts on each main-window
// control, as the control shows them (prefix and suffix included).
std::multimap<std::string, std::string> builtInCaptions() {
    std::multimap<std::string, std::string> out;
    for (const lang::LanguageText& t : lang::doorphone::doorPhoneTexts())
        for (const lang::TextTarget& target : t.targets)
            if (target.kind == lang::TargetKind::Caption && target.form == lang::doorphone::kMainForm)
                out.emplace(target.control, target.prefix + t.builtIn + target.suffix);
    return out;
}

TEST(CatalogueRow, HasItsCaptionInTheDoorPhoneTextList) {
    const auto captions = builtInCaptions();
    for (const Parameter* p : allRows()) {
        if (captionIsNotTranslated(*p)) continue;
        auto [first, last] = captions.equal_range(p->captionControl);
        std::set<std::string> texts;
        for (auto it = first; it != last; ++it) texts.insert(it->second);
        EXPECT_FALSE(texts.empty()) << "row " << p->key << ": its caption control " << p->captionControl
                                    << " has no text in lang/door_phone_texts.cpp";
        if (!texts.empty()) {
            EXPECT_TRUE(texts.count(p->caption)) << "row " << p->key << ": the catalogue's caption \"" << p->caption
                                                 << "\" differs from the text list's \"" << *texts.begin() << "\"";
        }
    }
}

TEST(CatalogueRow, HasExactlyOneSettingsFileRecord) {
    std::map<std::string, int> records;
    for (const std::string& key : settingsFileOrder()) ++records[key];
    for (const Parameter* p : allRows())
        EXPECT_EQ(records[p->key], 1) << "row " << p->key << ": records of it in settingsFileOrder()";
    EXPECT_EQ(settingsFileOrder().size(), allRows().size()) << "settingsFileOrder() and the catalogue's rows";
    EXPECT_EQ(kSettingsRecordCount, static_cast<int>(allRows().size())) << "kSettingsRecordCount";
}

// The real window after start-up in each shipped language.
class CatalogueRowInTheWindow : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        f.copyData("Cesky.lng");
        f.write("Config.ini", std::string("[Setup]\r\nLang=") + GetParam() + "\r\n");
        f.window->Forw({});
        f.display.printHost = &host;
    }

    // What Print draws, one text a line.
    std::string printout() {
        host.canvas = print::RecordingCanvas();
        f.window->form().userClick("Print1");
        std::string out;
        for (const print::DrawnText& t : host.canvas.texts)
            out += std::to_string(t.page) + " " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + t.text + "\n";
        return out;
    }

    // The settings file's records by key.
    std::map<std::string, std::string> settingsRecords() {
        const std::string bytes = files::encodeSettingsFile(f.window->form());
        std::map<std::string, std::string> out;
        for (size_t at = 0; at + files::kSettingsRecordSize <= bytes.size(); at += files::kSettingsRecordSize) {
            const std::string_view record(bytes.data() + at, files::kSettingsRecordSize);
            // The key as the file stores it: "Dela: ".
            const std::string key = files::settingsRecordKey(record);
            out[key.substr(0, key.find(':'))] = files::settingsRecordValue(record);
        }
        return out;
    }

    MainWindowFixture f;
    print::RecordingPrintHost host;
};

TEST_P(CatalogueRowInTheWindow, ShowsACaption) {
    for (const Parameter* p : allRows()) {
        const form::Control* c = f.window->form().find(p->captionControl);
        ASSERT_NE(c, nullptr) << "row " << p->key << ": no control " << p->captionControl;
        EXPECT_NE(c->caption().find_first_not_of(' '), std::string::npos) << "row " << p->key << ": an empty caption";
    }
}

// Each row's value, changed alone, changes its record of the settings file and the
// printout: a row that is missing from either shows.
TEST_P(CatalogueRowInTheWindow, ValueReachesTheSettingsFileAndThePrintout) {
    ParameterAccess values(f.window->form());
    const ValueSnapshot start = ValueSnapshot::of(values);
    const std::string printedBefore = printout();
    const auto recordsBefore = settingsRecords();
    EXPECT_EQ(recordsBefore.size(), static_cast<size_t>(kSettingsRecordCount)) << "records of the settings file";

    for (const Parameter* p : allRows()) {
        switch (p->kind) {
        case ValueKind::Choice: values.setChoice(*p, (values.choice(*p) + 1) % static_cast<int>(p->controls.size())); break;
        case ValueKind::Switch: values.setOn(*p, !values.isOn(*p)); break;
        case ValueKind::List: values.setItem(*p, (values.item(*p) + 1) % static_cast<int>(p->items.size())); break;
        case ValueKind::Text: {
            // Shorter by one character, or "1" for an empty field: also a masked value changes.
            const std::string text = values.text(*p);
            values.setText(*p, text.empty() ? "1" : text.substr(0, text.size() - 1));
            break;
        }
        }
        ASSERT_NE(fileValueOf(values, *p), fileValueOf(start, *p)) << "row " << p->key << ": the value did not change";

        const auto records = settingsRecords();
        const auto record = records.find(p->key);
        if (record == records.end()) ADD_FAILURE() << "row " << p->key << ": no record in the settings file";
        else EXPECT_NE(record->second, recordsBefore.at(p->key)) << "row " << p->key << ": its record keeps the old value";
        EXPECT_NE(printout(), printedBefore) << "row " << p->key << ": the printout does not show its value";
        start.applyTo(values);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CatalogueRowInTheWindow, ::testing::Values("English.lng", "Cesky.lng"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

}  // namespace
}  // namespace ostil::params
