#pragma once
// The call buttons' phone numbers as a spreadsheet table, for tenant lists kept
// in one: the header "button,first,second" (first: "Day / Group1", second:
// "Night / Group2"), then one row per button 1-99 in any order, an empty cell for
// no number. A table is taken whole or not at all: reading lists every problem
// (row, column, what is wrong), and the numbers count only when there is none.
#include "params/button_fields.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostil::files {

struct ButtonNumbers {
    std::string first;
    std::string second;
    bool operator==(const ButtonNumbers&) const = default;
};
// Button b's numbers are at index b - 1.
using NumberSheet = std::array<ButtonNumbers, params::kButtonCount>;

enum class NumberColumn { First, Second };

// What a number field makes of a cell: the text it would hold, or what is wrong
// with the cell (then the text does not count).
struct CellEntry {
    std::string text;
    std::string problem;
};
using CellCheck = std::function<CellEntry(int button, NumberColumn column, const std::string& cell)>;

struct SheetReading {
    NumberSheet numbers;
    std::vector<std::string> problems;  // one line each; empty when the table was taken
    bool ok() const { return problems.empty(); }
};

// The header's cells, in the order the table has them.
inline constexpr std::array<std::string_view, 3> kNumberSheetHeader = {"button", "first", "second"};

// The table of a button memory, buttons 1 to 99 in order, as CSV text.
std::string numberSheetCsv(const NumberSheet& numbers);
// Reads a table from CSV text; each number cell passes `check`.
SheetReading readNumberSheet(std::string_view csv, const CellCheck& check);

}  // namespace ostil::files
