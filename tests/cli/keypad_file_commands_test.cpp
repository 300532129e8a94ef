// ostilctl keypad new / show / diff on keypad settings files.
#include "files/settings_record.h"
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostil {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OstilctlKeypadFiles, NewShowDiff) {
    OstilctlRunner ostilctl;
    const std::string a = ostilctl.path("a.KDI"), b = ostilctl.path("b.KDI");
    ASSERT_EQ(ostilctl({"keypad", "new", a}).status, 0);
    const std::string bytes = readAll(a);
    ASSERT_EQ(bytes.size(), 1650u);

    auto shown = ostilctl({"keypad", "show", a});
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("CB03  Zvuková signalizace: 1\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("CoB1  Doba sepnutí: 5\n"), std::string::npos) << shown.out;
    auto json = ostilctl({"keypad", "show", a, "--json"});
    EXPECT_EQ(json.out.substr(0, 30), "{\n  \"CB01\": \"0\",\n  \"CB02\": \"0\"");
    EXPECT_NE(json.out.find("\"ED20\": \"\"\n}"), std::string::npos);

    EXPECT_EQ(ostilctl({"keypad", "diff", a, a}).status, 0);
    std::string changed = bytes;
    changed.replace(14 * 50, 50, files::SettingsRecordWriter().record("ED02:", "4455"));
    std::ofstream(b, std::ios::binary) << changed;
    auto diff = ostilctl({"keypad", "diff", a, b});
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, "ED02  2:   ->  4455\n");

    // Refused input: a short file, another extension, a missing argument.
    std::ofstream(b, std::ios::binary) << bytes.substr(0, 100);
    auto refused = ostilctl({"keypad", "show", b});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("record 3 (CB03)"), std::string::npos) << refused.err;
    EXPECT_EQ(ostilctl({"keypad", "new", ostilctl.path("a.BVS")}).status, 1);
    EXPECT_EQ(ostilctl({"keypad", "show"}).status, 2);
}

}  // namespace
}  // namespace ostil

namespace ostil {
namespace {

TEST(OstilctlKeypadDevice, StatusReadWriteOnTheSimulatedKeypadAndNoKeypad) {
    OstilctlRunner ostilctl;
    auto status = ostilctl({"--simulate", "keypad", "status"});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.out, "Firmware: 1.02\n");
    EXPECT_EQ(ostilctl({"--simulate", "keypad", "status", "--json"}).out, "{\n  \"firmware\": \"1.02\"\n}\n");

    // The factory keypad holds the defaults of New.
    const std::string read = ostilctl.path("read.KDI"), fresh = ostilctl.path("new.KDI");
    ASSERT_EQ(ostilctl({"--simulate", "keypad", "read", read}).status, 0);
    ASSERT_EQ(ostilctl({"keypad", "new", fresh}).status, 0);
    EXPECT_EQ(readAll(read), readAll(fresh));
    EXPECT_EQ(ostilctl({"--simulate", "keypad", "write", read}).status, 0);

    // Nothing on the line: exit 3 and no file.
    ostilctl.phone = nullptr;
    const std::string none = ostilctl.path("none.KDI");
    EXPECT_EQ(ostilctl({"keypad", "status"}).status, 3);
    EXPECT_EQ(ostilctl({"keypad", "read", none}).status, 3);
    EXPECT_FALSE(std::filesystem::exists(none));
}

TEST(OstilctlKeypadDevice, AConfigThatCannotBeWrittenIsToldAndTheReadStillSucceeds) {
    OstilctlRunner ostilctl;
    std::filesystem::remove(ostilctl.path("Config.ini"));
    std::filesystem::create_directory(ostilctl.path("Config.ini"));
    auto r = ostilctl({"--simulate", "keypad", "read", ostilctl.path("read.KDI")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("ostilctl: The program's settings cannot be saved:", 0), 0u) << r.err;
    EXPECT_EQ(readAll(ostilctl.path("read.KDI")).size(), 1650u);
}

}  // namespace
}  // namespace ostil
