/*
 * Records each drawing call in public vectors, tagged with the current page, and counts calls made
 * while no document is open. beginDocument sets the page to 1 and each newPage raises it, so every
 * recorded item carries its page. Text metrics come from the font size and the dpi alone.
 */
#include "print/recording_canvas.h"

#include <algorithm>

namespace ostil::print {

void RecordingCanvas::beginDocument(const std::string& t) {
    title = t;
    ++documentsBegun;
    open_ = true;
    pages = 1;
}

void RecordingCanvas::newPage() {
    drawn();
    ++pages;
}

void RecordingCanvas::endDocument() {
    drawn();
    ++documentsEnded;
    open_ = false;
}

// open_ is false before beginDocument and after endDocument; newPage and endDocument count as
// drawing too.
void RecordingCanvas::drawn() {
    if (!open_) ++strayDrawings;
}

int RecordingCanvas::textWidth(const std::string& text) {
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    // A font without a size is measured as 9 points.
    const int size = font_.size > 0 ? font_.size : 9;
    // Continuation bytes are skipped, so each UTF-8 character counts once: "ab" at 9 pt and 600
    // dpi is 2*9*600/72/2 = 75 pixels.
    return characters * size * dpi_ / 72 / 2;
}

int RecordingCanvas::textHeight(const std::string&) {
    const int size = font_.size > 0 ? font_.size : 9;
    return size * dpi_ / 72;
}

void RecordingCanvas::textOut(int x, int y, const std::string& text) {
    drawn();
    texts.push_back({pages, x, y, text, font_, color_});
}

void RecordingCanvas::frameRect(const Rect& r, int rgb) {
    drawn();
    rects.push_back({pages, r, rgb, false});
}

void RecordingCanvas::fillRect(const Rect& r, int rgb) {
    drawn();
    rects.push_back({pages, r, rgb, true});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2, int rgb) {
    drawn();
    lines.push_back({pages, {x1, y1, x2, y2}, rgb, false});
}

void RecordingCanvas::drawPicture(const Rect& r, const std::string& path) {
    drawn();
    pictures.push_back({pages, r, path});
}

// Page 0 returns every text.
std::vector<DrawnText> RecordingCanvas::textsOn(int page) const {
    std::vector<DrawnText> out;
    for (const DrawnText& t : texts)
        if (page == 0 || t.page == page) out.push_back(t);
    return out;
}

const DrawnText* RecordingCanvas::find(const std::string& text) const {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
}

int RecordingCanvas::count(const std::string& text) const {
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == text; }));
}

}  // namespace ostil::print
