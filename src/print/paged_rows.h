#pragma once
// Pages of rows, as both programs print their settings: a caption at the label
// column and a value at the value column, line by line under section titles, with
// a page header (date, title, page number) and a blue frame on every page, and a
// page break where the next line would reach the bottom margin.
//
// A page is begun when something is printed on it, so a printout never ends with a
// page holding nothing but its header.
#include "form/controls.h"
#include "print/canvas.h"
#include "print/settings_print_geometry.h"

#include <string>
#include <vector>

namespace ostil::print {

// The column widths and the caption limit were laid out for Arial's widths.
form::Font printoutFont(int size, bool bold = false, bool italic = false, bool underline = false);

inline const form::Font kDateFont = printoutFont(9);
inline const form::Font kPageTitleFont = printoutFont(12, true);
inline const form::Font kPageNumberFont = printoutFont(10, true);
inline const form::Font kSectionFont = printoutFont(10, true, true, true);
inline const form::Font kRowFont = printoutFont(9);

struct PageTitle {
    // What is printed, centred on the value column.
    std::string text;
    // The text whose width centres it, when that is not `text` itself.
    std::string centredAs;
};

struct PageHeader {
    // Today in the short date format.
    std::string date;
    PageTitle firstPage;
    PageTitle laterPages;
};

class PagedRows {
public:
    PagedRows(Canvas& canvas, PageHeader header);
    PagedRows(const PagedRows&) = delete;
    PagedRows& operator=(const PagedRows&) = delete;

    const SettingsPrintGeometry& geometry() const { return g_; }
    Canvas& canvas() { return c_; }
    int y() const { return y_; }

    // Begins the print job named `jobTitle` and page 1 with its header; then
    // `linesBelowFirstHeader` line advances, the header gap and one more advance.
    void begin(const std::string& jobTitle, int linesBelowFirstHeader);
    // Frames the last page and ends the job.
    void finish();

    // Moves to the next line; at the bottom the page gets its frame and the next
    // page is due.
    void advance();
    void moveDown(int pixels) { y_ += pixels; }
    // Begins the page that is due, for a line that may print nothing.
    void beginPageIfDue();

    // A text in a font; an empty text prints nothing (and begins no page).
    void out(int x, int y, const form::Font& font, const std::string& text);
    // A section title at the title column, then the next line.
    void section(const std::string& title);
    // A caption at the label column and a value at the value column, then the next
    // line. A value too wide for the frame goes on over the next lines rather than
    // off the paper.
    void row(const std::string& caption, const std::string& value, const form::Font& captionFont = kRowFont);

private:
    void advance(bool finishing);
    void header();
    std::vector<std::string> wrap(const std::string& text, int width);
    size_t fittingPrefix(const std::string& text, size_t begin, size_t end, int width);

    Canvas& c_;
    PageHeader header_;
    SettingsPrintGeometry g_;
    int y_ = 0;
    int headerY_ = 0;
    int pageNumber_ = 1;
    int pagesBegun_ = 0;
    bool pageOpen_ = false;
};

// A printer that reports no size or resolution gets nothing rather than a division by zero.
bool canPrintOn(const Canvas& canvas);

// A menu caption as printed: "&" marks the accelerator and is left out, "&&"
// stands for "&".
std::string withoutAcceleratorMarker(const std::string& caption);

// The first `limit` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, int limit);

}  // namespace ostil::print
