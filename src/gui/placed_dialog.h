#pragma once
// A dialog drawn to fixed places: the form's widgets are built by a FormBinder and
// put where the window's layout says, with its client size and border.
#include "about/window_layout.h"
#include "gui/form_binder.h"

#include <QDialog>

namespace ostil::gui {

// Gives a window the form's background colour (0xRRGGBB; -1: the style's own).
// Controls with a colour of their own keep it.
void applyWindowColor(QWidget* window, int rgb);

class PlacedDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog takes the form's caption and follows its background colour.
    PlacedDialog(form::Form& form, const about::WindowLayout& layout, QWidget* parent = nullptr);
    ~PlacedDialog() override;

    FormBinder& binder() { return binder_; }

protected:
    // Texts may have changed with the language: labels grow to show them whole.
    void showEvent(QShowEvent* event) override;

private:
    void applyLook(const about::PlacedControl& c, QWidget* w);
    void place();

    const about::WindowLayout& layout_;
    FormBinder binder_;
};

}  // namespace ostil::gui
