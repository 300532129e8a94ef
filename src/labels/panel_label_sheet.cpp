/*
 * Prints the four-panel sheet: PrintPanelLabels opens the job and picks each label's rows in use,
 * and PanelSheetPrinter fits them, frames the label where LabelPlaces puts it, draws any picture
 * and spreads the rows. Pictures print only when findPictures has supplied their sizes, which
 * printedPictureMm turns into millimetres on paper.
 */
#include "labels/panel_label_sheet.h"

#include "labels/label_places.h"
#include "labels/text_fitting.h"
#include "platform/codepage.h"
#include "print/print_units.h"

namespace ostil::labels {
namespace {

constexpr double kTextTop = 3;     // the text area starts this far below the label's top
constexpr double kPictureTop = 4;  // and the picture this far
constexpr double kMaxRowWidth = 56;
constexpr int kPrinterPixelsPerPicturePixel = 5;
constexpr size_t kShortestPicturePath = 4;

class PanelSheetPrinter {
public:
    // places_ reads units_ and geometry_ in its initialiser; members initialise in declaration
    // order, so those two must stay declared before it.
    PanelSheetPrinter(print::Canvas& canvas, PanelSize size)
        : canvas_(canvas),
          units_(canvas.dpiX()),
          geometry_(geometryOf(size)),
          places_(canvas, canvas.pageHeight() - units_.mm(geometry_.bottomMargin),
                  [this](int row, int column) { return rectAt(row, column); }) {}

    // vyprozm: one label, from its rows in use and its picture.
    void label(const std::vector<std::string>& rows, const std::optional<print::PictureSize>& picture,
               const std::string& picturePath) {
        bool any = picture.has_value();
        for (const std::string& r : rows) any = any || !r.empty();
        // A label with no picture and only empty rows returns before place() and advance(), so it
        // takes no place on the sheet.
        if (!any) return;
        const print::Rect r = places_.place();
        canvas_.frameRect(r, print::kBlue);

        std::vector<FittedRow> fitted = fitRows(
            canvas_, rows, {geometry_.startFontSize, units_.mm(kMaxRowWidth), units_.mm(geometry_.heightLimit)});
        int pictureHeight = 0;
        if (picture) {
            const print::PictureSize mm = printedPictureMm(*picture, canvas_.dpiX());
            const int width = units_.mm(mm.width);
            pictureHeight = units_.mm(mm.height);
            // The picture is centred across the 62 mm label, 4 mm below its top; pictureHeight is
            // the space placeRows then keeps free above the rows.
            const int left = r.left + (units_.mm(kPanelWidth) - width) / 2;
            const int top = r.top + units_.mm(kPictureTop);
            canvas_.drawPicture({left, top, left + width, top + pictureHeight}, picturePath);
        }
        placeRows(r, fitted, picture.has_value(), pictureHeight);
        places_.advance();
    }

private:
    void placeRows(const print::Rect& r, const std::vector<FittedRow>& rows, bool withPicture, int p) {
        const double area = units_.mm(geometry_.textArea);
        const int textTop = r.top + units_.mm(kTextTop);
        const int pictureTop = r.top + units_.mm(kPictureTop);
        if (withPicture && rows.size() == 1) {
            // 41 x 62: row 5 alone below the picture.
            draw(r, rows[0], pictureTop + static_cast<int>(2 * (area - p - rows[0].height) / 3) + p);
        } else if (withPicture) {
            // 56 x 62: rows 5 and 6 below the picture.
            const double g = (area - p - rows[0].height - rows[1].height) / 4;
            // The spare height is split into four parts g: row 5 starts 2g below the picture, row
            // 6 a further g after row 5, leaving g under it.
            draw(r, rows[0], pictureTop + static_cast<int>(2 * g) + p);
            draw(r, rows[1], pictureTop + static_cast<int>(3 * g) + p + rows[0].height);
        } else {
            // The small sizes spread only the rows with text; the large ones keep a
            // slot for every row in use.
            const bool onlyFilled = !geometry_.picture;
            int count = 0, heights = 0;
            for (const FittedRow& row : rows) {
                if (onlyFilled && row.text.empty()) continue;
                ++count;
                heights += row.height;
            }
            // Equal gaps go above, between and below the counted rows: area 190 with two rows of
            // 40 gives a gap of 110 / 3, so the rows start 36 and 73 + 40 below textTop. count is
            // never 0, since small sizes reach here only with a filled row.
            const double gap = (area - heights) / (count + 1);
            int k = 0, above = 0;
            for (const FittedRow& row : rows) {
                if (onlyFilled && row.text.empty()) continue;
                ++k;
                draw(r, row, textTop + static_cast<int>(k * gap) + above);
                above += row.height;
            }
        }
    }

