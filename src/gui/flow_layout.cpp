/*
 * A QLayout that places items left to right and starts a new line when the next item would pass
 * the right edge. arrange does both the measuring (heightForWidth) and the placing (setGeometry),
 * so the height reported always matches what gets placed. Empty items, such as hidden widgets, are
 * skipped everywhere.
 */
#include "gui/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace ostil::gui {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// takeAt removes each item from the list, so the loop ends once it is empty. Only the layout items
// are deleted here.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    // An index out of range gives null, which is what stops the destructor's loop.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::sizeHint() const {
    int width = 0, height = 0, shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // Spacing goes between shown items only: widths 50, 60 and 40 with spacing 6 give 162.
        width += s.width() + (shown++ > 0 ? spacing() : 0);
        height = std::max(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const {
    // Width and height are each the largest among the items, not necessarily taken from the same
    // item.
    QSize size;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // The base class stores the rect before the items are placed in it.
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem* item;
        QRect geometry;
    };
    QList<Placed> line;
    int x = area.x(), y = area.y(), lineHeight = 0;
    // A line is placed once its height is known: groups at its top, other controls
    // (a check box beside a button) centred on it.
    auto endLine = [&] {
        if (place)
            for (Placed& p : line) {
                if (p.item->alignment() & Qt::AlignVCenter) p.geometry.moveTop(y + (lineHeight - p.geometry.height()) / 2);
                p.item->setGeometry(p.geometry);
            }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // An item keeps its preferred width unless even a line of its own is narrower.
        const QSize hint = item->sizeHint();
        // With an area 300 wide and a hint of 400, the item is 300 wide; a minimum of 350 would
        // win and overrun the area.
        const int width = std::max(item->minimumSize().width(), std::min(hint.width(), area.width()));
        // The first item on a line never wraps, so even an item too wide for the area gets placed.
        // right() is x+width-1: in an area at 0 that is 300 wide, an item at 250 that is 50 wide
        // still fits.
        if (x > area.x() && x + width > area.right() + 1) {
            endLine();
            x = area.x();
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        // An item whose height depends on its width may need more than its hint at the width it
        // gets here.
        const int height = item->hasHeightForWidth() ? std::max(hint.height(), item->heightForWidth(width)) : hint.height();
        line.append({item, QRect(x, y, width, height)});
        x += width + spacing();
        lineHeight = std::max(lineHeight, height);
    }
    // The last line is still pending after the loop.
    endLine();
    const QMargins m = contentsMargins();
    // Measured from the rect's top, so the top margin is included; with no items this is just the
    // top and bottom margins.
    return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace ostil::gui
