// ostilctl keypad new / show / diff on keypad settings files.
#include "files/settings_record.h"
#include "sim/simulated_keypad.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostil {
namespace {

// Binary read of the whole file; a missing file yields an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OstilctlKeypadFiles, NewShowDiff) {
    OstilctlRunner ostilctl;
    const std::string a = ostilctl.path("a.KDI"), b = ostilctl.path("b.KDI");
    ASSERT_EQ(ostilctl({"keypad", "new", a}).status, 0);
    const std::string bytes = readAll(a);
    // Records here are 50 bytes each (the diff below replaces one at 14*50), so 1650 bytes is 33
    // records.
    ASSERT_EQ(bytes.size(), 1650u);

    auto shown = ostilctl({"keypad", "show", a});
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("CB03  Zvuková signalizace: 1\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("CoB1  Doba sepnutí: 5\n"), std::string::npos) << shown.out;
    auto json = ostilctl({"keypad", "show", a, "--json"});
    // Only the first 30 characters are checked: the opening brace and the first two keys in file
    // order, each value quoted as a string.
    EXPECT_EQ(json.out.substr(0, 30), "{\n  \"CB01\": \"0\",\n  \"CB02\": \"0\"");
    EXPECT_NE(json.out.find("\"ED20\": \"\"\n}"), std::string::npos);

    // A file compared with itself has no differences, and that gives status 0.
    EXPECT_EQ(ostilctl({"keypad", "diff", a, a}).status, 0);
    std::string changed = bytes;
    // Overwrites the 50-byte record at index 14 with an ED02 record holding 4455; every other byte
    // stays as in a.
    changed.replace(14 * 50, 50, files::SettingsRecordWriter().record("ED02:", "4455"));
    std::ofstream(b, std::ios::binary) << changed;
    auto diff = ostilctl({"keypad", "diff", a, b});
    // Any difference gives status 1, and each one is printed as old value, arrow, new value; here
    // the old value is empty.
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, "ED02  2:   ->  4455\n");

    // Refused input: a short file, another extension, a missing argument.
    std::ofstream(b, std::ios::binary) << bytes.substr(0, 100);
    // 100 bytes hold only two whole records, so the first record missing is the third, CB03.
    auto refused = ostilctl({"keypad", "show", b});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("record 3 (CB03)"), std::string::npos) << refused.err;
    // A .BVS name is refused by keypad new with status 1.
    EXPECT_EQ(ostilctl({"keypad", "new", ostilctl.path("a.BVS")}).status, 1);
    // A missing argument is a usage error, which uses a separate status, 2.
    EXPECT_EQ(ostilctl({"keypad", "show"}).status, 2);
}

}  // namespace
}  // namespace ostil

namespace ostil {
namespace {

TEST(OstilctlKeypadDevice, StatusReadWriteOnTheSimulatedKeypadAndNoKeypad) {
    OstilctlRunner ostilctl;
    // --simulate puts a built-in simulated keypad on the line, which reports firmware 1.02.
    auto status = ostilctl({"--simulate", "keypad", "status"});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.out, "Firmware: 1.02\n");
    EXPECT_EQ(ostilctl({"--simulate", "keypad", "status", "--json"}).out, "{\n  \"firmware\": \"1.02\"\n}\n");

    // The factory keypad holds the defaults of New.
    const std::string read = ostilctl.path("read.KDI"), fresh = ostilctl.path("new.KDI");
    ASSERT_EQ(ostilctl({"--simulate", "keypad", "read", read}).status, 0);
    ASSERT_EQ(ostilctl({"keypad", "new", fresh}).status, 0);
    // A read from the factory keypad must match the defaults that new writes, byte for byte.
    EXPECT_EQ(readAll(read), readAll(fresh));
    EXPECT_EQ(ostilctl({"--simulate", "keypad", "write", read}).status, 0);

