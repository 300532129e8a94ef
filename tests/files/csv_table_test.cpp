// The CSV reader and writer as spreadsheets meet them.
#include "files/csv_table.h"

#include <gtest/gtest.h>

namespace ostil::files {
namespace {

using Cells = std::vector<std::string>;

TEST(CsvTable, ReadsWhatSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cells> rows;
    };
    const Case cases[] = {
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CR LF, no last line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark", "\xEF\xBB\xBF" "a,b\r\n", {{"a", "b"}}},
        {"quoted cells", "\"a,1\",\"say \"\"hi\"\"\",\"\"\r\n", {{"a,1", "say \"hi\"", ""}}},
        {"line break in a quoted cell", "\"x\r\ny\",z\r\n", {{"x\r\ny", "z"}}},
        {"empty cells", ",,\r\n", {{"", "", ""}}},
        {"blank lines skipped", "a\r\n\r\nb\r\n\r\n", {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        const CsvReading r = readCsv(c.text);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        std::vector<Cells> rows;
        for (const CsvRow& row : r.rows) rows.push_back(row.cells);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST(CsvTable, NamesTheLineOfAFault) {
    const CsvReading unclosed = readCsv("a,b\r\n1,\"2\r\n3,4\r\n");
    EXPECT_FALSE(unclosed.ok());
    EXPECT_EQ(unclosed.errorLine, 2);
    const CsvReading stray = readCsv("a,b\nx,1\"2\n");
    EXPECT_FALSE(stray.ok());
    EXPECT_EQ(stray.errorLine, 2);
    // Text between a closing quote and the next comma is refused as well.
    EXPECT_FALSE(readCsv("\"a\"b,c\n").ok());
}

TEST(CsvTable, WrittenTablesReadBackCellForCell) {
    // The cells hold a comma, doubled quotes, an empty value and a line feed, each of which must
    // be quoted or kept as is to read back equal.
    const std::vector<Cells> rows = {{"button", "first", "second"}, {"1", "a,b", "\"q\""}, {"2", "", "x\ny"}};
    const std::string text = writeCsv(rows);
    // writeCsv ends rows with CR LF: "button,first,second" is 19 characters, so with its line end
    // the header takes the first 21.
    EXPECT_EQ(text.substr(0, 21), "button,first,second\r\n");
    const CsvReading r = readCsv(text);
    ASSERT_TRUE(r.ok());
    std::vector<Cells> back;
    for (const CsvRow& row : r.rows) back.push_back(row.cells);
    EXPECT_EQ(back, rows);
}

// Cells starting with =, + , - or @ get a leading apostrophe, even the number -2; the first is
// then also quoted, with its quotes doubled, for its own quote marks, while 12 and a cell starting
// with * stay as they are.
TEST(CsvTable, CellsASpreadsheetWouldRunAsFormulasStayText) {
    EXPECT_EQ(writeCsv({{"=HYPERLINK(\"x\")", "+1", "-2", "@a", "12", "*1#"}}),
              "\"'=HYPERLINK(\"\"x\"\")\",'+1,'-2,'@a,12,*1#\r\n");
}

}  // namespace
}  // namespace ostil::files
