#pragma once
// Comma-separated tables as spreadsheets write and read them: UTF-8, with or
// without a byte-order mark; rows ended by CR LF or LF; a cell in double quotes
// may hold commas, line breaks and quotes (written twice). Blank lines are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace ostil::files {

struct CsvRow {
    int line = 0;  // the line of the file the row starts on, from 1
    std::vector<std::string> cells;
};

struct CsvReading {
    std::vector<CsvRow> rows;
    std::string error;   // empty when the whole text was read
    int errorLine = 0;   // where the fault begins
    bool ok() const { return error.empty(); }
};

CsvReading readCsv(std::string_view text);

// The rows as a spreadsheet takes them: cells quoted where they must be, every row
// ended by CR LF, no byte-order mark; a cell that a spreadsheet would run as a
// formula ("=...", "+...", "-...", "@...") gets an apostrophe in front.
std::string writeCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace ostil::files
