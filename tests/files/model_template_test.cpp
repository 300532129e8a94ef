/*
 * Checks the model template data against the shipped files. The Defaults key table must list its
 * keys in a fixed reading order, each with its control, built-in value and, for most keys, a value
 * for the no-template set. toInteger must take decimal and 0x text and quote bad text in its
 * error. Every template and picture named by the English and Czech language files must exist. Each
 * template is read twice, once by hand as CR LF lines grouped by section and once through IniFile
 * and TModelTemplate, so keys are checked both as written and as read.
 */
#include "files/model_defaults.h"
#include "files/model_template.h"
#include "lang/door_phone_texts.h"
#include "lang/language_table.h"
#include "lang/model_table.h"
#include "platform/ini_file.h"

#include "support/text_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace ostil::files {
namespace {

// Shipped data is read from the source tree's data folder; the trailing slash lets file names be
// appended directly.
const std::string kData = std::string(OSTIL_SOURCE_DIR) + "/data/";

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// shipped-models test then reports.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The reading order of the "Defaults" section, written out by ranges.
std::vector<std::string> expectedKeyOrder() {
    std::vector<std::string> keys;
    // range appends the prefix and each number from first to last inclusive, unpadded: range("RB",
    // 1, 8) gives RB1 to RB8, range("CKB", 1, 1) just CKB1.
    auto range = [&keys](const char* prefix, int first, int last) {
        for (int n = first; n <= last; ++n) keys.push_back(prefix + std::to_string(n));
    };
    range("RB", 1, 8);
    range("ET", 1, 5);
    // RB18, RB19 and RB26 to RB29 fall in the gaps of these ranges; they come later, in the list
    // written out by hand.
    range("RB", 9, 17);
    range("RB", 20, 25);
    range("ET", 6, 6);
    range("RB", 30, 37);
    range("ET", 7, 11);
    range("CKB", 1, 1);
    range("RB", 38, 40);
    range("ET", 17, 34);
    // Keys that no range can express: the six CR keys and the RB numbers skipped above, at their
    // place in the order.
    for (const char* k : {"CR01", "CR02", "CR03", "CR04", "CR05", "CR06", "RB18", "RB19", "RB26", "RB27", "RB28", "RB29",
                          "RB41", "RB42"})
        keys.push_back(k);
    range("ET", 12, 16);
    range("CKB", 2, 2);
    range("RB", 43, 45);
    range("ET", 35, 52);
    range("CB", 17, 17);
    range("ET", 54, 58);
    range("CB", 1, 3);
    range("ET", 59, 62);
    range("CB", 4, 10);
    range("CKB", 3, 4);
    range("CB", 11, 14);
    range("CKB", 5, 5);
    range("ET", 63, 90);
    range("CB", 15, 15);
    // CKB6 follows CKB9 here and CKB13 appears nowhere, so this stretch is listed by hand.
    for (const char* k : {"CKB7", "CKB8", "CKB9", "CKB6", "CKB10", "CKB11", "CKB12", "CKB14"}) keys.push_back(k);
    // ET91 and ET281 are left out by these two ranges, as ET53 is between ET52 and ET54 above.
    range("ET", 92, 280);
    range("ET", 282, 290);
    return keys;
}

// Linear search by key; an unknown name throws out_of_range carrying the name, which fails the
// calling test instead of leaving a reference to nothing.
const DefaultsKey& key(const std::string& name) {
    for (const DefaultsKey& k : modelDefaultsKeys())
        if (k.key == name) return k;
    throw std::out_of_range(name);
}

TEST(ModelDefaultsKeys, ComeInReadingOrderWithTheirBuiltInValues) {
    std::vector<std::string> order;
    for (const DefaultsKey& k : modelDefaultsKeys()) order.push_back(k.key);
    // Comparing whole vectors checks order, count, missing and repeated keys in one step.
    EXPECT_EQ(order, expectedKeyOrder());

    struct Case {
        const char* key;
        const char* control;
        const char* builtIn;
        const char* basic;  // nullptr: the no-template set leaves it alone
    };
    // builtIn and basic differ only for RB20 and RB22, which the no-template set turns from 0 to
    // 1; CR01, CR03, CR06, CKB14 and ET63 have no basic value, and a key's name need not match its
    // control, as CR03 on Edit281 shows.
    const Case cases[] = {
        {"RB1", "RadioButton1", "1", "1"},     {"RB4", "RadioButton4", "1", "1"},
        {"RB9", "RadioButton9", "1", "1"},     {"RB16", "RadioButton16", "0", "0"},
        {"RB20", "RadioButton20", "0", "1"},   {"RB22", "RadioButton22", "0", "1"},
        {"RB30", "RadioButton30", "1", "1"},   {"RB18", "RadioButton18", "1", "1"},
        {"ET1", "Edit1", "7316", "7316"},      {"ET6", "Edit6", "15", "15"},
        {"ET8", "Edit8", "71", "71"},          {"ET14", "Edit14", "82", "82"},
        {"CR01", "CheckBox13", "0", nullptr},  {"CR03", "Edit281", "1010", nullptr},
        {"CR06", "Edit293", "1100", nullptr},  {"CKB14", "CheckBox14", "0", nullptr},
        {"ET63", "Edit63", "00", nullptr},     {"CB17", "ComboBox17", "2", "2"},
        {"CB10", "ComboBox10", "6", "6"},      {"CKB9", "CheckBox9", "1", "1"},
        {"ET290", "Edit290", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const DefaultsKey& k = key(c.key);
        EXPECT_EQ(k.control, c.control);
        EXPECT_EQ(k.builtIn, c.builtIn);
        // The presence of a basic value must match the case, so a key that gains or loses one
        // fails; the value is dereferenced only when present.
        EXPECT_EQ(k.basicValue.has_value(), c.basic != nullptr);
        if (c.basic) {
            EXPECT_EQ(*k.basicValue, c.basic);
        }
    }
}

TEST(ModelDefaultsKeys, IntegerConversionNamesTheBadText) {
    EXPECT_EQ(toInteger("7"), 7);
    // A 0x prefix is read as hexadecimal, so 0x10 gives 16.
    EXPECT_EQ(toInteger("0x10"), 16);
    // Empty text, letters, a decimal point and trailing characters must each throw; a conversion
    // that returns instead is recorded as a failure naming the text.
    for (const char* bad : {"", "abc", "1.5", "2x"}) {
        try {
            toInteger(bad);
            ADD_FAILURE() << bad;
        } catch (const IntegerConversionError& e) {
            // The message quotes the text exactly as passed, inside single quotes.
            EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

// Every model the shipped language files list has its template and picture, and
// every template reads cleanly: known keys only, integer list values, a basic
// module the field can hold.
TEST(ShippedModels, EachListedModelHasAParsableTemplateAndAPicture) {
    std::set<std::string> knownDefaults;
    for (const DefaultsKey& k : modelDefaultsKeys()) knownDefaults.insert(k.key);
    const std::set<std::string> knownEnable = {"ZemiCable", "ZemiKey", "BasicButtons", "BasicNumber", "KeyAuto", "Keyboard",
                                               "Rele2",     "ExternalPower", "ExitButton", "RTC", "Labels", "Buttons"};
    // One table serves both languages, loaded with each file in turn before that language's model
    // table is read from it.
    lang::TLanguageTable table(lang::doorphone::doorPhoneTexts());
    std::set<std::string> files;
    for (const char* language : {"English.lng", "Cesky.lng"}) {
        table.load(kData + language);
        const lang::ModelTable models = lang::readModelTable(table, kData);
        for (size_t slot = 0; slot < models.names.size(); ++slot) {
            // Slots with an empty name are unused and add no files.
            if (models.names[slot].empty()) continue;
            // The set merges the paths both languages name, so a shared template is checked once.
            files.insert(models.templates[slot]);
            files.insert(models.pictures[slot]);
        }
    }
    files.insert(kData + "blank.jpg");
    EXPECT_EQ(files.size(), 11u);  // five models with a template and a picture each, and the blank picture

    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string bytes = slurp(path);
        ASSERT_FALSE(bytes.empty());
        // Pictures are only checked for their first three bytes; every other file is treated as a
        // template.
        if (path.size() > 4 && path.substr(path.size() - 4) == ".jpg") {
            EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");  // a JPEG file
            continue;
        }
        EXPECT_TRUE(everyLineEndsWithCrLf(bytes));

        // Keys as written, by section.
        std::map<std::string, std::vector<std::string>> written;
        std::string section;
        // Splits on CR LF by hand: for a last line without a line end, find gives npos, substr
        // takes the rest, and start jumps to the end so the loop stops.
        for (size_t start = 0; start < bytes.size();) {
            size_t end = bytes.find("\r\n", start);
            const std::string line = bytes.substr(start, end - start);
            start = end == std::string::npos ? bytes.size() : end + 2;
            // Blank lines and lines starting with ; carry no key.
            if (line.empty() || line[0] == ';') continue;
            // A [name] line sets the section for the lines after it; a line without = is kept
            // whole as its key.
            if (line[0] == '[') section = line.substr(1, line.find(']') - 1);
            else written[section].push_back(line.substr(0, line.find('=')));
        }
        for (const std::string& k : written["Enable"]) EXPECT_TRUE(knownEnable.count(k)) << k;
        for (const std::string& k : written["Defaults"]) EXPECT_TRUE(knownDefaults.count(k)) << k;

        const IniFile ini(path);
        // The template must hold exactly these two sections, in this order.
        EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"Enable", "Defaults"}));
        for (const std::string& k : knownEnable) EXPECT_TRUE(ini.hasKey("Enable", k)) << k;
        const TModelFeatures f = TModelTemplate(path).readFeatures();
        // Features read through TModelTemplate must be in range: BasicNumber 1 to 4, at most 99
        // buttons, ZemiCable 0 or 1, and Labels a piece of the text 01234.
        EXPECT_GE(f.BasicNumber, 1);
        EXPECT_LE(f.BasicNumber, 4);
        EXPECT_LE(f.Buttons, 99);
        EXPECT_TRUE(f.ZemiCable == "0" || f.ZemiCable == "1");
        EXPECT_NE(std::string("01234").find(f.Labels), std::string::npos);
        for (const DefaultsKey& k : modelDefaultsKeys()) {
            // Only List keys are converted; the template's value is looked up with the key's
            // built-in value passed along and must be integer text.
            if (k.kind != params::ValueKind::List) continue;
            EXPECT_NO_THROW(toInteger(TModelTemplate(path).defaultsValue(k.key, k.builtIn))) << k.key;
        }
    }
}

}  // namespace
}  // namespace ostil::files