    void draw(const print::Rect& r, const FittedRow& row, int y) {
        // An empty row draws nothing, though in the large sizes it still kept its slot in
        // placeRows.
        if (row.text.empty()) return;
        canvas_.setFont(labelFont(row.size));
        canvas_.textOut(r.left + (units_.mm(kPanelWidth) - row.width) / 2, y, row.text);
    }

    print::Rect rectAt(int row, int column) const {
        // Row 0 starts 10 mm down; with Size22 the place in row 1, column 1 has its top 40 mm down
        // and its left 85 mm across.
        const int top = units_.mm(geometry_.rowPitch * row + 10);
        const int left = units_.mm(kPanelColumnPitch * column + kPanelLeft);
        return {left, top, left + units_.mm(kPanelWidth), top + units_.mm(geometry_.height)};
    }

    print::Canvas& canvas_;
    print::PrintUnits units_;
    const PanelGeometry& geometry_;
    LabelPlaces places_;
};

}  // namespace

// The path is measured as cp1250Length counts it; anything shorter than four counts as no picture.
bool namesPicture(const std::string& path) { return cp1250Length(path) >= kShortestPicturePath; }

PanelPictures findPictures(const PanelLabelSheet& sheet, const print::PictureFiles& files) {
    PanelPictures found;
    if (!geometryOf(sheet.size).picture) return found;
    for (int k = 0; k < kPanelCount; ++k) {
        const std::string& path = sheet.pictures[k];
        if (!namesPicture(path)) continue;
        found.sizes[k] = files.sizeOf(path);
        // A named file with no readable size stays empty here and is listed, so the window can
        // report it after printing.
        if (!found.sizes[k]) found.missing.push_back(path);
    }
    return found;
}

print::PictureSize printedPictureMm(const print::PictureSize& pixels, int dpi) {
    const print::PrintUnits units(dpi);
    // Each pixel becomes five printer pixels and then millimetres: with a perMm of 20, a 220-pixel
    // width gives 220 * 5 / 20 = 55 mm, any fraction dropped by the cast.
    return {static_cast<int>(pixels.width * kPrinterPixelsPerPicturePixel / units.perMm),
            static_cast<int>(pixels.height * kPrinterPixelsPerPicturePixel / units.perMm)};
}

void PrintPanelLabels(print::Canvas& canvas, const PanelLabelSheet& sheet, const PanelPictures& pictures) {
    canvas.beginDocument(kPanelLabelJobTitle);
    canvas.setTextColor(print::kBlack);
    const PanelGeometry& geometry = geometryOf(sheet.size);
    PanelSheetPrinter printer(canvas, sheet.size);
    for (int label = 1; label <= kPanelCount; ++label) {
        // vympomst: the rows in use of this label, with or without its picture.
        const std::optional<print::PictureSize>& picture = geometry.picture ? pictures.sizes[label - 1] : std::nullopt;
        const auto& inUse = picture ? geometry.rowsWithPicture : geometry.rowsInUse;
        std::vector<std::string> rows;
        for (int row = 1; row <= kPanelRows; ++row)
            if (inUse[row - 1]) rows.push_back(sheet.row(label, row));
        printer.label(rows, picture, sheet.pictures[label - 1]);
    }
    canvas.endDocument();
}

}  // namespace ostil::labels
