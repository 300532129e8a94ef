/*
 * Draws the button-label print job onto a canvas. PrintButtonLabels opens the document and builds
 * a ButtonSheetPrinter for the layout. It then hands the printer either the first four texts as
 * one big label, or each text in the model's print order. The printer turns the layout's
 * millimetre geometry into device units and asks LabelPlaces for the next rectangle. It frames
 * that rectangle in blue, fits the text with fitRows, draws it, and only then advances to the next
 * place.
 */
#include "labels/button_label_sheet.h"

#include "labels/label_places.h"
#include "labels/text_fitting.h"
#include "print/print_units.h"

namespace ostil::labels {
namespace {

constexpr int kSingleLabelStartSize = 16;
constexpr int kBigLabelStartSize = 20;
constexpr int kBigLabelRows = 4;
// The big label's rows: each at most this wide, together at most this high, spread
// over the text area below its top margin, and centred in the text width.
constexpr double kBigLabelRowWidth = 45;
constexpr double kBigLabelRowsHeight = 29;
constexpr double kBigLabelTextArea = 30;
constexpr double kBigLabelTopMargin = 3;
constexpr double kBigLabelTextWidth = 52;

class ButtonSheetPrinter {
public:
    // places_ is given the page height less the bottom margin and a callback to rectAt. It is
    // declared after units_ and geometry_, which rectAt uses, so both are set up before it.
    ButtonSheetPrinter(print::Canvas& canvas, ButtonLayout layout)
        : canvas_(canvas),
          units_(canvas.dpiX()),
          geometry_(geometryOf(layout)),
          places_(canvas, canvas.pageHeight() - units_.mm(geometry_.bottomMargin),
                  [this](int row, int column) { return rectAt(row, column); }) {}

    void singleLabel(const std::string& text) {
        if (text.empty()) return;
        const print::Rect r = places_.place();
        canvas_.frameRect(r, print::kBlue);
        const int width = r.right - r.left;
        const FittedRow row = fitRows(canvas_, {text}, {kSingleLabelStartSize, width, 0}).front();
        // The row is centred both ways in its frame. For a frame 400 wide and a row 300 wide, x is
        // left + 50.
        draw(row, r.left + (width - row.width) / 2, r.top + (r.bottom - r.top - row.height) / 2);
        places_.advance();
    }

    void bigLabel(const std::vector<std::string>& texts) {
        bool any = false;
        for (const std::string& t : texts) any = any || !t.empty();
        // A big label is left out only when all of its texts are empty. Blank rows among filled
        // ones still take their share of the space.
        if (!any) return;
        const print::Rect r = places_.place();
        canvas_.frameRect(r, print::kBlue);
        const std::vector<FittedRow> rows = fitRows(
            canvas_, texts, {kBigLabelStartSize, units_.mm(kBigLabelRowWidth), units_.mm(kBigLabelRowsHeight)});
        int heights = 0;
        for (const FittedRow& row : rows) heights += row.height;
        // The text area's height left over after the rows is split into four equal gaps, one above
        // each row. For an area of 354 units and rows totalling 240, the gap is 28.5. Row 0 then
        // starts at top margin + 28.5 and row 1 at top margin + 57 + row 0's height.
        const double gap = (units_.mm(kBigLabelTextArea) - heights) / static_cast<double>(kBigLabelRows);
        int above = 0;
        for (size_t k = 0; k < rows.size(); ++k) {
            const int y = r.top + static_cast<int>(units_.mm(kBigLabelTopMargin) + (k + 1) * gap) + above;
            // Rows are centred within the fixed text width measured from the frame's left edge,
            // not within the frame's own width.
            draw(rows[k], r.left + (units_.mm(kBigLabelTextWidth) - rows[k].width) / 2, y);
            above += rows[k].height;
        }
        places_.advance();
    }

private:
    print::Rect rectAt(int row, int column) const {
        // The label at row r and column c starts at the layout's origin plus r row pitches and c
        // column pitches, converted from millimetres.
        const int top = units_.mm(geometry_.top + geometry_.rowPitch * row);
        const int left = units_.mm(geometry_.left + geometry_.columnPitch * column);
        return {left, top, left + units_.mm(geometry_.width), top + units_.mm(geometry_.height)};
    }

    void draw(const FittedRow& row, int x, int y) {
        // A blank row of the big label sets no font and draws nothing.
        if (row.text.empty()) return;
        canvas_.setFont(labelFont(row.size));
        canvas_.textOut(x, y, row.text);
    }

    print::Canvas& canvas_;
    print::PrintUnits units_;
    const ButtonLabelGeometry& geometry_;
    LabelPlaces places_;
};

}  // namespace

void PrintButtonLabels(print::Canvas& canvas, const ButtonLabelSheet& sheet, ButtonLayout layout) {
    canvas.beginDocument(kButtonLabelJobTitle);
    canvas.setTextColor(print::kBlack);
    ButtonSheetPrinter printer(canvas, layout);
    if (layout == ButtonLayout::BigLabel) {
        printer.bigLabel({sheet.texts[0], sheet.texts[1], sheet.texts[2], sheet.texts[3]});
    } else {
        // The print order gives 1-based field numbers, hence the - 1.
        for (int field : buttonLabelPrintOrder()) printer.singleLabel(sheet.texts[field - 1]);
    }
    canvas.endDocument();
}

}  // namespace ostil::labels
