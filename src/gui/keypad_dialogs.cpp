#include "gui/keypad_dialogs.h"

#include "gui/qt_picture_files.h"

#include <QFrame>

namespace ostil::gui {

KeypadDialogs::KeypadDialogs(keypad::KeypadMainWindow& core, QWidget* mainWindow, ModalDialogs& modal)
    : QObject(mainWindow), core_(core) {
    colours_ = new PlacedDialog(core.colourWindow().form(), keypad::ColourWindow::layout(), mainWindow);
    // The radio buttons' ">" points at the swatch beside them: close to its circle, so
    // that it fits the button's narrow place.
    colours_->setStyleSheet("QRadioButton { spacing: 1px; }");
    // A swatch is clicked like its radio button.
    for (int n = 1; n <= keypad::kColourCount; ++n)
        if (QWidget* swatch = colours_->binder().widget("Label" + std::to_string(n))) {
            swatch->installEventFilter(&colours_->binder());
            // A thin dark frame: the swatch of the colour in use stands out on a window of that colour.
            if (auto* frame = qobject_cast<QFrame*>(swatch)) {
                frame->setFrameStyle(QFrame::Box | QFrame::Plain);
                frame->setLineWidth(1);
            }
        }

    about_ = new AboutDialog(core.aboutWindow(), mainWindow);
    core.aboutWindow().pictureSize = [](const std::string& path) -> std::optional<keypad::PictureSize> {
        const auto size = QtPictureFiles().sizeOf(path);
        if (!size) return std::nullopt;
        return keypad::PictureSize{size->width, size->height};
    };
    modal.add(colours_);
    modal.add(about_->dialog());
}

KeypadDialogs::~KeypadDialogs() {
    core_.aboutWindow().pictureSize = nullptr;
    // The dialogs belong to the main window but watch the core's Forms: they go first.
    delete colours_;
    delete about_;
}

}  // namespace ostil::gui
