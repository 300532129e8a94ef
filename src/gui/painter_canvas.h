#pragma once
// The printout canvas on a Qt printer: a real printer, or a PDF file.
#include "print/canvas.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace ostil::gui {

class PainterCanvas : public print::Canvas {
public:
    // The printer must stay alive until the document has ended.
    explicit PainterCanvas(QPrinter& printer);
    ~PainterCanvas() override;

    int pageWidth() const override;
    int pageHeight() const override;
    int dpiX() const override;
    int dpiY() const override;

    void beginDocument(const std::string& title) override;
    void newPage() override;
    void endDocument() override;

    void setFont(const form::Font& font) override;
    void setTextColor(int rgb) override { textColor_ = rgb; }
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;

    void frameRect(const print::Rect& r, int rgb) override;
    void fillRect(const print::Rect& r, int rgb) override;
    void line(int x1, int y1, int x2, int y2, int rgb) override;
    void drawPicture(const print::Rect& r, const std::string& path) override;

    // False when the printer could not be opened (the document draws nothing then).
    bool active() const { return painter_.isActive(); }

private:
    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    int textColor_ = print::kBlack;
};

}  // namespace ostil::gui
