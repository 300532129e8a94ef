#pragma once
// The window side of the entry gate (form/entry_gate.h): what Qt would let in
// around the Form's rules.
//   - Keys held with Alt, Ctrl or Meta are commands, never text (the Form says so;
//     this asks it): Alt+K reaching for a menu types no "k" into a field.
//   - A list (or spin box, slider) changes by the wheel only while it has the
//     keyboard focus; otherwise the wheel scrolls the page under the pointer.
//   - While a transfer runs (Form::entryLocked) lists, check boxes and radio
//     buttons take no clicks or keys but Tab; edits are read-only (FormBinder).
// Paste, drop and input methods need nothing here: whatever way they come, they end
// as an edit of the field's text, which FormBinder hands to Form::userEdited.
#include "form/form.h"

#include <QObject>

#include <map>
#include <string>

class QKeyEvent;
class QWidget;

namespace ostil::gui {

class EntryGateFilter : public QObject {
public:
    EntryGateFilter(form::Form& form, QObject* parent);
    // Watches a widget that shows the control of this name.
    void watch(QWidget* widget, const std::string& name);

    // True for Alt/Ctrl/Meta with a printable key that is not one of the editing
    // shortcuts (paste, copy, cut, undo, redo, select all).
    static bool isModifiedCharacter(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    form::Form& form_;
    std::map<QObject*, std::string> names_;
};

}  // namespace ostil::gui
