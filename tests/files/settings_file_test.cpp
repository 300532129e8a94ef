/*
 * Tests the settings file, an image of fixed 50-byte records with no header: encoding one record,
 * a full save and load through a temporary folder, loads of shorter and longer images, how stored
 * text becomes the state of each kind of control, refusal of a list value that is not a number,
 * click rules run during a load, and failures to open or save. Each test builds fresh forms with
 * the parameter pages and fills them through fill with different seeds, so source and target
 * differ before a load and an unapplied record shows. Record i of a file belongs to param(i), the
 * parameter named at position i of settingsFileOrder, and the helpers below slice records and
 * values out of an image by that index.
 */
#include "files/settings_file.h"

#include "document/parameter_pages.h"
#include "platform/codepage.h"
#include "support/parameter_pages_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <memory>

namespace ostil::files {
namespace {

using params::Parameter;
using params::ValueKind;

// A new form per call, so no control state carries from one case to the next.
std::unique_ptr<form::Form> parameterForm() {
    auto f = testing::formWithEmptyPages();
    document::addParameterPages(*f);
    return f;
}

const std::vector<std::string>& order() { return params::settingsFileOrder(); }
// findParameter's result is dereferenced unchecked, so every key of the file order must be in the
// catalogue for these tests to run.
const Parameter& param(size_t record) { return *params::findParameter(order()[record]); }

// Puts a valid value into the control(s) of every record. Two different seeds give
// every control a different value, so a record that is not applied shows.
void fill(form::Form& f, int seed) {
    for (size_t i = 0; i < order().size(); ++i) {
        const Parameter& p = param(i);
        const size_t n = p.controls.size();
        switch (p.kind) {
            // Choice: button (i + seed) mod n, so seeds 0 and 1 check neighbouring buttons
            // whenever a group has more than one.
            case ValueKind::Choice: f.radio(p.controls[(i + seed) % n]).setChecked(true); break;
            // Switch: the parity of i + seed, so the two seeds give each box opposite states.
            case ValueKind::Switch: f.checkBox(p.control()).setChecked((i + seed) % 2 == 0); break;
            case ValueKind::List: {
                // -1 (nothing selected) is one of the values.
                const int choices = static_cast<int>(p.items.size()) + 1;
                // With two items choices is 3 and the index runs over -1, 0 and 1; record i = 4
                // with seed 0 gives 4 mod 3 = 1, minus 1, item 0.
                f.combo(p.control()).setItemIndex(static_cast<int>((i + seed) % choices) - 1);
                break;
            }
            // Czech letters exercise the Windows-1250 conversion, and key and seed make each
            // edit's text differ between records and seeds.
            case ValueKind::Text: f.edit(p.control()).setText("Žluťoučký " + p.key + "-" + std::to_string(seed)); break;
        }
    }
}

// Values in file order as settingsValueOf reports them, so one vector comparison covers every
// record.
std::vector<std::string> values(const form::Form& f) {
    std::vector<std::string> v;
    for (size_t i = 0; i < order().size(); ++i) v.push_back(settingsValueOf(f, param(i)));
    return v;
}

// Cuts record index, counted from 0, out of an image of kSettingsRecordSize-byte records.
std::string record(std::string_view image, size_t index) {
    return std::string(image.substr(index * kSettingsRecordSize, kSettingsRecordSize));
}

// Position of the key in file order; an unknown key gives order().size(), one past the last
// record.
size_t recordOf(const std::string& key) {
    return static_cast<size_t>(std::find(order().begin(), order().end(), key) - order().begin());
}

// The value bytes of a record as stored (Windows-1250).
std::string storedValue(const std::string& rec) { return rec.substr(18, static_cast<unsigned char>(rec[17])); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Entry names of a folder without . and ..; a folder that cannot be opened gives an empty list,
// and the order is as readdir returns it.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

TEST(SettingsRecord, ByteLayout) {
    // The first record of a file with tone dialling selected.
    std::string expected = std::string("\x06") + "Dial: " + std::string(10, '\0') + "\x01" + "0" + std::string(30, ' ') +
                           std::string(1, '\0');
    EXPECT_EQ(encodeSettingsRecord("Dial", "0"), expected);

    auto f = parameterForm();
    // With RadioButton1 checked the file's first record is Dial 0, byte for byte the record built
    // directly above.
    f->radio("RadioButton1").setChecked(true);
    EXPECT_EQ(record(encodeSettingsFile(*f), 0), expected);

    struct Case {
        std::string value;
        std::string stored;  // Windows-1250 bytes
    };
    const Case cases[] = {
        {"", ""},
        {"  12 ", "  12 "},                                   // edits are stored untrimmed
        {std::string(40, '7'), std::string(32, '7')},         // cut to 32
        {std::string(33, 'x') , std::string(32, 'x')},
        {"Příliš žluťoučký kůň úpěl ďábelské", utf8ToCp1250("Příliš žluťoučký kůň úpěl ďábels")},  // bytes, not UTF-8
    };
    for (const Case& c : cases) {
        std::string rec = encodeSettingsRecord("M069", c.value);
        ASSERT_EQ(rec.size(), 50u);
        // Every record starts with the same 17 bytes for a given key, whatever its value.
        EXPECT_EQ(rec.substr(0, 17), std::string("\x06M069: ") + std::string(10, '\0'));
        EXPECT_EQ(storedValue(rec), c.stored) << c.value;
        const size_t n = c.stored.size();
        // Bytes 18 + n through 48 are spaces; min caps n at 31 so a 32-byte value leaves no
        // padding check. For n = 5 that is 26 spaces from byte 23.
        EXPECT_EQ(rec.substr(18 + n, 31 - std::min<size_t>(n, 31)), std::string(31 - std::min<size_t>(n, 31), ' '));
        // Only a value shorter than 32 bytes leaves byte 49 as zero; a 32-byte value fills it.
        if (n < 32) {
            EXPECT_EQ(rec[49], '\0');
        }
    }
}

TEST(SettingsFile, WriteThenReadRestoresEveryControl) {
    TempDir dir;
    auto source = parameterForm();
    fill(*source, 0);
    const std::string path = dir.file("all.BVS");
    ASSERT_TRUE(SaveSettingsFile(*source, path).ok);

    const std::string image = readFile(path);
    // 335 records of 50 bytes, 16750 bytes, with record 0 at byte 0.
    ASSERT_EQ(image.size(), 335u * 50u);
    for (size_t i = 0; i < order().size(); ++i)
        EXPECT_EQ(record(image, i).substr(0, 7), "\x06" + order()[i] + ": ") << i;
    // Placement checks that do not go through the catalogue.
    EXPECT_EQ(cp1250ToUtf8(storedValue(record(image, 198))), source->edit("Edit160").text());  // record 199, M069
    EXPECT_EQ(cp1250ToUtf8(storedValue(record(image, 330))), source->edit("Edit281").text());  // Kr1p
    // Compared without code-page conversion, as settingsValueOf gives it.
    EXPECT_EQ(storedValue(record(image, 9)), settingsValueOf(*source, param(9)));                // Cmod

    auto target = parameterForm();
    fill(*target, 1);
    // Without this the round trip could pass with a load that changed nothing.
    ASSERT_NE(values(*target), values(*source));
    LoadResult r = LoadSettingsFile(*target, path);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.recordsRead, 335);
    EXPECT_EQ(values(*target), values(*source));
}

TEST(SettingsFile, OlderFilesLoadAndShortFilesAreRefusedWhole) {
    auto source = parameterForm();
    fill(*source, 0);
    const std::string image = encodeSettingsFile(*source);
    const std::vector<std::string> written = values(*source);
    struct Case {
        size_t bytes;
        LoadStatus status;
        int applied;
    };
    const Case cases[] = {
        {328 * 50, LoadStatus::Complete, 328},        // first version: no code relay, no MutA
        {328 * 50 + 49, LoadStatus::Complete, 328},   // an incomplete record is no record
        {334 * 50, LoadStatus::Complete, 334},        // second version: no MutA
        {335 * 50 + 120, LoadStatus::Complete, 335},  // anything after the last record is ignored
        {300 * 50, LoadStatus::TooShort, 300},
        {331 * 50 + 10, LoadStatus::TooShort, 331},   // ends inside the code-relay records
        {0, LoadStatus::TooShort, 0},
    };
    for (const Case& c : cases) {
        // The image is cut to c.bytes, or, when c.bytes is longer, padded with z bytes: 335 * 50 +
        // 120 adds 120 of them after the last record.
        std::string bytes = image.substr(0, std::min(c.bytes, image.size()));
        bytes.resize(c.bytes, 'z');
        auto target = parameterForm();
        fill(*target, 1);
        const std::vector<std::string> before = values(*target);
        LoadResult r = applySettingsFile(*target, bytes);
        EXPECT_EQ(r.status, c.status) << c.bytes;
        EXPECT_EQ(r.recordsRead, c.applied) << c.bytes;
        EXPECT_EQ(r.error, c.status == LoadStatus::TooShort ? "Read beyond end of file" : "") << c.bytes;
        // failedRecord counts from 1 and names the record that ran out: with 300 whole records it
        // is 301; a complete load reports 0.
        EXPECT_EQ(r.failedRecord, c.status == LoadStatus::TooShort ? c.applied + 1 : 0) << c.bytes;
        const bool loaded = c.status == LoadStatus::Complete;
        const std::vector<std::string> after = values(*target);
        // A refused file changes nothing, not even the records it did hold; a complete one sets
        // exactly its first applied records and leaves the rest as they were.
        for (size_t i = 0; i < order().size(); ++i)
            EXPECT_EQ(after[i], loaded && static_cast<int>(i) < c.applied ? written[i] : before[i]) << c.bytes << " " << order()[i];
    }
}

TEST(SettingsFile, ValueRulesByControlKind) {
    auto base = parameterForm();
    fill(*base, 0);
    const std::string image = encodeSettingsFile(*base);
    struct Case {
        std::string key, value;
        std::string control;
        std::string before;  // state before loading: "1"/"0" for a check box, a radio button to check first
        std::string expected;  // the record's value afterwards, as settingsValueOf gives it
    };
    const Case cases[] = {
        {"Kren", "x", "CheckBox13", "1", "1"},   // code relay: only "1" and "0" count
        {"Kren", "x", "CheckBox13", "0", "0"},
        {"Kren", "0", "CheckBox13", "1", "0"},
        {"Kren", " 1 ", "CheckBox13", "0", "1"},
        {"Ovl1", "x", "CheckBox1", "1", "0"},    // other check boxes: anything but "1" unchecks
        {"MutA", "x", "CheckBox14", "1", "0"},
        {"Ovl1", "\t1\x01", "CheckBox1", "0", "1"},  // blanks and control characters are trimmed
        {"Cmod", "9", "RadioButton16", "RadioButton16", "3"},  // no such button: the group stays
        {"Cmod", "-1", "RadioButton16", "RadioButton16", "3"},
        {"Cmod", " 8", "RadioButton17", "RadioButton16", "8"},
        {"Mdho", "99", "ComboBox17", "", "-1"},  // beyond the list: nothing selected
        {"Mdho", "+3", "ComboBox17", "", "3"},
        {"Pass", "  12 34 ", "Edit1", "", "12 34"},
    };
    for (const Case& c : cases) {
        std::string bytes = image;
        const size_t at = recordOf(c.key);
        // Only this record differs from base, so the case value is the only thing the load brings
        // besides the filled controls.
        bytes.replace(at * 50, 50, encodeSettingsRecord(c.key, c.value));
        auto target = parameterForm();
        fill(*target, 1);
        if (c.before == "1" || c.before == "0") target->checkBox(c.control).setChecked(c.before == "1");
        else if (!c.before.empty()) target->radio(c.before).setChecked(true);
        LoadResult r = applySettingsFile(*target, bytes);
        EXPECT_TRUE(r.ok()) << c.key << " " << c.value;
        EXPECT_EQ(settingsValueOf(*target, param(at)), c.expected) << c.key << " '" << c.value << "' " << c.before;
    }
}

TEST(SettingsFile, ListValueThatIsNoNumberRefusesTheWholeFile) {
    auto source = parameterForm();
    fill(*source, 0);
    std::string bytes = encodeSettingsFile(*source);
    const size_t at = recordOf("Foft");
    // The value holds a comma and a non-ASCII letter; it is stored in Windows-1250 and quoted back
    // in the error in UTF-8.
    bytes.replace(at * 50, 50, encodeSettingsRecord("Foft", "1,5ž"));
    auto target = parameterForm();
    fill(*target, 1);
    const std::vector<std::string> before = values(*target);
    const std::vector<std::string> written = values(*source);
    LoadResult r = applySettingsFile(*target, bytes);
    EXPECT_EQ(r.status, LoadStatus::NotANumber);
    EXPECT_EQ(r.error, "'1,5ž' is not a valid integer value");
    // The records before Foft, at of them, count as read; failedRecord is Foft's 1-based number,
    // at + 1.
    EXPECT_EQ(r.recordsRead, static_cast<int>(at));
    EXPECT_EQ(r.failedRecord, static_cast<int>(at) + 1);
    // Although at records were read, none of them is applied when one fails.
    EXPECT_EQ(values(*target), before);
    EXPECT_EQ(loadFailureText(r, "x.BVS"), "'1,5ž' is not a valid integer value\nx.BVS, record " + std::to_string(at + 1) +
                                               " (Foft)\nThe file was not loaded; the settings are as they were.");
}

TEST(SettingsFile, ClickRulesFollowTheFileNotTheEarlierState) {
    // The relay interlock: relay 2 in mode 5 keeps relay 1 in mode 1.
    auto f = parameterForm();
    // If relay 2 is in mode 5 (RadioButton28), the rule checks RadioButton30, relay 1 mode 1.
    auto interlock = [&f](form::Control&) {
        if (f->radio("RadioButton28").checked()) f->radio("RadioButton30").setChecked(true);
    };
    // The rule runs on clicks of RadioButton28 and RadioButton32, so it sees whichever of the two
    // was set last.
    f->setClickRule("RadioButton28", interlock);
    f->setClickRule("RadioButton32", interlock);
    int checkBoxClicks = 0;
    f->setClickRule("CheckBox13", [&](form::Control&) { ++checkBoxClicks; });

    auto source = parameterForm();
    fill(*source, 0);
    source->radio("RadioButton32").setChecked(true);  // relay 1 mode 3
    source->radio("RadioButton18").setChecked(true);  // relay 2 mode 1
    // The plain image holds relay 1 mode 3 and relay 2 mode 1; the interlocked image differs only
    // in relay 2 mode 5.
    const std::string plain = encodeSettingsFile(*source);
    source->radio("RadioButton28").setChecked(true);  // relay 2 mode 5
    const std::string interlocked = encodeSettingsFile(*source);

    // The window held relay 2 in mode 5; the file's relay 1 mode 3 must survive.
    f->radio("RadioButton28").setChecked(true);
    ASSERT_TRUE(applySettingsFile(*f, plain).ok());
    EXPECT_TRUE(f->radio("RadioButton32").checked());
    EXPECT_TRUE(f->radio("RadioButton18").checked());
    // CheckBox13's rule ran once during this load.
    EXPECT_EQ(checkBoxClicks, 1);

    ASSERT_TRUE(applySettingsFile(*f, interlocked).ok());
    // Here the file itself holds relay 2 in mode 5, so the rule moves relay 1 to mode 1 although
    // the file's record says mode 3.
    EXPECT_TRUE(f->radio("RadioButton30").checked());
    EXPECT_TRUE(f->radio("RadioButton28").checked());
}

TEST(SettingsFile, MissingFileIsReportedNotThrown) {
    TempDir dir;
    auto f = parameterForm();
    LoadResult r = LoadSettingsFile(*f, dir.file("none.BVS"));
    // Open failures come back as a status with a message instead of an exception.
    EXPECT_EQ(r.status, LoadStatus::CannotOpen);
    EXPECT_FALSE(r.error.empty());
    // Naming a folder is refused the same way as a missing file.
    EXPECT_EQ(LoadSettingsFile(*f, dir.path()).status, LoadStatus::CannotOpen);  // a folder
    // Saving into a folder that does not exist reports ok false.
    EXPECT_FALSE(SaveSettingsFile(*f, dir.file("no/such/folder.BVS")).ok);
}

TEST(SettingsFile, SaveThatFailsHalfWayKeepsTheEarlierFile) {
    TempDir dir;
    const std::string path = dir.file("kept.BVS");
    auto f = parameterForm();
    fill(*f, 0);
    ASSERT_TRUE(SaveSettingsFile(*f, path).ok);
    const std::string earlier = readFile(path);

    fill(*f, 1);
    // The result is declared outside the block so the size limit ends with the block, before the
    // checks and the final save.
    SaveResult r;
    {
        FileSizeLimit limit(4000);  // the new file breaks off after 80 records
        r = SaveSettingsFile(*f, path);
    }
    EXPECT_FALSE(r.ok);
    // The error tells that the earlier file is unchanged.
    EXPECT_NE(r.error.find("unchanged"), std::string::npos) << r.error;
    EXPECT_EQ(readFile(path), earlier);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"kept.BVS"});  // no half-written file left behind

    // Without the limit the same save succeeds and the file holds exactly the encoded image.
    ASSERT_TRUE(SaveSettingsFile(*f, path).ok);
    EXPECT_EQ(readFile(path), encodeSettingsFile(*f));
}

}  // namespace
}  // namespace ostil::files
