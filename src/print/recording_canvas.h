#pragma once
// A canvas that remembers what was drawn, page by page, for tests and for looking
// at a layout without a printer. Text sizes follow a simple model: a line is as
// high as the font's size, and each character half as wide.
#include "print/canvas.h"

#include <string>
#include <vector>

namespace ostil::print {

struct DrawnText {
    int page = 0;  // from 1
    int x = 0, y = 0;
    std::string text;
    form::Font font;
    int color = kBlack;
};

struct DrawnPicture {
    int page = 0;
    Rect rect;
    std::string path;
};

struct DrawnRect {
    int page = 0;
    Rect rect;
    int color = kBlack;
    bool filled = false;
};

class RecordingCanvas : public Canvas {
public:
    // An A4 page (210 x 297 mm) at 600 dpi, without unprintable margins.
    RecordingCanvas() : RecordingCanvas(4960, 7016, 600) {}
    RecordingCanvas(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }

    void beginDocument(const std::string& title) override;
    void newPage() override;
    void endDocument() override;

    void setFont(const form::Font& font) override { font_ = font; }
    void setTextColor(int rgb) override { color_ = rgb; }
    int textWidth(const std::string& text) override;
    // A line is as high as the font's size.
    int textHeight(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;

    void frameRect(const Rect& r, int rgb) override;
    void fillRect(const Rect& r, int rgb) override;
    void line(int x1, int y1, int x2, int y2, int rgb) override;
    void drawPicture(const Rect& r, const std::string& path) override;

    // What was drawn.
    std::string title;
    int documentsBegun = 0;
    int documentsEnded = 0;
    int pages = 0;
    std::vector<DrawnText> texts;
    std::vector<DrawnRect> rects;
    // Lines, as rectangles from the first point to the second.
    std::vector<DrawnRect> lines;
    std::vector<DrawnPicture> pictures;
    // Drawing outside a begun document (a layout fault).
    int strayDrawings = 0;

    // Texts of one page, or of all pages for page 0, in drawing order.
    std::vector<DrawnText> textsOn(int page) const;
    // The first text equal to `text`; nullptr when none.
    const DrawnText* find(const std::string& text) const;
    int count(const std::string& text) const;

private:
    void drawn();
    int width_, height_, dpi_;
    form::Font font_;
    int color_ = kBlack;
    bool open_ = false;
};

}  // namespace ostil::print
