// ostilctl's file commands and its exit statuses for bad input.
#include "files/settings_file.h"
#include "params/parameter_catalogue.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace ostil {
namespace {

// The keys of "show --json" in the order printed.
std::vector<std::string> jsonKeys(const std::string& json) {
    // Takes the text between the first and second double quote on each line and skips lines
    // without a quote, e.g. `  "Dial": "1",` gives "Dial" and a lone "{" line is skipped.
    std::vector<std::string> keys;
    std::istringstream lines(json);
    for (std::string line; std::getline(lines, line);) {
        size_t open = line.find('"');
        if (open == std::string::npos) continue;
        keys.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    return keys;
}

// A settings file with one record's value replaced.
std::string withValue(std::string file, const std::string& key, const std::string& value) {
    // Finds the key's place in the file order and replaces that fixed-size record: a key at index
    // 2 replaces the bytes from 2*kSettingsRecordSize to 3*kSettingsRecordSize-1.
    const auto& order = params::settingsFileOrder();
    const size_t index = static_cast<size_t>(std::find(order.begin(), order.end(), key) - order.begin());
    file.replace(index * files::kSettingsRecordSize, files::kSettingsRecordSize, files::encodeSettingsRecord(key, value));
    return file;
}

TEST(OstilctlFiles, BlockOfTheModelDefaultsHasTheMarkerAndTheFillers) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
    ASSERT_EQ(ostilctl({"block", "encode", ostilctl.path("a.BVS"), ostilctl.path("a.bin")}).status, 0);
    const std::string block = ostilctl.contents("a.bin");
    // A parameter block is exactly 256 bytes.
    ASSERT_EQ(block.size(), 256u);
    // Positions are 1-based, so position p reads block[p - 1].
    auto at = [&](int position) { return static_cast<unsigned char>(block[static_cast<size_t>(position - 1)]); };
    EXPECT_EQ(at(params::kMarkerPosition), params::kMarkerValue);
    // Counts the checked filler bytes so the test fails if no range is marked as filler.
    int fillers = 0;
    for (const params::FixedBlockRange& range : params::fixedBlockRanges()) {
        if (range.content != params::FixedContent::Filler) continue;
        for (int p = range.first; p <= range.last; ++p, ++fillers) EXPECT_EQ(at(p), params::kFillerValue) << p;
    }
    EXPECT_GT(fillers, 0);

    // Decoding the block and encoding the result gives the block back.
    ASSERT_EQ(ostilctl({"block", "decode", ostilctl.path("a.bin"), ostilctl.path("b.BVS")}).status, 0);
    ASSERT_EQ(ostilctl({"block", "encode", ostilctl.path("b.BVS"), ostilctl.path("b.bin")}).status, 0);
    EXPECT_EQ(ostilctl.contents("b.bin"), block);
}

TEST(OstilctlFiles, ShowJsonListsEveryKeyInFileOrder) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
    auto shown = ostilctl({"show", ostilctl.path("a.BVS"), "--json"});
    ASSERT_EQ(shown.status, 0);
    const std::vector<std::string> keys = jsonKeys(shown.out);
    EXPECT_EQ(keys.size(), static_cast<size_t>(params::kSettingsRecordCount));
    // The keys must be exactly the settings file order, with one key per record.
    EXPECT_EQ(keys, params::settingsFileOrder());
}

TEST(OstilctlFiles, DiffListsTheDifferingKeys) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
    // A file compared with itself prints nothing and exits 0; files that differ exit 1.
    auto same = ostilctl({"diff", ostilctl.path("a.BVS"), ostilctl.path("a.BVS")});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");

    // Two records are changed, Dial and M001, so exactly those two keys must be listed, one per
    // line, each line starting with the key.
    ostilctl.put("b.BVS", withValue(withValue(ostilctl.contents("a.BVS"), "Dial", "1"), "M001", "123"));
    auto differ = ostilctl({"diff", ostilctl.path("a.BVS"), ostilctl.path("b.BVS")});
    EXPECT_EQ(differ.status, 1);
    std::vector<std::string> keys;
    std::istringstream lines(differ.out);
    for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(keys, (std::vector<std::string>{"Dial", "M001"})) << differ.out;
}

// Every file and its bytes in a folder.
std::map<std::string, std::string> folderContents(const OstilctlRunner& ostilctl) {
    // Maps each entry's file name in the runner's folder to its bytes, read back through contents
    // by name.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ostilctl.folder.path()))
        files[entry.path().filename().string()] = ostilctl.contents(entry.path().filename().string());
    return files;
}

