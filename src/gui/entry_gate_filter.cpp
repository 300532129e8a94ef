#include "gui/entry_gate_filter.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace ostil::gui {
namespace {

// Controls whose value the wheel turns.
bool turnsByWheel(QObject* o) {
    return qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o) ||
           (qobject_cast<QAbstractSlider*>(o) && !qobject_cast<QScrollBar*>(o));
}

bool holdsFocus(QWidget* w) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// The page the wheel scrolls instead: the nearest scrolling area around the widget.
QAbstractScrollArea* pageAround(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) return area;
    return nullptr;
}

bool isFocusMove(const QKeyEvent& e) { return e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab; }

}  // namespace

EntryGateFilter::EntryGateFilter(form::Form& form, QObject* parent) : QObject(parent), form_(form) {}

void EntryGateFilter::watch(QWidget* widget, const std::string& name) {
    names_[widget] = name;
    connect(widget, &QObject::destroyed, this, [this, widget] { names_.erase(widget); });
    // The wheel must not hand the focus over (Qt::WheelFocus): only a click or Tab does.
    if (turnsByWheel(widget) && widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(this);
}

bool EntryGateFilter::isModifiedCharacter(const QKeyEvent& e) {
    if (!(e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) return false;
    const QString text = e.text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    for (auto key : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                     QKeySequence::SelectAll})
        if (e.matches(key)) return false;
    return true;
}

bool EntryGateFilter::eventFilter(QObject* watched, QEvent* event) {
    auto it = names_.find(watched);
    if (it == names_.end()) return QObject::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    // An edit of its own is made read-only while locked (FormBinder); a list's edit is not.
    const bool ownEdit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget());
    const bool locked = form_.entryLocked() && !ownEdit;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (isModifiedCharacter(*ke)) {
            const char32_t key = ke->text().toUcs4().value(0);
            return form_.userKeyPress(it->second, key, 0, true) == 0;
        }
        return locked && !isFocusMove(*ke);
    }
    case QEvent::Wheel:
        if (!turnsByWheel(w)) return false;
        if (!locked && holdsFocus(w)) return false;
        // Not ours to turn: the page scrolls as if the pointer were on its background.
        if (QAbstractScrollArea* page = pageAround(w)) QCoreApplication::sendEvent(page->viewport(), event);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return locked;
    default: return false;
    }
}

}  // namespace ostil::gui
