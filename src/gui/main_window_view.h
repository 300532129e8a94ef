#pragma once
// The door-phone program's real window: shows the core's Form, runs its timers and
// hands closing, menu clicks and tree selection to the core.
#include "gui/about_help_dialogs.h"
#include "gui/firmware_dialog.h"
#include "gui/form_binder.h"
#include "gui/label_dialogs.h"
#include "gui/modal_dialogs.h"
#include "gui/qt_print_host.h"
#include "gui/qt_translations.h"
#include "gui/receive_watch_runner.h"
#include "mainwindow/main_window.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;
class QSplitter;
class QTreeWidget;
class QStackedWidget;

namespace ostil::gui {

class MainWindowView : public QMainWindow, private document::DocumentObserver, private mainwindow::MainWindowDisplay {
    Q_OBJECT
public:
    explicit MainWindowView(mainwindow::MainWindow& core, QWidget* parent = nullptr);
    ~MainWindowView() override;

    FormBinder& binder() { return binder_; }
    QtPrintHost& printHost() { return printHost_; }
    QTreeWidget* tree() const { return tree_; }
    QStackedWidget* pages() const { return pages_; }
    AboutHelpDialogs& aboutHelp() { return *aboutHelp_; }
    LabelDialogs& labelDialogs() { return *labelDialogs_; }
    FirmwareDialog& firmware() { return *firmware_; }
    // How every other window of the program shows.
    ModalDialogs& modalDialogs() { return modalDialogs_; }

    // Runs the start-up of the core (once, when first shown).
    void startUp(const std::vector<std::string>& args);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A wide window gives the labels in front of fields and the choices room for one line.
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the core tells: the title follows the document, Qt's own texts and the
    // tree follow the language, the note beside the status bar a transfer's end.
    void documentChanged() override { updateTitle(); }
    void languageApplied() override;
    void transferStarted() override;
    void transferSucceeded(const std::string& note) override;
    void transferNoted(const std::string& note) override;
    void transferCancelled(const std::string& note) override;
    // How the last transfer ended, beside the status-bar panels.
    void showTransferNote(const std::string& note);
    // What the core asks of the window layer besides the other windows: closing, printing.
    void closeWindow() override { close(); }
    print::PrintHost* printer() override { return &printHost_; }

    void bindTimer(form::TimerControl& control, QTimer& timer);
    // The settings file's name, the program title and the unsaved-changes marker.
    void updateTitle();
    // The page tree as wide as its longest entry (half the window at most).
    void fitTreeToEntries();
    // Standard shortcuts of the menu commands; the log switch and the languages are checkable.
    void addShortcutsAndChecks();
    // PopupMenu2 on the timetable's group, row labels and fields, and the selected weekday.
    void bindScheduleMenu();

    mainwindow::MainWindow& core_;
    FormBinder binder_;
    QtPrintHost printHost_{this};
    QtTranslations translations_;
    ModalDialogs modalDialogs_{this};
    QTreeWidget* tree_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    AboutHelpDialogs* aboutHelp_ = nullptr;
    LabelDialogs* labelDialogs_ = nullptr;
    ReceiveWatchRunner* sequencerWake_ = nullptr;
    FirmwareDialog* firmware_ = nullptr;
    QLabel* transferNote_ = nullptr;
    QTimer timer2_;
    bool closing_ = false;
};

}  // namespace ostil::gui
