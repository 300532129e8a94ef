/*
 * Fits a set of label rows to a width, and optionally to a total height, by measuring each row on
 * the canvas in bold Arial and shrinking it one point at a time. A row already at
 * kSmallestFontSize is cut instead and ends with the ellipsis. measure keeps a row's width and
 * height in step with its text and size. fitRows therefore measures again after every change,
 * before the next comparison.
 */
#include "labels/text_fitting.h"

namespace ostil::labels {
namespace {

void measure(print::Canvas& canvas, FittedRow& row) {
    if (row.text.empty()) {
        row.width = row.height = 0;
        return;
    }
    canvas.setFont(labelFont(row.size));
    row.width = canvas.textWidth(row.text);
    row.height = canvas.textHeight(row.text);
}

// Pops continuation bytes (10xxxxxx) and then the lead or ASCII byte before them, so exactly one
// whole character goes. For "é" (C3 A9), A9 is popped and then C3, and the loop stops.
void dropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;  // the first byte of a UTF-8 character
    }
}

// At the smallest size: as many characters as fit, followed by the ellipsis.
void cutToWidth(print::Canvas& canvas, FittedRow& row, int maxWidth) {
    std::string text = row.text;
    // Each pass drops one more character and measures the rest plus the ellipsis. The loop ends
    // when that fits or when no text is left, which leaves the ellipsis alone.
    do {
        dropLastCharacter(text);
        row.text = text + kEllipsis;
        measure(canvas, row);
    } while (!text.empty() && row.width > maxWidth);
    // Not even the ellipsis fits: the row stays empty.
    if (row.width > maxWidth) {
        row.text.clear();
        measure(canvas, row);
    }
}

}  // namespace

form::Font labelFont(int size) {
    form::Font f;
    f.name = "Arial";
    f.size = size;
    f.bold = true;
    return f;
}

std::vector<FittedRow> fitRows(print::Canvas& canvas, const std::vector<std::string>& texts, const FitLimits& limits) {
    std::vector<FittedRow> rows;
    for (const std::string& t : texts) rows.push_back({t, limits.startSize, 0, 0});
    for (FittedRow& r : rows) measure(canvas, r);
    // Each pass changes one row that is too wide, or every row when the sum is too high, and then
    // measures again. Width is always settled before height is checked.
    for (;;) {
        FittedRow* tooWide = nullptr;
        for (FittedRow& r : rows) {
            if (r.width > limits.maxWidth) {
                tooWide = &r;
                break;
            }
        }
        if (tooWide) {
            // cutToWidth leaves the row within maxWidth or empty, so a cut row is never picked as
            // too wide again.
            if (tooWide->size > kSmallestFontSize) --tooWide->size;
            else cutToWidth(canvas, *tooWide, limits.maxWidth);
            measure(canvas, *tooWide);
            continue;
        }
        int total = 0;
        for (const FittedRow& r : rows) total += r.height;
        // A totalHeight of 0 or less switches the height check off.
        if (limits.totalHeight <= 0 || total <= limits.totalHeight) break;
        bool shrunk = false;
        for (FittedRow& r : rows) {
            if (r.size > kSmallestFontSize) {
                --r.size;
                measure(canvas, r);
                shrunk = true;
            }
        }
        // Every row is already at the smallest size, so the height limit cannot be met and the
        // rows are returned as they are.
        if (!shrunk) break;
    }
    return rows;
}

}  // namespace ostil::labels
