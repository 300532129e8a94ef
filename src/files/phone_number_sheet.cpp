/*
 * Writes a button memory as a CSV table and reads one back, listing every problem. readNumberSheet
 * parses the text with readCsv and insists on the header row. It then checks each later row's cell
 * count and button number, and records the row's line in rowOf to catch duplicates. Both number
 * cells of a row go to the caller's check. Once all rows are seen, tellMissing reports each run of
 * buttons that no row named.
 */
#include "files/phone_number_sheet.h"

#include "files/csv_table.h"

#include <optional>

namespace ostil::files {
namespace {

std::string headerText() {
    std::string out;
    for (std::string_view cell : kNumberSheetHeader) out += (out.empty() ? "" : ",") + std::string(cell);
    return out;
}

// Only ASCII capitals are changed, so header matching ignores case for plain letters alone.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos) return {};
    // Strips blanks and tabs around a cell; a cell holding nothing else becomes empty.
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

bool isHeader(const CsvRow& row) {
    if (row.cells.size() != kNumberSheetHeader.size()) return false;
    for (size_t i = 0; i < row.cells.size(); ++i)
        if (lowered(trimmed(row.cells[i])) != kNumberSheetHeader[i]) return false;
    return true;
}

std::optional<int> buttonNumber(const std::string& cell) {
    const std::string t = trimmed(cell);
    // At most two digits, so "07" counts as 7, while "100", "+7" and "7.0" are refused before
    // std::stoi sees them.
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int b = std::stoi(t);
    if (b < 1 || b > params::kButtonCount) return std::nullopt;
    return b;
}

std::string rowName(int line) { return "row " + std::to_string(line); }

// "button 7 has no row", "buttons 7-9 have no rows" for each run of missing buttons.
void tellMissing(const std::array<int, params::kButtonCount>& rowOf, std::vector<std::string>& problems) {
    // rowOf holds each button's row line, with 0 for none; lines count from 1, so 0 never clashes
    // with a real line. With buttons 7, 8 and 9 unset, last walks from 7 to 9 and one "buttons
    // 7-9" line is added; b = last plus the loop's increment resumes at 10.
    for (int b = 1; b <= params::kButtonCount; ++b) {
        if (rowOf[static_cast<size_t>(b - 1)] != 0) continue;
        int last = b;
        while (last < params::kButtonCount && rowOf[static_cast<size_t>(last)] == 0) ++last;
        problems.push_back(last == b ? "button " + std::to_string(b) + " has no row"
                                     : "buttons " + std::to_string(b) + "-" + std::to_string(last) + " have no rows");
        b = last;
    }
}

}  // namespace

std::string numberSheetCsv(const NumberSheet& numbers) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({kNumberSheetHeader.begin(), kNumberSheetHeader.end()});
    for (int b = 1; b <= params::kButtonCount; ++b) {
        const ButtonNumbers& n = numbers[static_cast<size_t>(b - 1)];
        rows.push_back({std::to_string(b), n.first, n.second});
    }
    return writeCsv(rows);
}

SheetReading readNumberSheet(std::string_view csv, const CellCheck& check) {
    SheetReading out;
    const CsvReading table = readCsv(csv);
    if (!table.ok()) {
        out.problems.push_back(rowName(table.errorLine) + ": " + table.error);
        return out;
    }
    // Without a valid header nothing else is read, so only this one problem is reported.
    if (table.rows.empty() || !isHeader(table.rows.front())) {
        const std::string where = table.rows.empty() ? "the file is empty" : rowName(table.rows.front().line) + ": this is no header";
        out.problems.push_back(where + "; the first row must be " + headerText() + ", in this order");
        return out;
    }
    std::array<int, params::kButtonCount> rowOf{};
    for (size_t r = 1; r < table.rows.size(); ++r) {
        const CsvRow& row = table.rows[r];
        const std::string name = rowName(row.line);
        if (row.cells.size() != kNumberSheetHeader.size()) {
            out.problems.push_back(name + ": " + std::to_string(row.cells.size()) + " cells, where the header has 3 (" +
                                   headerText() + ")");
            continue;
        }
        const std::optional<int> button = buttonNumber(row.cells[0]);
        if (!button) {
            out.problems.push_back(name + ", column button: \"" + row.cells[0] + "\" is not a button number from 1 to " +
                                   std::to_string(params::kButtonCount));
            continue;
        }
        // A reference into rowOf, so storing the line here marks the button; a later row for the
        // same button is reported and the first row's numbers stay.
        int& seen = rowOf[static_cast<size_t>(*button - 1)];
        if (seen != 0) {
            out.problems.push_back(name + ": button " + std::to_string(*button) + " has a row already (" + rowName(seen) + ")");
            continue;
        }
        seen = row.line;
        ButtonNumbers& numbers = out.numbers[static_cast<size_t>(*button - 1)];
        const NumberColumn columns[] = {NumberColumn::First, NumberColumn::Second};
        for (size_t c = 0; c < 2; ++c) {
            const CellEntry entry = check(*button, columns[c], row.cells[c + 1]);
            // The entry's text is stored even when it has a problem; the numbers are meant to be
            // used only when problems stays empty.
            if (!entry.problem.empty())
                out.problems.push_back(name + ", column " + std::string(kNumberSheetHeader[c + 1]) + ": " + entry.problem);
            (c == 0 ? numbers.first : numbers.second) = entry.text;
        }
    }
    tellMissing(rowOf, out.problems);
    return out;
}

}  // namespace ostil::files