TEST(OstilctlFiles, FileCommandsWriteNothingButTheirOutput) {
    OstilctlRunner ostilctl;
    // Outputs go to a separate TempDir, so any change in the runner's folder would come from the
    // commands themselves.
    TempDir out;
    // A folder without Config.ini and one whose Config.ini asks for the log.
    for (const bool withLog : {false, true}) {
        // Written on the second pass, before the snapshot, so the snapshot already holds
        // Config.ini and only changes made by the commands are caught.
        if (withLog) ostilctl.put("Config.ini", "[Setup]\r\nLang=English.lng\r\nLOGFILE=1\r\nCommunicator=0\r\n");
        const auto before = folderContents(ostilctl);
        ASSERT_EQ(ostilctl({"new", out.file("a.BVS")}).status, 0);
        ASSERT_EQ(ostilctl({"show", out.file("a.BVS")}).status, 0);
        ASSERT_EQ(ostilctl({"--log", "diff", out.file("a.BVS"), out.file("a.BVS")}).status, 0);
        ASSERT_EQ(ostilctl({"block", "encode", out.file("a.BVS"), out.file("a.bin")}).status, 0);
        ASSERT_EQ(ostilctl({"block", "decode", out.file("a.bin"), out.file("b.BVS")}).status, 0);
        // Even with LOGFILE=1 and --log, no log or other file may appear or change in the folder.
        EXPECT_EQ(folderContents(ostilctl), before) << (withLog ? "with the log asked for" : "without Config.ini");
    }
}

