#include "gui/about_help_dialogs.h"

#include "about/about_window.h"
#include "about/help_window.h"
#include "about/tone_window.h"
#include "gui/timer_binding.h"
#include "mainwindow/tone_command.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace ostil::gui {

AboutMouseRelease aboutMouseRelease(const QMouseEvent& event) {
    const about::MouseButton button = event.button() == Qt::LeftButton    ? about::MouseButton::Left
                                      : event.button() == Qt::RightButton ? about::MouseButton::Right
                                                                          : about::MouseButton::Middle;
    const Qt::KeyboardModifiers keys = event.modifiers();
    return {button, keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)};
}

AboutHelpDialogs::AboutHelpDialogs(mainwindow::MainWindow& core, QWidget* mainWindow)
    : QObject(mainWindow), core_(core), mainWindow_(mainWindow) {
    about::AboutWindow& aboutCore = core.aboutWindow();
    about_ = new PlacedDialog(aboutCore.form(), about::AboutWindow::layout(), mainWindow);
    help_ = new PlacedDialog(core.helpWindow().form(), about::HelpWindow::layout(), mainWindow);
    about_->binder().setPictureFolder(QString::fromStdString(core.programFolder()));
    tones_ = new PlacedDialog(core.toneSamples().window().form(), about::ToneWindow::layout(), mainWindow);
    core.toneSamples().setPlayer(&soundPlayer_);
    // Cancel closes the window; the other buttons play through the core's click rules.
    if (auto* cancel = qobject_cast<QAbstractButton*>(tones_->binder().widget("Button13")))
        connect(cancel, &QAbstractButton::clicked, tones_, &QDialog::reject);

    // Every mouse release over the About window goes to the core, which knows what
    // each control does with it; none reaches the controls' containers.
    about_->installEventFilter(this);
    for (QWidget* w : about_->findChildren<QWidget*>()) w->installEventFilter(this);

    aboutCore.openAddress = [](const std::string& address) {
        const QUrl url(QString::fromStdString(address));
        if (url.isValid()) QDesktopServices::openUrl(url);
    };
    runTimerFrom(aboutCore.Timer1, creditsTimer_);
    connect(&creditsTimer_, &QTimer::timeout, this, [&aboutCore] { aboutCore.Timer1Timer(); });
}

AboutHelpDialogs::~AboutHelpDialogs() {
    core_.aboutWindow().Timer1.changed = nullptr;
    core_.aboutWindow().openAddress = nullptr;
    core_.toneSamples().setPlayer(nullptr);
}

void AboutHelpDialogs::show(const std::string& formName) {
    PlacedDialog* dialog = nullptr;
    for (PlacedDialog* d : {about_, help_, tones_})
        if (formName == d->objectName().toStdString()) dialog = d;
    if (!dialog) return;
    if (mainWindow_) dialog->move(mainWindow_->frameGeometry().center() - dialog->rect().center());
    runModal(*dialog);
}

bool AboutHelpDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    const AboutMouseRelease release = aboutMouseRelease(*static_cast<QMouseEvent*>(event));
    core_.aboutWindow().MouseUp(watched->objectName().toStdString(), release.button, release.shift, release.ctrl);
    return true;
}

}  // namespace ostil::gui
