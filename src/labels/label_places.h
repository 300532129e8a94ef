#pragma once
// The places of a label sheet, two labels to a row: a label whose bottom would pass
// the page's limit starts a new page at row 0, column 0.
#include "print/canvas.h"

#include <functional>

namespace ostil::labels {

class LabelPlaces {
public:
    // rectAt gives the label's rectangle in a row and column; bottomLimit is the
    // lowest bottom edge (pixels) a label may have on a page.
    LabelPlaces(print::Canvas& canvas, int bottomLimit, std::function<print::Rect(int row, int column)> rectAt)
        : canvas_(canvas), bottomLimit_(bottomLimit), rectAt_(std::move(rectAt)) {}

    // The current place. The first place of a page stays even when it is too low,
    // so that a small page cannot start page after page.
    print::Rect place() {
        print::Rect r = rectAt_(row_, column_);
        if (r.bottom > bottomLimit_ && (row_ > 0 || column_ > 0)) {
            canvas_.newPage();
            row_ = column_ = 0;
            r = rectAt_(0, 0);
        }
        return r;
    }

    // Column 0 becomes 1; column 1 becomes column 0 of the next row.
    void advance() {
        if (column_ == 0) {
            column_ = 1;
        } else {
            column_ = 0;
            ++row_;
        }
    }

private:
    print::Canvas& canvas_;
    int bottomLimit_;
    std::function<print::Rect(int, int)> rectAt_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace ostil::labels