    // Nothing on the line: exit 3 and no file.
    ostilctl.phone = nullptr;
    const std::string none = ostilctl.path("none.KDI");
    EXPECT_EQ(ostilctl({"keypad", "status"}).status, 3);
    EXPECT_EQ(ostilctl({"keypad", "read", none}).status, 3);
    EXPECT_FALSE(std::filesystem::exists(none));
}

// The keypad's line fails: exit status 3 and a message that says why.
TEST(OstilctlKeypadDevice, LineFailuresExitWith3AndSayWhy) {
    struct Case {
        const char* name;
        // Sets the fault on a keypad that has already been made; it is armed only after new.KDI
        // exists.
        void (*arm)(sim::KeypadFaults&);
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        // Another device on the keypad's cable: its version reply has no "X" tag.
        {"no keypad tag", [](sim::KeypadFaults& f) { f.noKeypadTag = true; }, {"keypad", "status", "--json"},
         "ostilctl: ZemiKeyBoard is not connected\n"
         "ostilctl: the device on the \"ID-Interface\" cable is not a keypad\n"},
        {"no keypad tag, read", [](sim::KeypadFaults& f) { f.noKeypadTag = true; }, {"keypad", "read", "x.KDI"},
         "ostilctl: ZemiKeyBoard is not connected\n"
         "ostilctl: the device on the \"ID-Interface\" cable is not a keypad\n"},
        {"silent", [](sim::KeypadFaults& f) { f.silent = true; }, {"keypad", "status"},
         "ostilctl: no keypad answers on the \"ID-Interface\" cable: check the cable and that the keypad is powered, "
         "then try again\n"},
        {"D instead of Z", [](sim::KeypadFaults& f) { f.nextPleaseInsteadOfFinished = true; }, {"keypad", "write", "new.KDI"},
         "ostilctl: Communication error  D\n"
         "ostilctl: the write did not end; the keypad may hold part of the block only; check the cable and try again\n"},
        // "B" "S" of the read: the cable goes with the "M".
        {"pulled during a read", [](sim::KeypadFaults& f) { f.pullCableAfterBytes = 3; }, {"keypad", "read", "x.KDI"},
         "ostilctl: Communication error  \n"
         "ostilctl: the read did not end; x.KDI was not written; check the cable and try again\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OstilctlRunner ostilctl;
        auto keypad = std::make_shared<sim::SimulatedKeypad>();
        ostilctl.env.makeBus = [&](const cli::GlobalOptions&) {
            auto bus = std::make_unique<sim::SimulatedBus>(ostilctl.clock);
            bus->attach(keypad);
            return std::unique_ptr<DeviceBus>(std::move(bus));
        };
        // Made before the fault is armed, so the write case has a valid file and fails only on the
        // line.
        ASSERT_EQ(ostilctl({"keypad", "new", ostilctl.path("new.KDI")}).status, 0);
        c.arm(keypad->faults);
        std::vector<std::string> args = c.args;
        // Bare .KDI names in a case are turned into paths inside the runner's folder.
        for (std::string& a : args)
            if (a.ends_with(".KDI")) a = ostilctl.path(a);
        auto r = ostilctl(args);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        std::string err = c.err;
        // The expected message names x.KDI by its full path, so the bare name is swapped for the
        // folder path, as the command's own argument was.
        if (auto at = err.find("x.KDI"); at != std::string::npos) err.replace(at, 5, ostilctl.path("x.KDI"));
        EXPECT_EQ(r.err, err);
        // No case leaves x.KDI behind, including the two reads that fail part-way.
        EXPECT_FALSE(std::filesystem::exists(ostilctl.path("x.KDI")));
    }
}

TEST(OstilctlKeypadDevice, NoCableAndABadFileAreToldBeforeTheLineIsUsed) {
    OstilctlRunner ostilctl;
    ostilctl.phone = nullptr;
    auto status = ostilctl({"keypad", "status"});
    EXPECT_EQ(status.status, 3);
    // With no cable at all, the message points to the devices command instead of retrying the
    // line.
    EXPECT_EQ(status.err,
              "ostilctl: no keypad answers: the \"ID-Interface\" cable is not found; check that it is plugged in "
              "(ostilctl devices lists the cables found)\n");
    // A damaged file is refused whole (exit 1), whether or not a keypad is there.
    ostilctl.put("bad.KDI", std::string(100, 'x'));
    // The damaged file is rejected at record 3 with status 1, which a line failure (status 3) does
    // not produce.
    auto bad = ostilctl({"keypad", "write", ostilctl.path("bad.KDI")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("record 3 (CB03)"), std::string::npos) << bad.err;
}

TEST(OstilctlKeypadDevice, AConfigThatCannotBeWrittenIsToldAndTheReadStillSucceeds) {
    OstilctlRunner ostilctl;
    // A directory named Config.ini cannot be opened as a file, so saving the program settings
    // fails.
    std::filesystem::remove(ostilctl.path("Config.ini"));
    std::filesystem::create_directory(ostilctl.path("Config.ini"));
    auto r = ostilctl({"--simulate", "keypad", "read", ostilctl.path("read.KDI")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The keypad program's own message, in its built-in Czech (no language file here).
    EXPECT_EQ(r.err.rfind("ostilctl: Nastavení programu nelze uložit:", 0), 0u) << r.err;
    // The read still saves a whole file despite the settings failure.
    EXPECT_EQ(readAll(ostilctl.path("read.KDI")).size(), 1650u);
}

}  // namespace
}  // namespace ostil
