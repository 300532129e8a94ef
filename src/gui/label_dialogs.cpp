#include "gui/label_dialogs.h"

#include "labels/button_label_window.h"
#include "labels/panel_label_window.h"
#include "mainwindow/label_command.h"
#include "mainwindow/main_window.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>

namespace ostil::gui {
namespace {
using PanelLabelWindowSize = labels::PanelLabelWindow;
}  // namespace

FormDialog::FormDialog(form::Form& form, bool closable, QWidget* parent)
    : QDialog(parent), form_(form), binder_(form, this), closable_(closable) {
    setObjectName(QString::fromStdString(form.name()));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closable) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    binder_.buildChildren("", this);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

void FormDialog::reject() {
    if (closable_) QDialog::reject();
}

void FormDialog::showEvent(QShowEvent* event) {
    setWindowTitle(QString::fromStdString(form_.caption()));
    QDialog::showEvent(event);
}

LabelDialogs::LabelDialogs(mainwindow::MainWindow& core, QWidget* mainWindow, QtPrintHost& printHost)
    : QObject(mainWindow), core_(core), mainWindow_(mainWindow), printHost_(printHost) {
    using labels::ButtonLabelWindow;
    using labels::PanelLabelWindow;
    mainwindow::LabelWindows& windows = *core.labelWindows;
    buttonLabels_ = new FormDialog(windows.buttonLabels().form(), true, mainWindow);
    buttonCount_ = new FormDialog(windows.buttonLabels().countForm(), false, mainWindow);
    panelLabels_ = new FormDialog(windows.panelLabels().form(), true, mainWindow);

    // The hint stands out in the label window, as a note to the installer.
    if (auto* hint = qobject_cast<QLabel*>(buttonLabels_->binder().widget(ButtonLabelWindow::kHint))) {
        QFont bold = hint->font();
        bold.setBold(true);
        hint->setFont(bold);
    }
    for (int label = 1; label <= labels::kPanelCount; ++label) {
        if (auto* frame = qobject_cast<QFrame*>(panelLabels_->binder().widget(PanelLabelWindow::labelPanel(label)))) {
            frame->setFrameShape(QFrame::StyledPanel);
            frame->layout()->setContentsMargins(6, 4, 6, 4);
        }
        if (QWidget* preview = panelLabels_->binder().widget(PanelLabelWindow::preview(label)))
            preview->setFixedSize(labels::kPictureMaxWidth, labels::kPictureMaxHeight);
    }
    panelLabels_->resize(PanelLabelWindow::kWidth, PanelLabelWindow::kHeight);
    windows.setDisplay(this);
}

LabelDialogs::~LabelDialogs() {
    if (core_.labelWindows && core_.labelWindows->display() == this) core_.labelWindows->setDisplay(nullptr);
}

FormDialog* LabelDialogs::dialog(const std::string& formName) const {
    for (FormDialog* d : {buttonLabels_, buttonCount_, panelLabels_})
        if (d->objectName().toStdString() == formName) return d;
    return nullptr;
}

void LabelDialogs::showModal(const std::string& formName) {
    FormDialog* d = dialog(formName);
    if (!d) return;
    // The four-panel window keeps its size; the others fit the fields they show now.
    if (d == panelLabels_) d->resize(d->size().expandedTo({PanelLabelWindowSize::kWidth, PanelLabelWindowSize::kHeight}));
    else d->adjustSize();
    if (mainWindow_) d->move(mainWindow_->frameGeometry().center() - d->rect().center());
    runModal(*d);
}

void LabelDialogs::close(const std::string& formName) {
    if (FormDialog* d = dialog(formName)) d->accept();
}

}  // namespace ostil::gui
