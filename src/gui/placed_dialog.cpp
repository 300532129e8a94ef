#include "gui/placed_dialog.h"

#include <QApplication>
#include <QLabel>

#include <map>
#include <utility>

namespace ostil::gui {

void applyWindowColor(QWidget* window, int rgb) {
    QPalette p = window->palette();
    if (rgb < 0) p.setColor(QPalette::Window, QApplication::palette(window).color(QPalette::Window));
    else {
        const QColor colour = QColor::fromRgb(static_cast<QRgb>(rgb));
        p.setColor(QPalette::Window, colour);
        // Greyed texts stay readable on a coloured window: a darker shade of it, not
        // the style's light grey, which on some scheme colours vanishes.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, colour.darker(170));
    }
    window->setPalette(p);
    window->setAutoFillBackground(rgb >= 0);
}

PlacedDialog::PlacedDialog(form::Form& form, const about::WindowLayout& layout, QWidget* parent)
    : QDialog(parent), layout_(layout), binder_(form, this) {
    setObjectName(QString::fromStdString(layout.formName));
    setWindowTitle(QString::fromStdString(form.caption()));
    // A window of fixed size: no maximise box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (layout.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    if (layout.alwaysOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (layout.borderless) flags = Qt::Dialog | Qt::FramelessWindowHint | (flags & Qt::WindowStaysOnTopHint);
    setWindowFlags(flags);
    QFont f = font();
    f.setPointSize(layout.fontSize);
    setFont(f);
    setFixedSize(layout.clientWidth, layout.clientHeight);

    binder_.setFreePlacement("");
    for (const about::PlacedControl& c : layout.controls) {
        binder_.setFreePlacement(c.name);
        if (c.scrolls) binder_.setScrollingMemo(c.name);
    }
    binder_.buildChildren("", this);
    for (const about::PlacedControl& c : layout.controls)
        if (QWidget* w = binder_.widget(c.name)) applyLook(c, w);
    place();
    applyWindowColor(this, form.color());
    form.onColorChanged = [this](int rgb) { applyWindowColor(this, rgb); };
}

PlacedDialog::~PlacedDialog() { binder_.form().onColorChanged = nullptr; }

void PlacedDialog::applyLook(const about::PlacedControl& c, QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setAlignment((c.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setWordWrap(c.wordWrap);
        if (c.kind == form::Kind::Memo) label->setMargin(3);
    }
    if (c.kind == form::Kind::Image) static_cast<QLabel*>(w)->setAlignment(Qt::AlignCenter);
    if (c.background >= 0) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(c.background)));
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    if (auto* frame = qobject_cast<QFrame*>(w); frame && c.bevel != about::Bevel::None) {
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(c.bevel == about::Bevel::Raised ? QFrame::Raised : QFrame::Sunken);
        frame->setLineWidth(c.bevelWidth);
    }
    if (c.linkCursor) w->setCursor(Qt::PointingHandCursor);
    if (c.busyCursor) w->setCursor(Qt::WaitCursor);
}

void PlacedDialog::place() {
    // Where the left-aligned label last placed on a line of a container starts and ends.
    std::map<std::pair<std::string, int>, std::pair<int, int>> lineEnds;
    constexpr int kGap = 4;
    for (const about::PlacedControl& c : layout_.controls) {
        QWidget* w = binder_.widget(c.name);
        if (!w) continue;
        QSize size(c.width, c.height);
        int left = c.left;
        auto* label = qobject_cast<QLabel*>(w);
        if (label && c.kind == form::Kind::Label) {
            // A label is at least as large as its text, as a self-sizing label is.
            if (c.wordWrap) size.setHeight(std::max(size.height(), label->heightForWidth(size.width())));
            else {
                const int width = size.width();
                size = size.expandedTo(label->sizeHint());
                // A centred text stays centred on its place.
                if (c.centred) left -= (size.width() - width) / 2;
            }
            // A text grown in another language or font does not run into the next one on its line.
            const auto line = std::make_pair(c.parent, c.top);
            if (auto before = lineEnds.find(line); before != lineEnds.end() && !c.centred && c.left > before->second.first)
                left = std::max(left, before->second.second + kGap);
            if (!c.centred && !c.wordWrap) lineEnds[line] = {c.left, left + size.width()};
        } else if (size.isEmpty()) {
            size = w->sizeHint();
        }
        w->setGeometry(left, c.top, size.width(), size.height());
    }
}

void PlacedDialog::showEvent(QShowEvent* event) {
    // The caption follows the language applied since the window was made.
    setWindowTitle(QString::fromStdString(binder_.form().caption()));
    place();
    QDialog::showEvent(event);
}

}  // namespace ostil::gui
