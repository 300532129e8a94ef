#pragma once
// Fitting label texts: each row starts at a font size and shrinks one point at a
// time while it is too wide (or while all rows together are too high), never below
// kSmallestFontSize; a row still too wide there is cut and ends with an ellipsis.
#include "print/canvas.h"

#include <string>
#include <vector>

namespace ostil::labels {

constexpr int kSmallestFontSize = 6;
inline const std::string kEllipsis = "\u2026";

// Labels print black bold Arial (or a font with its widths).
form::Font labelFont(int size);

struct FittedRow {
    std::string text;  // as drawn (cut when it did not fit)
    int size = 0;      // points
    int width = 0;     // pixels; an empty row is 0 x 0
    int height = 0;
};

struct FitLimits {
    int startSize = 0;
    int maxWidth = 0;     // pixels, for every row
    int totalHeight = 0;  // pixels for all rows together; 0 = no limit
};

// Fits rows in order: the first row that is too wide shrinks; when none is, and the
// heights add up to more than the limit, every row shrinks; otherwise done.
std::vector<FittedRow> fitRows(print::Canvas& canvas, const std::vector<std::string>& rows, const FitLimits& limits);

}  // namespace ostil::labels