TEST(OstilctlFiles, ListingsMaskThePasswordAndNeverPassControlCharacters) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
    // A value holding ESC and BEL bytes; hasRawControls looks for just those two bytes.
    const std::string title = "1\x1b]0;owned\x07\x1b[2J";
    ostilctl.put("b.BVS", withValue(withValue(ostilctl.contents("a.BVS"), "Pass", "4321"), "M001", title));
    auto hasRawControls = [](const std::string& s) {
        return std::any_of(s.begin(), s.end(), [](char c) { return c == '\x1b' || c == '\x07'; });
    };

    const auto shown = ostilctl({"show", ostilctl.path("b.BVS")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The Pass value is shown as **** unless --show-password is given.
    EXPECT_NE(shown.out.find("phone: ****\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(": 1\\u001b]0;owned\\u0007\\u001b[2J\n"), std::string::npos) << shown.out;
    EXPECT_FALSE(hasRawControls(shown.out));
    const auto json = ostilctl({"show", ostilctl.path("b.BVS"), "--json"});
    EXPECT_NE(json.out.find("\"Pass\": \"****\""), std::string::npos) << json.out;
    EXPECT_NE(ostilctl({"show", ostilctl.path("b.BVS"), "--show-password"}).out.find("phone: 4321\n"), std::string::npos);

    const auto diff = ostilctl({"diff", ostilctl.path("a.BVS"), ostilctl.path("b.BVS")});
    EXPECT_EQ(diff.status, 1);
    // diff must not show the password either, and prints it only with --show-password.
    EXPECT_EQ(diff.out.find("4321"), std::string::npos) << diff.out;
    EXPECT_FALSE(hasRawControls(diff.out));
    EXPECT_NE(ostilctl({"diff", ostilctl.path("a.BVS"), ostilctl.path("b.BVS"), "--show-password"}).out.find("4321"),
              std::string::npos);

    // A refused value is quoted in the error, escaped as well.
    ostilctl.put("c.BVS", withValue(ostilctl.contents("a.BVS"), "Foft", title));
    const auto refused = ostilctl({"show", ostilctl.path("c.BVS")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(hasRawControls(refused.err)) << refused.err;
    EXPECT_NE(refused.err.find("'1\\u001b]0;owned"), std::string::npos) << refused.err;
}

TEST(OstilctlExitStatus, RefusedInputAndUsageErrors) {
    OstilctlRunner ostilctl;
    ostilctl.put("notes.txt", "not settings");
    ASSERT_EQ(ostilctl({"new", ostilctl.path("good.BVS")}).status, 0);
    // A field that must hold a number holds a letter: the block cannot be built.
    ostilctl.put("letter.BVS", withValue(ostilctl.contents("good.BVS"), "Pznv", "x"));
    // Keeps only the first 100 records, so the file is short.
    ostilctl.put("short.BVS", ostilctl.contents("good.BVS").substr(0, 100 * files::kSettingsRecordSize));
    // A keypad file of 1650 bytes and a block of 256 bytes, each filled with a single repeated
    // byte.
    ostilctl.put("random.KDI", std::string(1650, '\x9b'));
    ostilctl.put("random.bin", std::string(256, '\x5a'));
    ASSERT_EQ(ostilctl({"keypad", "new", ostilctl.path("good.KDI")}).status, 0);
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"show", "missing.BVS"}, 1},
        {{"show", "notes.txt"}, 1},
        {{"new", "a.txt"}, 1},
        {{"read", "a.txt"}, 1},
        {{"write", "missing.BVS", "--yes"}, 1},
        {{"write", "letter.BVS", "--yes"}, 1},
        {{"write", "short.BVS", "--yes"}, 1},
        // Reading refuses what writing refuses.
        {{"show", "letter.BVS"}, 1},
        {{"diff", "good.BVS", "letter.BVS"}, 1},
        {{"block", "encode", "letter.BVS", "out.bin"}, 1},
        {{"keypad", "show", "random.KDI"}, 1},
        {{"keypad", "diff", "good.KDI", "random.KDI"}, 1},
        {{"keypad", "show", "good.BVS"}, 1},
        {{"block", "decode", "random.bin", "new.BVS"}, 1},
        {{"frobnicate"}, 2},
        {{}, 2},
        {{"--bogus", "show", "a.BVS"}, 2},
        {{"show", "a.BVS", "--bogus"}, 2},
        {{"read", "a.BVS", "--yes"}, 2},
        {{"diff", "a.BVS"}, 2},
        {{"--simulate=other", "status"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        // Only arguments holding a dot become paths, so "frobnicate", "--bogus" and
        // "--simulate=other" pass through unchanged.
        for (const std::string& a : c.args) args.push_back(a.find(".") != std::string::npos ? ostilctl.path(a) : a);
        auto r = ostilctl(args);
        // Names the case by its first one or two arguments, or "(nothing)" for the empty command
        // line.
        std::string line = c.args.empty() ? "(nothing)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(r.status, c.status) << line;
        // One clear line on standard error, nothing on standard output.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << line << ": " << r.err;
        EXPECT_EQ(r.out, "") << line;
    }
    // Nothing was made from a refused input.
    EXPECT_FALSE(std::filesystem::exists(ostilctl.path("out.bin")));
    EXPECT_FALSE(std::filesystem::exists(ostilctl.path("new.BVS")));
    // Run again only to read its message, which must say nothing was written.
    EXPECT_NE(ostilctl({"block", "decode", ostilctl.path("random.bin"), ostilctl.path("new.BVS")}).err.find("nothing was written"),
              std::string::npos);
    // A refused command never touched the door phone.
    EXPECT_EQ(ostilctl.phone->memory().params(), sim::DoorPhoneMemory().params());
}

TEST(OstilctlFiles, PipesDevicesAndOversizedFilesAreRefusedAtOnce) {
    OstilctlRunner ostilctl;
    // Nobody writes to the pipes: a reader that waited for them would never end.
    for (const char* pipe : {"pipe.BVS", "pipe.KDI", "pipe.HEX"}) ASSERT_EQ(::mkfifo(ostilctl.path(pipe).c_str(), 0600), 0);
    // One byte more than a parameter block.
    ostilctl.put("257.bin", std::string(257, '\0'));
    std::filesystem::resize_file(ostilctl.path("257.bin"), 257);
    ostilctl.put("huge.bin", "");
    // 1 << 34 bytes is 16 GiB; the size alone must be enough to refuse the file.
    std::filesystem::resize_file(ostilctl.path("huge.bin"), std::uintmax_t{1} << 34);  // sparse: nothing is read
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"block", "decode", "/dev/zero", "x.BVS"}, "/dev/zero: Not an ordinary file"},
        {{"block", "decode", "257.bin", "x.BVS"}, "a parameter block has 256 bytes, this file has more"},
        {{"block", "decode", "huge.bin", "x.BVS"}, "a parameter block has 256 bytes, this file has more"},
        {{"show", "pipe.BVS"}, "pipe.BVS: Not an ordinary file (a folder, a device or a pipe)"},
        {{"diff", "pipe.BVS", "pipe.BVS"}, "Not an ordinary file"},
        {{"write", "pipe.BVS", "--yes"}, "Not an ordinary file"},
        {{"keypad", "show", "pipe.KDI"}, "Not an ordinary file"},
        {{"firmware", "pipe.HEX", "--check"}, "pipe.HEX: Not an ordinary file"},
        {{"firmware", "huge.bin", "--check"}, "huge.bin: the name does not end in .HEX"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(a.find(".") != std::string::npos ? ostilctl.path(a) : a);
        auto r = ostilctl(args);
        // Both arguments exist in every case, so c.args[1] is always there.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // No case may leave the decode target x.BVS behind.
        EXPECT_FALSE(std::filesystem::exists(ostilctl.path("x.BVS")));
    }
}

}  // namespace
}  // namespace ostil

namespace ostil {
namespace {

TEST(OstilctlFiles, ADamagedFileNamesTheRecordAndCountsWhatWasRead) {
    OstilctlRunner ostilctl;
    ASSERT_EQ(ostilctl({"new", ostilctl.path("good.BVS")}).status, 0);
    // Mdho must hold an integer; "zz" makes the whole file refused.
    ostilctl.put("bad.BVS", withValue(ostilctl.contents("good.BVS"), "Mdho", "zz"));
    auto r = ostilctl({"show", ostilctl.path("bad.BVS")});
    EXPECT_EQ(r.status, 1);
    // Mdho is record 66, so the 65 records before it were read; 335 is the total record count, and
    // nothing is loaded.
    EXPECT_EQ(r.err, "ostilctl: " + ostilctl.path("bad.BVS") +
                         ", record 66 (Mdho): 'zz' is not a valid integer value (the file is damaged: 65 of 335 settings"
                         " were read; nothing was loaded)\n");
}

}  // namespace
}  // namespace ostil
