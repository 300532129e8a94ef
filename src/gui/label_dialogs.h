#pragma once
// The label windows as Qt dialogs: the button-label window (TForm14), its
// one-or-two-buttons question (TForm7) and the four-panel window (TForm5), shown
// through the program's ModalDialogs when the core asks, each fitted to the fields
// it shows.
#include "gui/form_binder.h"
#include "gui/modal_dialogs.h"
#include "gui/qt_picture_files.h"
#include "gui/qt_print_host.h"
#include "labels/label_window_host.h"

#include <QDialog>

namespace ostil::mainwindow {
class MainWindow;
}

namespace ostil::gui {

// A dialog that shows a Form with the binder's layout; its title follows the form's caption.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog that is not closable can only be left through its own buttons.
    FormDialog(form::Form& form, bool closable, QWidget* parent);
    FormBinder& binder() { return binder_; }
    form::Form& form() { return form_; }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    form::Form& form_;
    FormBinder binder_;
    bool closable_;
};

class LabelDialogs : public QObject, public labels::LabelWindowDisplay {
    Q_OBJECT
public:
    LabelDialogs(mainwindow::MainWindow& core, QWidget* mainWindow, QtPrintHost& printHost, ModalDialogs& modal);
    ~LabelDialogs() override;

    FormDialog* dialog(const std::string& formName) const;

    print::PrintHost& printHost() override { return printHost_; }
    const print::PictureFiles& pictures() const override { return pictures_; }

private:
    // A fixed size that shows every field in use and the whole title.
    void fitToFields(FormDialog& d);

    mainwindow::MainWindow& core_;
    QtPrintHost& printHost_;
    QtPictureFiles pictures_;
    FormDialog* buttonLabels_ = nullptr;
    FormDialog* buttonCount_ = nullptr;
    FormDialog* panelLabels_ = nullptr;
};

}  // namespace ostil::gui
