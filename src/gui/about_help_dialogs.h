#pragma once
// The About and help windows of the door-phone program as Qt dialogs: shown
// modally and centred on the main window when the core asks, with the About
// window's mouse releases, credits timer and links handed to the core.
#include "gui/placed_dialog.h"
#include "mainwindow/main_window.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace ostil::gui {

class AboutHelpDialogs : public QObject {
    Q_OBJECT
public:
    AboutHelpDialogs(mainwindow::MainWindow& core, QWidget* mainWindow);
    ~AboutHelpDialogs() override;

    PlacedDialog* about() const { return about_; }
    PlacedDialog* help() const { return help_; }

    // Runs a dialog modally; tests replace it so that nothing blocks.
    std::function<void(QDialog&)> runModal = [](QDialog& d) { d.exec(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const std::string& formName);

    mainwindow::MainWindow& core_;
    QPointer<QWidget> mainWindow_;
    PlacedDialog* about_ = nullptr;
    PlacedDialog* help_ = nullptr;
    QTimer creditsTimer_;
};

}  // namespace ostil::gui
