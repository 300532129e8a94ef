// The label printouts on the recording canvas: a character is half as wide as the
// font is high, a line as high as the font (600 dpi: 23.62 pixels per mm).
#include "labels/button_label_sheet.h"
#include "labels/panel_label_sheet.h"
#include "labels/text_fitting.h"
#include "print/print_units.h"
#include "print/recording_canvas.h"

#include <gtest/gtest.h>

namespace ostil::labels {
namespace {

// 600 dpi matches the printer resolution in the canvas comment. `mm` turns millimetres into whole
// pixels, so every expected position is built in pixels, as the code under test produces them.
constexpr int kDpi = 600;
const print::PrintUnits mm(kDpi);

// Builds a canvas 210 mm wide with a chosen height, so the page-break limit can be moved. Other
// tests use the default canvas.
print::RecordingCanvas pageOfHeight(double heightMm) { return print::RecordingCanvas(mm.mm(210), mm.mm(heightMm), kDpi); }

// Field numbers are 1-based as in the label names, so {13, "Right"} fills texts[12].
ButtonLabelSheet buttonSheet(std::initializer_list<std::pair<int, std::string>> texts) {
    ButtonLabelSheet s;
    for (const auto& [field, text] : texts) s.texts[field - 1] = text;
    return s;
}

// Each text names its own field ("N1" … "N24"), so the printing order can be read off the recorded
// texts.
ButtonLabelSheet fullButtonSheet() {
    ButtonLabelSheet s;
    for (int n = 1; n <= kButtonLabelTexts; ++n) s.texts[n - 1] = "N" + std::to_string(n);
    return s;
}

// Takes top before left but returns {left, top, right, bottom}. Each edge is converted on its own,
// so right is mm(left) + mm(width), not mm(left + width).
print::Rect labelRect(double top, double left, double width, double height) {
    return {mm.mm(left), mm.mm(top), mm.mm(left) + mm.mm(width), mm.mm(top) + mm.mm(height)};
}

// Each case gives the first two labels of row 0 and the first label of row 1; from these follow
// the column offset and the row pitch. Kind2, for example, puts columns at 10 and 80 mm and rows
// at 10 and 30 mm.
TEST(ButtonLabelSheet, EachLayoutPlacesItsLabelsByTheGeometryTable) {
    struct Case {
        ButtonLayout layout;
        print::Rect row0col0, row0col1, row1col0;
    };
    const Case cases[] = {
        {ButtonLayout::TwoButtons, labelRect(10, 10, 55, 15), labelRect(10, 80, 55, 15), labelRect(30, 10, 55, 15)},
        {ButtonLayout::Kind2, labelRect(10, 10, 52, 14), labelRect(10, 80, 52, 14), labelRect(30, 10, 52, 14)},
        {ButtonLayout::Kind3, labelRect(10, 10, 45, 16), labelRect(10, 79, 45, 16), labelRect(25, 10, 45, 16)},
        {ButtonLayout::Other, labelRect(10, 10, 56, 12.5), labelRect(10, 79, 56, 12.5), labelRect(25, 10, 56, 12.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        print::RecordingCanvas canvas;
        PrintButtonLabels(canvas, fullButtonSheet(), c.layout);
        // All 24 texts are filled, so every label is drawn and none is skipped.
        ASSERT_EQ(canvas.rects.size(), 24u);
        EXPECT_EQ(canvas.rects[0].rect, c.row0col0);
        EXPECT_EQ(canvas.rects[1].rect, c.row0col1);
        EXPECT_EQ(canvas.rects[2].rect, c.row1col0);
        EXPECT_EQ(canvas.rects[0].color, print::kBlue);
        EXPECT_FALSE(canvas.rects[0].filled);
        // Left and right column alternate: Edit1, Edit13, Edit2, Edit14 ...
        ASSERT_EQ(canvas.texts.size(), 24u);
        EXPECT_EQ(canvas.texts[0].text, "N1");
        EXPECT_EQ(canvas.texts[1].text, "N13");
        EXPECT_EQ(canvas.texts[23].text, "N24");
        EXPECT_EQ(canvas.title, kButtonLabelJobTitle);
        // A full sheet is one print job, ended once.
        EXPECT_EQ(canvas.documentsEnded, 1);
        EXPECT_EQ(canvas.strayDrawings, 0);
    }
}

TEST(ButtonLabelSheet, ALabelEndingMoreThan15MmAboveThePageEndStartsANewPage) {
    // Layout "2": row 11 ends at 244 mm. The limit is the page height less 15 mm.
    struct Case {
        double pageMm;
        int pages;
        int firstRowOnPage2;
    };
    // Kind2 rows start at 10 + 20 × row mm and are 14 mm high, so row 11 spans 230–244 mm. At 259
    // mm the limit is 244, which the row does not exceed, so one page. At 258 the limit is 243, so
    // row 11 (text N12) opens page 2. At 238 the limit is 223, and row 10 (210–224) already
    // breaks.
    const Case cases[] = {{280, 1, -1}, {259, 1, -1}, {258, 2, 11}, {250, 2, 11}, {238, 2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageMm);
        print::RecordingCanvas canvas = pageOfHeight(c.pageMm);
        PrintButtonLabels(canvas, fullButtonSheet(), ButtonLayout::Kind2);
        EXPECT_EQ(canvas.pages, c.pages);
        if (c.firstRowOnPage2 < 0) continue;
        const auto page2 = canvas.textsOn(2);
        ASSERT_FALSE(page2.empty());
        EXPECT_EQ(page2.front().text, "N" + std::to_string(c.firstRowOnPage2 + 1));
        // Row and column start again at 0 on the new page.
        EXPECT_EQ(canvas.rects[2 * c.firstRowOnPage2].rect, labelRect(10, 10, 52, 14));
    }
}

TEST(ButtonLabelSheet, EmptyTextsTakeNoPlace) {
    print::RecordingCanvas canvas;
    PrintButtonLabels(canvas, buttonSheet({{13, "Right"}, {2, "Second"}}), ButtonLayout::Kind2);
    ASSERT_EQ(canvas.rects.size(), 2u);
    // Edit13 takes row 0, column 0; Edit2 the place beside it.
    EXPECT_EQ(canvas.rects[0].rect, labelRect(10, 10, 52, 14));
    EXPECT_EQ(canvas.rects[1].rect, labelRect(10, 80, 52, 14));
    EXPECT_EQ(canvas.texts[0].text, "Right");

    print::RecordingCanvas nothing;
    // An empty sheet draws nothing, yet the job still has its one page.
    PrintButtonLabels(nothing, {}, ButtonLayout::Kind3);
    EXPECT_TRUE(nothing.rects.empty());
    EXPECT_EQ(nothing.pages, 1);
}

TEST(ButtonLabelSheet, TextsShrinkToTheLabelAndAreCutAtTheSmallestSize) {
    print::RecordingCanvas canvas;
    const std::string long25(25, 'W');
    const std::string tooLong(60, 'W');
    // Kind3 labels are 45 × 16 mm. "Short" fits at the starting size, 25 W's need a smaller font,
    // and 60 W's do not fit even at the smallest size, so they are cut.
    PrintButtonLabels(canvas, buttonSheet({{1, "Short"}, {13, long25}, {2, tooLong}}), ButtonLayout::Kind3);
    ASSERT_EQ(canvas.texts.size(), 3u);
    // Label width in pixels, used below to check that no drawn text is wider than its label.
    const int width = mm.mm(45);
    EXPECT_EQ(canvas.texts[0].font.size, 16);
    EXPECT_LT(canvas.texts[1].font.size, canvas.texts[0].font.size);
    EXPECT_TRUE(canvas.texts[0].font.bold);
    EXPECT_EQ(canvas.texts[1].text, long25);
    // At 6 pt a character is 25 pixels wide: 41 of them and the ellipsis fill 45 mm.
    EXPECT_EQ(canvas.texts[2].font.size, kSmallestFontSize);
    EXPECT_EQ(canvas.texts[2].text, std::string(41, 'W') + kEllipsis);
    for (const print::DrawnText& t : canvas.texts) {
        canvas.setFont(t.font);
        // Each text is measured with the font it was drawn in, so the check holds whatever size
        // fitting chose.
        EXPECT_LE(canvas.textWidth(t.text), width) << t.text;
    }
    // Centred in the label, horizontally and vertically.
    canvas.setFont(canvas.texts[0].font);
    const print::Rect r = canvas.rects[0].rect;
    // Centring uses integer halves of the spare width and height, so an odd remainder puts the
    // text one pixel left of or above the true centre.
    EXPECT_EQ(canvas.texts[0].x, r.left + (width - canvas.textWidth("Short")) / 2);
    EXPECT_EQ(canvas.texts[0].y, r.top + (mm.mm(16) - canvas.textHeight("Short")) / 2);
}

TEST(ButtonLabelSheet, TheBigLabelKeepsEachRowInItsSlot) {
    print::RecordingCanvas canvas;
    // The big label uses only the leading fields; field 13 is in the sheet but is not printed.
    PrintButtonLabels(canvas, buttonSheet({{3, "Third"}, {13, "ignored"}}), ButtonLayout::BigLabel);
    ASSERT_EQ(canvas.rects.size(), 1u);
    EXPECT_EQ(canvas.rects[0].rect, labelRect(10, 10, 55, 35));
    ASSERT_EQ(canvas.texts.size(), 1u);
    const print::DrawnText& t = canvas.texts[0];
    EXPECT_EQ(t.font.size, 20);
    // Three gaps and no heights above it: the third slot of four.
    const int h = 20 * kDpi / 72;
    // The 30 mm text area is split into four equal gaps around the single 166-pixel row.
    const double gap = (mm.mm(30) - h) / 4.0;
    EXPECT_EQ(t.y, mm.mm(10) + static_cast<int>(mm.mm(3) + 3 * gap));
    canvas.setFont(t.font);
    // The text is centred in 52 mm from the left edge, although the drawn rectangle is 55 mm wide.
    EXPECT_EQ(t.x, mm.mm(10) + (mm.mm(52) - canvas.textWidth("Third")) / 2);

    print::RecordingCanvas full;
    // Four filled rows force fitting: each must fit 45 mm wide, and together they must stay within
    // 29 mm and print top to bottom.
    PrintButtonLabels(full, buttonSheet({{1, "Jan Novak"}, {2, "Eva Novakova"}, {3, "Petr"}, {4, "Byt 4"}}),
                      ButtonLayout::BigLabel);
    ASSERT_EQ(full.texts.size(), 4u);
    int heights = 0;
    for (const print::DrawnText& row : full.texts) {
        full.setFont(row.font);
        EXPECT_LE(full.textWidth(row.text), mm.mm(45));
        heights += full.textHeight(row.text);
    }
    // Four rows together fit in 29 mm.
    EXPECT_LE(heights, mm.mm(29));
    EXPECT_LT(full.texts[0].y, full.texts[1].y);
}

// ---- Four-panel labels -----------------------------------------------------------

PanelLabelSheet panelSheet(PanelSize size) {
    // A sheet of the given size with every row and picture empty.
    PanelLabelSheet s;
    s.size = size;
    return s;
}

void setRow(PanelLabelSheet& s, int label, int row, const std::string& text) {
    // Rows are one flat array with kPanelRows entries per label; both numbers are 1-based, so
    // label 2, row 1 is index kPanelRows.
    s.rows[(label - 1) * kPanelRows + row - 1] = text;
}

// Knows one picture of 220 × 80 pixels; any other path reports no size, as a missing file would.
struct FakePictures : print::PictureFiles {
    std::optional<print::PictureSize> sizeOf(const std::string& path) const override {
        if (path == "/pictures/logo.bmp") return print::PictureSize{220, 80};
        return std::nullopt;
    }
};

// Resolves the sheet's picture paths through the fake, giving the sizes and missing names that the
// printer takes.
PanelPictures picturesOf(const PanelLabelSheet& s) { return findPictures(s, FakePictures()); }

TEST(PanelLabelSheet, EachSizePrintsItsRowsInUseAndItsGeometry) {
    struct Case {
        PanelSize size;
        int rows;
        double pitch, height;
    };
    // Rows in use, vertical pitch and label height in mm for each size; every label is 62 mm wide,
    // in columns at 10 and 85 mm.
    const Case cases[] = {{PanelSize::Size22, 2, 30, 22},
                          {PanelSize::Size28, 3, 35, 28},
                          {PanelSize::Size41, 5, 50, 41},
                          {PanelSize::Size56, 6, 70, 56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        PanelLabelSheet s = panelSheet(c.size);
        for (int label = 1; label <= kPanelCount; ++label)
            for (int row = 1; row <= kPanelRows; ++row) setRow(s, label, row, "r" + std::to_string(row));
        print::RecordingCanvas canvas;
        PrintPanelLabels(canvas, s, picturesOf(s));
        ASSERT_EQ(canvas.rects.size(), 4u);
        // rects[1] is label 2 in the right column and rects[2] is label 3 on the second line, one
        // pitch lower.
        EXPECT_EQ(canvas.rects[1].rect, labelRect(10, 85, 62, c.height));
        EXPECT_EQ(canvas.rects[2].rect, labelRect(10 + c.pitch, 10, 62, c.height));
        // All rows are filled, yet each of the four labels prints only the rows its size uses.
        EXPECT_EQ(canvas.texts.size(), static_cast<size_t>(4 * c.rows));
        EXPECT_EQ(canvas.count("r" + std::to_string(c.rows)), 4);
        EXPECT_EQ(canvas.count("r" + std::to_string(c.rows + 1)), 0);
        EXPECT_EQ(canvas.title, kPanelLabelJobTitle);
    }
}

TEST(PanelLabelSheet, RowsArePlacedInTheTextArea) {
    // 22 x 62 with only row 2 of label 1: alone, centred in the 19 mm text area.
    {
        PanelLabelSheet s = panelSheet(PanelSize::Size22);
        setRow(s, 1, 2, "Only");
        print::RecordingCanvas canvas;
        PrintPanelLabels(canvas, s, picturesOf(s));
        ASSERT_EQ(canvas.texts.size(), 1u);
        const int h = 20 * kDpi / 72;
        // The text area starts 3 mm below the label top; a single 166-pixel row takes half of the
        // spare 19 mm above it.
        EXPECT_EQ(canvas.texts[0].y, mm.mm(10) + mm.mm(3) + static_cast<int>((mm.mm(19) - h) / 2.0));
    }
    // 41 x 62 with rows 1 and 5, no picture: rows 2-4 keep their empty slots.
    {
        PanelLabelSheet s = panelSheet(PanelSize::Size41);
        setRow(s, 1, 1, "First");
        setRow(s, 1, 5, "Fifth");
        print::RecordingCanvas canvas;
        PrintPanelLabels(canvas, s, picturesOf(s));
        ASSERT_EQ(canvas.texts.size(), 2u);
        const int h = canvas.texts[0].font.size * kDpi / 72;
        ASSERT_EQ(canvas.texts[1].font.size, canvas.texts[0].font.size);
        // Five rows in use give six gaps. The empty rows 2–4 add no height but keep their gaps, so
        // row 5 sits five gaps and one row height below the area top.
        const double gap = (mm.mm(38) - 2 * h) / 6.0;
        const int textTop = mm.mm(10) + mm.mm(3);
        EXPECT_EQ(canvas.texts[0].y, textTop + static_cast<int>(gap));
        EXPECT_EQ(canvas.texts[1].y, textTop + static_cast<int>(5 * gap) + h);
    }
}

TEST(PanelLabelSheet, APictureTakesRowsOneToFourAndPrintsByTheResolution) {
    // 220 x 80 pixels, five printer pixels each, at 600 dpi: 46 x 16 mm.
    EXPECT_EQ(printedPictureMm({220, 80}, 600), (print::PictureSize{46, 16}));
    EXPECT_EQ(printedPictureMm({220, 80}, 1200), (print::PictureSize{23, 8}));

    PanelLabelSheet s = panelSheet(PanelSize::Size56);
    setRow(s, 1, 1, "hidden by the picture");
    setRow(s, 1, 5, "Fifth");
    setRow(s, 1, 6, "Sixth");
    s.pictures[0] = "/pictures/logo.bmp";
    // Label 3 has a picture and no text: printed with the picture alone.
    s.pictures[2] = "/pictures/logo.bmp";
    print::RecordingCanvas canvas;
    PrintPanelLabels(canvas, s, picturesOf(s));
    ASSERT_EQ(canvas.pictures.size(), 2u);
    const print::Rect picture = canvas.pictures[0].rect;
    EXPECT_EQ(picture.right - picture.left, mm.mm(46));
    EXPECT_EQ(picture.bottom - picture.top, mm.mm(16));
    // The picture top is 4 mm below the label top, and the picture is centred across the 62 mm
    // width.
    EXPECT_EQ(picture.top, mm.mm(10) + mm.mm(4));
    EXPECT_EQ(picture.left, mm.mm(10) + (mm.mm(62) - mm.mm(46)) / 2);
    EXPECT_EQ(canvas.pictures[0].path, "/pictures/logo.bmp");
    // The second picture is label 3 at row 0, column 1: label 2 had nothing to print.
    EXPECT_EQ(canvas.pictures[1].rect.left, mm.mm(85) + (mm.mm(62) - mm.mm(46)) / 2);
    EXPECT_EQ(canvas.count("hidden by the picture"), 0);

    ASSERT_EQ(canvas.texts.size(), 2u);
    const int p = mm.mm(16);
    const int h5 = canvas.texts[0].font.size * kDpi / 72;
    const int h6 = canvas.texts[1].font.size * kDpi / 72;
    // Size56 has a 52 mm text area. The picture stands in for rows 1–4 as one block of height p,
    // followed by rows 5 and 6; the spare height is split into four gaps g.
    const double g = (mm.mm(52) - p - h5 - h6) / 4.0;
    const int pictureTop = mm.mm(10) + mm.mm(4);
    EXPECT_EQ(canvas.texts[0].y, pictureTop + static_cast<int>(2 * g) + p);
    EXPECT_EQ(canvas.texts[1].y, pictureTop + static_cast<int>(3 * g) + p + h5);

    // 41 x 62: row 5 alone below the picture.
    s.size = PanelSize::Size41;
    print::RecordingCanvas small;
    PrintPanelLabels(small, s, picturesOf(s));
    ASSERT_EQ(small.count("Fifth"), 1);
    EXPECT_EQ(small.count("Sixth"), 0);
    const int h = small.texts[0].font.size * kDpi / 72;
    // Size41 uses only rows 1–5, so row 6 is dropped and row 5 is placed from the 38 mm area less
    // the picture and one row.
    EXPECT_EQ(small.texts[0].y, pictureTop + static_cast<int>(2.0 * (mm.mm(38) - p - h) / 3) + p);
}

TEST(PanelLabelSheet, AMissingPicturePrintsTheLabelWithoutItAndIsReported) {
    PanelLabelSheet s = panelSheet(PanelSize::Size41);
    setRow(s, 2, 1, "Text");
    s.pictures[1] = "/gone/picture.bmp";
    s.pictures[3] = "abc";  // shorter than 4 characters: no picture named
    const PanelPictures found = picturesOf(s);
    // Only the named path that has no size is reported; the three-character "abc" counts as no
    // picture at all.
    EXPECT_EQ(found.missing, (std::vector<std::string>{"/gone/picture.bmp"}));
    print::RecordingCanvas canvas;
    PrintPanelLabels(canvas, s, found);
    EXPECT_TRUE(canvas.pictures.empty());
    EXPECT_EQ(canvas.count("Text"), 1);
    // Sizes without pictures look for none.
    s.size = PanelSize::Size28;
    // Size28 has no picture place, so even the missing file is not looked for.
    EXPECT_TRUE(picturesOf(s).missing.empty());
}

TEST(TextFitting, RowsTooHighTogetherShrinkAllAndNeverBelowTheFloor) {
    print::RecordingCanvas canvas;
    // Six short rows at 30 pt are 250 pixels each; the limit allows 600 in all.
    const std::vector<std::string> rows(6, "ab");
    // The three values are the start size in points, the width and the total height in pixels.
    const std::vector<FittedRow> fitted = fitRows(canvas, rows, {30, 10000, 600});
    int total = 0;
    for (const FittedRow& r : fitted) {
        total += r.height;
        EXPECT_EQ(r.size, fitted[0].size);
    }
    // 600 pixels for six rows leaves 100 each, which at 600 dpi is 12 pt (12 × 600 / 72), so the
    // shared size can be no larger.
    EXPECT_LE(total, 600);
    // A limit nothing can meet stops at the smallest size.
    const std::vector<FittedRow> floor = fitRows(canvas, rows, {30, 10000, 10});
    // A total height of 10 pixels cannot be met, so fitting stops at kSmallestFontSize rather than
    // shrinking further.
    for (const FittedRow& r : floor) EXPECT_EQ(r.size, kSmallestFontSize);
    // A width not even the ellipsis fits leaves the row empty rather than looping.
    EXPECT_EQ(fitRows(canvas, {"Wide"}, {16, 5, 0}).front().text, "");
}

}  // namespace
}  // namespace ostil::labels
