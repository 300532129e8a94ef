#include "print/paged_rows.h"

namespace ostil::print {

form::Font printoutFont(int size, bool bold, bool italic, bool underline) {
    form::Font f;
    f.name = "Arial";
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

PagedRows::PagedRows(Canvas& canvas, PageHeader header)
    : c_(canvas), header_(std::move(header)), g_(canvas.pageWidth(), canvas.pageHeight(), canvas.dpiX()) {}

void PagedRows::begin(const std::string& jobTitle, int linesBelowFirstHeader) {
    c_.beginDocument(jobTitle);
    c_.setTextColor(kBlack);
    pageNumber_ = 1;
    y_ = g_.units.mm(10);
    advance();
    headerY_ = y_;
    beginPageIfDue();
    for (int i = 0; i < linesBelowFirstHeader; ++i) advance();
    y_ += g_.headerGap;
    advance();
}

void PagedRows::finish() {
    // The last advance only closes the page: it draws the frame and begins no new page.
    y_ = 1000000;
    advance(true);
    c_.endDocument();
}

void PagedRows::advance() { advance(false); }

void PagedRows::advance(bool finishing) {
    y_ += g_.lineHeight;
    if (y_ < g_.bottomLimit) return;
    if (pageOpen_) {
        c_.frameRect(g_.frame, kBlue);
        pageOpen_ = false;
    }
    if (finishing) return;
    ++pageNumber_;
    headerY_ = g_.firstLineOfPage;
    y_ = headerY_ + g_.headerGap + g_.lineHeight;
}

void PagedRows::beginPageIfDue() {
    if (pageOpen_) return;
    if (pagesBegun_ > 0) c_.newPage();
    ++pagesBegun_;
    pageOpen_ = true;
    header();
}

// Date, page title centred on the value column, page number ending 15 mm before the right edge.
void PagedRows::header() {
    out(g_.titleColumn, headerY_, kDateFont, header_.date);
    const PageTitle& title = pageNumber_ == 1 ? header_.firstPage : header_.laterPages;
    c_.setFont(kPageTitleFont);
    const int width = c_.textWidth(title.centredAs.empty() ? title.text : title.centredAs);
    out(g_.valueColumn - width / 2, headerY_, kPageTitleFont, title.text);
    const std::string number = "   Pg.- " + std::to_string(pageNumber_) + " -";
    c_.setFont(kPageNumberFont);
    out(g_.width - g_.units.mm(15) - c_.textWidth(number), headerY_, kPageNumberFont, number);
}

void PagedRows::out(int x, int y, const form::Font& font, const std::string& text) {
    if (text.empty()) return;
    beginPageIfDue();
    c_.setFont(font);
    c_.textOut(x, y, text);
}

void PagedRows::section(const std::string& title) {
    out(g_.titleColumn, y_, kSectionFont, title);
    advance();
}

void PagedRows::row(const std::string& caption, const std::string& value, const form::Font& captionFont) {
    beginPageIfDue();
    out(g_.labelColumn, y_, captionFont, caption);
    c_.setFont(kRowFont);
    const std::vector<std::string> lines = wrap(value, g_.frame.right - g_.units.mm(2) - g_.valueColumn);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) advance();
        out(g_.valueColumn, y_, kRowFont, lines[i]);
    }
    advance();
}

// Splits a text at blanks into lines no wider than `width` in the current font; a
// word wider than that is split between characters.
std::vector<std::string> PagedRows::wrap(const std::string& text, int width) {
    if (width <= 0 || c_.textWidth(text) <= width) return {text};
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        // The next word with the blanks in front of it.
        const size_t wordStart = text.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) break;
        size_t end = text.find(' ', wordStart);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        if (c_.textWidth(line + word) <= width) {
            line += word;
            i = end;
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            while (i < text.size() && text[i] == ' ') ++i;  // no line starts with the blank that broke it
        } else {
            const size_t cut = fittingPrefix(text, i, end, width);
            lines.push_back(text.substr(i, cut - i));
            i = cut;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The end of the longest run of whole characters from `begin` (before `end`) that
// fits the width; at least one character.
size_t PagedRows::fittingPrefix(const std::string& text, size_t begin, size_t end, int width) {
    auto nextCharacter = [&](size_t at) {
        do ++at;
        while (at < end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        return at;
    };
    size_t fits = nextCharacter(begin);
    while (fits < end) {
        const size_t next = nextCharacter(fits);
        if (c_.textWidth(text.substr(begin, next - begin)) > width) break;
        fits = next;
    }
    return fits;
}

bool canPrintOn(const Canvas& canvas) { return canvas.dpiX() > 0 && canvas.pageWidth() > 0 && canvas.pageHeight() > 0; }

std::string firstCharacters(const std::string& text, int limit) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (n++ == limit) return text.substr(0, i);
    }
    return text;
}

std::string withoutAcceleratorMarker(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        out += caption[i];
    }
    return out;
}

}  // namespace ostil::print
