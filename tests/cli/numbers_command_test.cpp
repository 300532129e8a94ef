// ostilctl numbers export / import: the phone numbers as a spreadsheet table,
// each cell taken as the window's number field takes a paste.
#include "support/ostilctl_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ostil {
namespace {

// A table of every button; row(b) gives the cells after the button number.
std::string table(const std::function<std::string(int)>& row, const std::string& header = "button,first,second") {
    std::string out = header + "\r\n";
    for (int b = 1; b <= 99; ++b) out += std::to_string(b) + "," + row(b) + "\r\n";
    return out;
}

std::string emptyRows(int) { return ","; }

struct NumbersTest : ::testing::Test {
    OstilctlRunner ostilctl;
    void SetUp() override { ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0); }
    OstilctlRunner::Result import(const std::string& csv, const std::vector<std::string>& more = {}) {
        ostilctl.put("in.csv", csv);
        std::vector<std::string> args = {"numbers", "import", ostilctl.path("a.BVS"), ostilctl.path("in.csv")};
        args.insert(args.end(), more.begin(), more.end());
        return ostilctl(args);
    }
    std::string exported(const std::string& settings) {
        EXPECT_EQ(ostilctl({"numbers", "export", ostilctl.path(settings), ostilctl.path("out.csv")}).status, 0);
        return ostilctl.contents("out.csv");
    }
};

TEST_F(NumbersTest, ExportOfNewFileHasTheHeaderAndAnEmptyRowPerButton) {
    EXPECT_EQ(exported("a.BVS"), table(emptyRows));
}

TEST_F(NumbersTest, SpreadsheetTableRoundTripsEveryDialCharacter) {
    // As a spreadsheet saves it: a byte-order mark, quoted cells, rows in another
    // order, blanks and dashes between the groups, lower-case letters typed for P R F.
    std::string csv = "\xEF\xBB\xBF" "button,first,second\r\n";
    for (int b = 99; b >= 1; --b)
        csv += std::to_string(b) + (b == 7 ? ",\"0123456789*#PRF\",\"602 123-456\"" : b == 8 ? ",\"p1r2f3\",#31#" : ",,") + "\r\n";
    const auto r = import(csv, {"--output", ostilctl.path("b.BVS")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string out = exported("b.BVS");
    EXPECT_EQ(out, table([](int b) {
                  return b == 7 ? std::string("0123456789*#PRF,602123456") : b == 8 ? std::string("P1R2F3,#31#") : std::string(",");
              }));
    // The window's values, as show prints them; a.BVS is unchanged.
    const auto shown = ostilctl({"show", ostilctl.path("b.BVS"), "--json"});
    EXPECT_NE(shown.out.find("\"0123456789*#PRF\""), std::string::npos);
    EXPECT_EQ(exported("a.BVS"), table(emptyRows));
    // Written back in place without --output, the same numbers.
    ASSERT_EQ(import(out).status, 0);
    EXPECT_EQ(exported("a.BVS"), out);
}

TEST_F(NumbersTest, AnyBadCellRefusesTheWholeTableAndLeavesTheFile) {
    const std::string before = ostilctl.contents("a.BVS");
    struct Case {
        const char* name;
        std::string csv;
        std::vector<std::string> problems;  // each a part of one line of standard error
    };
    const Case cases[] = {
        {"letters", table([](int b) { return b == 3 ? std::string("12A4,+420 5") : std::string(","); }),
         {"row 4, column first: \"12A4\": \"A\" is not a dial character", "row 4, column second: \"+420 5\": \"+\" is not"}},
        {"25 digits", table([](int b) { return b == 9 ? std::string(",1234567890123456789012345") : std::string(","); }),
         {"row 10, column second: \"1234567890123456789012345\": longer than 24 dial characters"}},
        {"a row twice, one missing",
         [] {
             std::string t = table(emptyRows);
             const size_t at = t.find("\r\n5,,\r\n");
             return t.replace(at, 7, "\r\n4,,\r\n");
         }(),
         {"row 6: button 4 has a row already (row 5)", "button 5 has no row"}},
        {"rows missing", "button,first,second\r\n1,,\r\n", {"buttons 2-99 have no rows"}},
        {"header in another order", table(emptyRows, "button,second,first"),
         {"row 1: this is no header; the first row must be button,first,second"}},
        {"semicolons", table([](int) { return std::string(";"); }, "button;first;second"), {"row 1: this is no header"}},
        {"a button out of range", table(emptyRows) + "100,,\r\n", {"row 101, column button: \"100\" is not a button number"}},
        {"a cell too few", table([](int b) { return b == 2 ? std::string("1") : std::string(","); }),
         {"row 3: 2 cells, where the header has 3"}},
        {"unclosed quote", table([](int b) { return b == 50 ? std::string("\"1,") : std::string(","); }),
         {"row 51: a quoted cell is not closed"}},
    };
    for (const Case& c : cases) {
        const auto r = import(c.csv, {"--output", ostilctl.path("b.BVS")});
        EXPECT_EQ(r.status, 1) << c.name;
        for (const std::string& p : c.problems) EXPECT_NE(r.err.find(p), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find("nothing was imported"), std::string::npos) << c.name;
        EXPECT_FALSE(std::filesystem::exists(ostilctl.path("b.BVS"))) << c.name;
        EXPECT_EQ(import(c.csv).status, 1) << c.name;
        EXPECT_EQ(ostilctl.contents("a.BVS"), before) << c.name;
    }
}

}  // namespace
}  // namespace ostil
