/*
 * Connects one About window core to a Qt dialog. The constructor builds the PlacedDialog, filters
 * the dialog and every child it has at that moment, puts a desktop opener into the core's
 * openAddress, and runs a QTimer from the core's Timer1 TimerControl. The filter swallows each
 * mouse release and passes the widget's object name and button state to mouseUp_. The destructor
 * empties the core's hooks before deleting the dialog.
 */
#include "gui/about_dialog.h"

#include "gui/timer_binding.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace ostil::gui {

AboutMouseRelease aboutMouseRelease(const QMouseEvent& event) {
    // Any button other than left or right counts as Middle.
    const about::MouseButton button = event.button() == Qt::LeftButton    ? about::MouseButton::Left
                                      : event.button() == Qt::RightButton ? about::MouseButton::Right
                                                                          : about::MouseButton::Middle;
    const Qt::KeyboardModifiers keys = event.modifiers();
    return {button, keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)};
}

AboutDialog::AboutDialog(form::Form& form, const about::WindowLayout& layout, form::TimerControl& credits,
                         std::function<void(const std::string&)>& openAddress, QWidget* mainWindow)
    : QObject(mainWindow), credits_(credits), openAddress_(openAddress),
      dialog_(new PlacedDialog(form, layout, mainWindow)) {
    // Every mouse release over the window goes to the core; none reaches the controls' containers.
    dialog_->installEventFilter(this);
    // Only widgets that exist now are filtered; a child added later sends its releases elsewhere.
    for (QWidget* w : dialog_->findChildren<QWidget*>()) w->installEventFilter(this);
    // The address goes to the desktop as data: the core has checked it is a mailto: or http(s): URL.
    openAddress_ = [](const std::string& address) {
        const QUrl url(QString::fromStdString(address));
        if (url.isValid()) QDesktopServices::openUrl(url);
    };
    runTimerFrom(credits_, creditsTimer_);
    connect(&creditsTimer_, &QTimer::timeout, this, [this] {
        // creditsEnd_ is filled in by the template constructor once this one returns.
        if (creditsEnd_) creditsEnd_();
    });
}

AboutDialog::~AboutDialog() {
    // TimerControl checks changed before calling it, so later starts and stops of Timer1 reach
    // nothing here.
    credits_.changed = nullptr;
    openAddress_ = nullptr;
    // dialog_ is a QPointer: if the main window already deleted the dialog, it is null and this
    // delete does nothing.
    delete dialog_;
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    if (mouseUp_) mouseUp_(watched->objectName().toStdString(), aboutMouseRelease(*static_cast<QMouseEvent*>(event)));
    // True even without a mouseUp_ handler, so no release ever reaches the watched widget.
    return true;
}

}  // namespace ostil::gui
