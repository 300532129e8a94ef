/*
 * Draws the print core's pages onto a QPrinter through one QPainter: beginDocument opens the
 * painter on the printer, newPage and endDocument act only while it is active, and every drawing
 * call returns at once when it is not, so a printer that failed to open gets no drawing. Text is
 * measured and drawn with the font kept by setFont, and colours come as 0xRRGGBB integers.
 */
#include "gui/painter_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPrinter>

namespace ostil::gui {
namespace {

// Splits 0xRRGGBB into its parts: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor colorOf(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

PainterCanvas::PainterCanvas(QPrinter& printer) : printer_(printer) {
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSize(9);
}

// Ends a painting still open here, so that the printer's output is finished.
PainterCanvas::~PainterCanvas() {
    if (painter_.isActive()) painter_.end();
}

int PainterCanvas::pageWidth() const { return printer_.width(); }
int PainterCanvas::pageHeight() const { return printer_.height(); }
int PainterCanvas::dpiX() const { return printer_.logicalDpiX(); }
int PainterCanvas::dpiY() const { return printer_.logicalDpiY(); }

void PainterCanvas::beginDocument(const std::string& title) {
    printer_.setDocName(q(title));
    painter_.begin(&printer_);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

void PainterCanvas::newPage() {
    if (painter_.isActive()) printer_.newPage();
}

void PainterCanvas::endDocument() {
    if (painter_.isActive()) painter_.end();
}

void PainterCanvas::setFont(const form::Font& f) {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    if (f.name == "Arial") {
        // The layouts count on Arial's widths: take it or a font with the same widths.
        font.setFamilies({"Arial", "Liberation Sans", "Arimo", "Helvetica", "Nimbus Sans"});
    } else if (!f.name.empty()) {
        font.setFamily(q(f.name));
    }
    // A size of zero or less falls back to 9 points, as the constructor sets.
    font.setPointSize(f.size > 0 ? f.size : 9);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font_ = font;
}

int PainterCanvas::textWidth(const std::string& text) {
    // Measured for the printer's resolution, not the screen's.
    return QFontMetrics(font_, &printer_).horizontalAdvance(q(text));
}

// The height is the font's line height, the same for any text.
int PainterCanvas::textHeight(const std::string&) { return QFontMetrics(font_, &printer_).height(); }

void PainterCanvas::textOut(int x, int y, const std::string& text) {
    if (!painter_.isActive()) return;
    painter_.setFont(font_);
    painter_.setPen(colorOf(textColor_));
    // y is the text's top, but drawText takes a baseline, so the font's ascent is added.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), q(text));
}

void PainterCanvas::frameRect(const print::Rect& r, int rgb) {
    if (!painter_.isActive()) return;
    painter_.setPen(QPen(colorOf(rgb), 1));
    painter_.setBrush(Qt::NoBrush);
    // Right and bottom are exclusive while QRect's corners are inclusive: a Rect from 10 to 20
    // across covers pixels 10 to 19.
    painter_.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

void PainterCanvas::fillRect(const print::Rect& r, int rgb) {
    if (!painter_.isActive()) return;
    painter_.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), colorOf(rgb));
}

void PainterCanvas::line(int x1, int y1, int x2, int y2, int rgb) {
    if (!painter_.isActive()) return;
    painter_.setPen(QPen(colorOf(rgb), 1));
    painter_.drawLine(x1, y1, x2, y2);
}

}  // namespace ostil::gui

namespace ostil::gui {

void PainterCanvas::drawPicture(const print::Rect& r, const std::string& path) {
    if (!painter_.isActive()) return;
    QImage image;
    // A picture that cannot be loaded is skipped and leaves its place empty.
    if (!image.load(q(path))) return;
    painter_.drawImage(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), image);
}

}  // namespace ostil::gui
