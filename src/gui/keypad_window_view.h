#pragma once
// The keypad program's real windows: the main window with its two tabbed pages,
// the modal exchange window and the intro box (the colour and About windows are
// KeypadDialogs). They show the core's Forms, run its
// timer and its exchange watch, and hand clicks and closing to the core.
#include "gui/form_binder.h"
#include "gui/keypad_dialogs.h"
#include "gui/modal_dialogs.h"
#include "gui/qt_print_host.h"
#include "gui/qt_translations.h"
#include "gui/receive_watch_runner.h"
#include "keypad/keypad_main_window.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QLabel;
class QTabWidget;

namespace ostil::gui {

class KeypadWindowView : public QMainWindow, public keypad::KeypadWindowHost {
    Q_OBJECT
public:
    // 624 x 408: the client area the window was laid out for.
    static constexpr int kWidth = 624;
    static constexpr int kHeight = 408;
    static constexpr int kRowLabelColumns = 24;

    // Builds the core with this view as its host, and the widgets of its Forms.
    explicit KeypadWindowView(keypad::KeypadServices services, QWidget* parent = nullptr);
    ~KeypadWindowView() override;

    keypad::KeypadMainWindow& core() { return *core_; }
    // Shows the intro box and runs the core's start-up.
    void startUp(const std::vector<std::string>& args);

    FormBinder& binder() { return *binder_; }
    // The print command's dialog and printer.
    QtPrintHost& printHost() { return printHost_; }
    QTabWidget* pages() const { return pages_; }
    QWidget* introBox() const { return intro_; }
    KeypadDialogs& dialogs() { return *dialogs_; }
    // How the colour and About windows show.
    ModalDialogs& modalDialogs() { return modalDialogs_; }
    // The exchange window while it is shown, else null.
    QDialog* exchangeDialog() const { return exchange_; }

    // KeypadWindowHost
    void runExchangeWindow(keypad::KeypadEngine& engine) override;
    void closeIntro() override;
    void closeWindow() override { close(); }
    void exchangeWindowClosed() override;
    // Qt's own buttons and dialogs follow the program's language.
    void languageApplied() override { translations_.follow(core_->languageFile()); }

protected:
    // Runs the modal exchange window until the exchange ends: the engine's watch wakes
    // it when bytes come or a deadline passes.
    virtual void runExchangeDialog(QDialog& dialog, keypad::KeypadEngine& engine);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildIntro();
    // Standard shortcuts of the file commands; the language entries are checkable.
    void addShortcutsAndChecks();

    Clock& clock_;
    // Before the core, which applies its language while it starts.
    QtTranslations translations_;
    ModalDialogs modalDialogs_{this};
    // Declared first: the widgets' bindings go before the Forms they watch.
    std::unique_ptr<keypad::KeypadMainWindow> core_;
    int pageSubscription_ = 0;
    std::unique_ptr<FormBinder> binder_;
    QTabWidget* pages_ = nullptr;
    QPointer<QDialog> intro_;
    KeypadDialogs* dialogs_ = nullptr;
    QPointer<QDialog> exchange_;
    QTimer timer1_;
    QtPrintHost printHost_{this};
    bool closing_ = false;
};

}  // namespace ostil::gui
