#pragma once
// How the window layer shows the cores' other windows: every dialog of a program
// by its Form's name, run modally and centred on the main window. One per program
// window; the cores reach it as their form::ModalWindows.
#include "form/modal_windows.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace ostil::gui {

class ModalDialogs : public form::ModalWindows {
public:
    explicit ModalDialogs(QWidget* mainWindow) : mainWindow_(mainWindow) {}

    // What a dialog needs besides being run: fitting itself to what it shows just
    // before, stopping what ran while it showed just after.
    struct Steps {
        std::function<void(QDialog&)> beforeShow;
        std::function<void()> afterClose;
    };
    // The dialog is shown by its object name, which is its Form's name.
    void add(QDialog* dialog, Steps steps = {});
    QDialog* dialog(const std::string& formName) const;

    void showModal(const std::string& formName) override;
    void closeModal(const std::string& formName) override;

    // Runs a dialog modally; tests replace it so that nothing blocks.
    std::function<void(QDialog&)> runModal = [](QDialog& d) { d.exec(); };

private:
    struct Entry {
        QPointer<QDialog> dialog;
        Steps steps;
    };
    const Entry* find(const std::string& formName) const;

    QPointer<QWidget> mainWindow_;
    std::vector<Entry> entries_;
};

}  // namespace ostil::gui
