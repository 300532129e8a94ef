/*
 * Looks dialogs up by object name, the Form's name, in the order they were added; showModal runs
 * the found one's before-step, centres it on the main window, runs it through runModal and then
 * its after-step, while closeModal accepts it, which ends that run.
 */
#include "gui/modal_dialogs.h"

namespace ostil::gui {

void ModalDialogs::add(QDialog* dialog, Steps steps) { entries_.push_back({dialog, std::move(steps)}); }

const ModalDialogs::Entry* ModalDialogs::find(const std::string& formName) const {
    const QString name = QString::fromStdString(formName);
    for (const Entry& e : entries_)
        if (e.dialog && e.dialog->objectName() == name) return &e;
    return nullptr;
}

QDialog* ModalDialogs::dialog(const std::string& formName) const {
    const Entry* e = find(formName);
    return e ? e->dialog.data() : nullptr;
}

void ModalDialogs::showModal(const std::string& formName) {
    const Entry* e = find(formName);
    if (!e) return;
    // A copy: dialogs added while this one runs may move the entries.
    const Entry entry = *e;
    if (entry.steps.beforeShow) entry.steps.beforeShow(*entry.dialog);
    if (mainWindow_) entry.dialog->move(mainWindow_->frameGeometry().center() - entry.dialog->rect().center());
    runModal(*entry.dialog);
    if (entry.steps.afterClose) entry.steps.afterClose();
}

void ModalDialogs::closeModal(const std::string& formName) {
    if (QDialog* d = dialog(formName)) d->accept();
}

}  // namespace ostil::gui
