#include "gui/keypad_dialogs.h"

#include "gui/about_help_dialogs.h"
#include "gui/timer_binding.h"
#include "gui/qt_picture_files.h"

#include <QDesktopServices>
#include <QFrame>
#include <QMouseEvent>
#include <QUrl>

namespace ostil::gui {

KeypadDialogs::KeypadDialogs(keypad::KeypadMainWindow& core, QWidget* mainWindow)
    : QObject(mainWindow), core_(core), mainWindow_(mainWindow) {
    keypad::ColourWindow& colourCore = core.colourWindow();
    colours_ = new PlacedDialog(colourCore.form(), keypad::ColourWindow::layout(), mainWindow);
    colourCore.close = [this] { colours_->accept(); };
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

    keypad::KeypadAboutWindow& aboutCore = core.aboutWindow();
    about_ = new PlacedDialog(aboutCore.form(), keypad::KeypadAboutWindow::layout(), mainWindow);
    // Every mouse release over the About window goes to the core, which knows what
    // each control does with it; none reaches the controls' containers.
    about_->installEventFilter(this);
    for (QWidget* w : about_->findChildren<QWidget*>()) w->installEventFilter(this);
    aboutCore.openAddress = [](const std::string& address) {
        // The address goes to the desktop as data: a checked mailto: or http(s): URL.
        const QUrl url(QString::fromStdString(address));
        if (url.isValid()) QDesktopServices::openUrl(url);
    };
    aboutCore.pictureSize = [](const std::string& path) -> std::optional<keypad::PictureSize> {
        const auto size = QtPictureFiles().sizeOf(path);
        if (!size) return std::nullopt;
        return keypad::PictureSize{size->width, size->height};
    };
    runTimerFrom(aboutCore.Timer1, creditsTimer_);
    connect(&creditsTimer_, &QTimer::timeout, this, [&aboutCore] { aboutCore.Timer1Timer(); });

    core.showModal = [this](const std::string& formName) { show(formName); };
}

KeypadDialogs::~KeypadDialogs() {
    core_.colourWindow().close = nullptr;
    core_.aboutWindow().Timer1.changed = nullptr;
    core_.aboutWindow().openAddress = nullptr;
    core_.aboutWindow().pictureSize = nullptr;
    core_.showModal = nullptr;
    // The dialogs belong to the main window but watch the core's Forms: they go first.
    delete colours_;
    delete about_;
}

void KeypadDialogs::show(const std::string& formName) {
    PlacedDialog* dialog = nullptr;
    for (PlacedDialog* d : {colours_, about_})
        if (formName == d->objectName().toStdString()) dialog = d;
    if (!dialog) return;
    if (mainWindow_) dialog->move(mainWindow_->frameGeometry().center() - dialog->rect().center());
    runModal(*dialog);
}

bool KeypadDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    const AboutMouseRelease release = aboutMouseRelease(*static_cast<QMouseEvent*>(event));
    core_.aboutWindow().MouseUp(watched->objectName().toStdString(), release.button, release.shift, release.ctrl);
    return true;
}

}  // namespace ostil::gui
