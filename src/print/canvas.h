#pragma once
// What a printout draws on: a printer page, a PDF file or a recording for tests.
//
// Coordinates are device pixels of the printable area, (0, 0) at its top left.
// The layouts compute every position from the resolution, so the same layout
// fills an A4 page at 300 or 1200 dpi alike.
#include "form/controls.h"

#include <string>

namespace ostil::print {

// Colours as 0xRRGGBB.
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0x0000FF;
constexpr int kWhite = 0xFFFFFF;

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Printable area in pixels and the resolution in pixels per inch.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    // A print job: begin starts its first page; title names the job in the spooler.
    virtual void beginDocument(const std::string& title) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;

    // Texts are UTF-8, drawn in the current font and text colour on a transparent
    // background; y is the top of the text, not its baseline.
    virtual void setFont(const form::Font& font) = 0;
    virtual void setTextColor(int rgb) = 0;
    virtual int textWidth(const std::string& text) = 0;
    // Height of a line of text in the current font.
    virtual int textHeight(const std::string& text) = 0;
    virtual void textOut(int x, int y, const std::string& text) = 0;

    // Outline of a rectangle, one pixel wide, and a filled rectangle.
    virtual void frameRect(const Rect& r, int rgb) = 0;
    virtual void fillRect(const Rect& r, int rgb) = 0;
    virtual void line(int x1, int y1, int x2, int y2, int rgb) = 0;
    // A picture file stretched into a rectangle; a file that cannot be read draws nothing.
    virtual void drawPicture(const Rect& r, const std::string& path) = 0;
};

}  // namespace ostil::print
