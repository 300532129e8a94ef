/*
 * Converts between CSV text and rows of cells. readCsv walks the text once, skips a leading UTF-8
 * byte-order mark, splits cells at commas and rows at CR, LF or CR LF, and stops at the first
 * malformed cell, keeping the rows read before it and the error's line. writeCsv quotes only where
 * needed and ends every row with CR LF.
 */
#include "files/csv_table.h"

namespace ostil::files {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needsQuotes(const std::string& cell) { return cell.find_first_of(",\"\r\n") != std::string::npos; }

// A spreadsheet runs a cell that begins like this as a formula; an apostrophe in
// front keeps it text (a value from a file must never become a command there).
bool readAsFormula(const std::string& cell) { return !cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos; }

}  // namespace

CsvReading readCsv(std::string_view text) {
    CsvReading reading;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    // This is the physical line of the text, and newlines inside quoted cells count too, so each
    // row records the line it starts on and errors point at the right line.
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        CsvRow row{line, {}};
        std::string cell;
        bool rowEnded = false;
        while (!rowEnded) {
            if (i < text.size() && text[i] == '"') {
                // A quoted cell runs to the quote that is not doubled.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        reading.error = "a quoted cell is not closed";
                        reading.errorLine = opened;
                        return reading;
                    }
                    // A doubled quote is one literal quote, so "a""b" reads as a"b.
                    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                    } else if (text[i] == '"') {
                        ++i;
                        break;
                    } else {
                        if (text[i] == '\n') ++line;
                        cell += text[i++];
                    }
                }
                // After the closing quote only a comma, CR, LF or the end of the text may follow.
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    reading.error = "text follows the closing quote of a cell";
                    reading.errorLine = line;
                    return reading;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        reading.error = "a quote inside a cell that does not begin with one";
                        reading.errorLine = line;
                        return reading;
                    }
                    cell += text[i++];
                }
            }
            row.cells.push_back(std::move(cell));
            cell.clear();
            // A comma always means another cell follows, even at the end of the text: a trailing
            // "a," gives the cells a and an empty one.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // CR LF, LF or the end of the text ends the row.
            if (i < text.size() && text[i] == '\r') ++i;
            if (i < text.size() && text[i] == '\n') ++i;
            ++line;
            rowEnded = true;
        }
        // A line with nothing on it, or with only "", leaves one empty cell and is dropped, though
        // its line still counts.
        const bool blank = row.cells.size() == 1 && row.cells[0].empty();
        if (!blank) reading.rows.push_back(std::move(row));
    }
    return reading;
}

std::string writeCsv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ',';
            // The apostrophe goes on before the quoting check, so =A1 goes out as '=A1 and -5 as
            // '-5.
            const std::string cell = readAsFormula(row[c]) ? "'" + row[c] : row[c];
            if (!needsQuotes(cell)) {
                out += cell;
                continue;
            }
            out += '"';
            // Each inner quote is doubled, the form readCsv reads back as one quote.
            for (char ch : cell) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace ostil::files
