/*
 * Checks parseExtraDevices on text made of comma-separated entries, each
 * "description;serial;path", against the SerialDeviceInfo list it should return. The rows show
 * that blanks and a line end around an entry are dropped but blanks inside a field are kept, and
 * that empty entries between commas are skipped. An entry with an empty serial or path, too few
 * fields or a fourth field is dropped, while the well-formed entries beside it are still returned.
 */
#include "platform/extra_devices.h"

#include <gtest/gtest.h>

namespace ostil {
namespace {

TEST(ExtraDevices, ParsesEntriesAndSkipsMalformedOnes) {
    struct Case {
        const char* text;
        std::vector<SerialDeviceInfo> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"  ", {}},
        {"VRDK;TJQE-PDN;/dev/pts/3", {{"VRDK", "TJQE-PDN", "/dev/pts/3"}}},
        {"VRDK;A;/dev/pts/3, ID-Interface;XONiv;/dev/pts/4\n",
         {{"VRDK", "A", "/dev/pts/3"}, {"ID-Interface", "XONiv", "/dev/pts/4"}}},
        // Inner blanks belong to the description: "VRDK " is not the VRDK cable.
        {"VRDK ;A;/dev/x", {{"VRDK ", "A", "/dev/x"}}},
        {";NOPRODUCT;/dev/x", {{"", "NOPRODUCT", "/dev/x"}}},
        {",,VRDK;A;/dev/x,,", {{"VRDK", "A", "/dev/x"}}},
        {"VRDK;;/dev/x", {}},
        {"VRDK;A;", {}},
        {"VRDK;A", {}},
        {"VRDK", {}},
        {"VRDK;A;/dev/x;extra", {}},
        {"bad,VRDK;A;/dev/x,also;bad", {{"VRDK", "A", "/dev/x"}}},
    };
    for (const auto& c : cases) {
        const auto devices = parseExtraDevices(c.text);
        // ASSERT ends the whole test at the first row whose count is wrong, so the index loop
        // below never reads past the end of expected.
        ASSERT_EQ(devices.size(), c.expected.size()) << "text: " << c.text;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            EXPECT_EQ(devices[i].description, c.expected[i].description) << "text: " << c.text;
            EXPECT_EQ(devices[i].serialNumber, c.expected[i].serialNumber) << "text: " << c.text;
            EXPECT_EQ(devices[i].path, c.expected[i].path) << "text: " << c.text;
        }
    }
}

}  // namespace
}  // namespace ostil
