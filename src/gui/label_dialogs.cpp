#include "gui/label_dialogs.h"

#include "labels/button_label_window.h"
#include "labels/panel_label_window.h"
#include "mainwindow/label_command.h"
#include "mainwindow/main_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace ostil::gui {
namespace {
using PanelLabelWindowSize = labels::PanelLabelWindow;
// Room for the window manager's buttons and margins beside a title.
constexpr int kTitleBarButtons = 140;

// The four-panel window keeps its 550 x 550: the rows of a label packed close, the
// size choices in two columns, and a picture shown in the very place of the rows it
// stands for, so that nothing below moves when one is chosen.
void fitPanelWindow(FormDialog& d) {
    using labels::PanelLabelWindow;
    constexpr int kRowSpacing = 2;
    if (auto* grid = qobject_cast<QGridLayout*>(d.layout())) {
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setVerticalSpacing(4);
    }
    for (int label = 1; label <= labels::kPanelCount; ++label) {
        auto* frame = qobject_cast<QFrame*>(d.binder().widget(PanelLabelWindow::labelPanel(label)));
        if (!frame) continue;
        frame->setFrameShape(QFrame::StyledPanel);
        frame->layout()->setContentsMargins(6, 3, 6, 3);
        if (auto* grid = qobject_cast<QGridLayout*>(frame->layout())) grid->setVerticalSpacing(kRowSpacing);
        QWidget* row = d.binder().widget(PanelLabelWindow::rowField(label, 1));
        QWidget* preview = d.binder().widget(PanelLabelWindow::preview(label));
        if (!row || !preview) continue;
        const int rows = PanelLabelWindow::kRowsUnderPicture;
        preview->setFixedSize(labels::kPictureMaxWidth, rows * row->sizeHint().height() + (rows - 1) * kRowSpacing);
    }
    if (auto* sizes = d.binder().widget(PanelLabelWindow::kSizeGroup))
        if (auto* grid = qobject_cast<QGridLayout*>(sizes->layout())) {
            const QList<QRadioButton*> choices = sizes->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            for (qsizetype i = 0; i < choices.size(); ++i) {
                grid->removeWidget(choices[i]);
                grid->addWidget(choices[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
            }
        }
}
}  // namespace

FormDialog::FormDialog(form::Form& form, bool closable, QWidget* parent)
    : QDialog(parent), form_(form), binder_(form, this), closable_(closable) {
    setObjectName(QString::fromStdString(form.name()));
    // Sized to its fields when shown, then fixed: no maximise box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closable) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    binder_.buildChildren("", this);
}

void FormDialog::reject() {
    if (closable_) QDialog::reject();
}

void FormDialog::showEvent(QShowEvent* event) {
    setWindowTitle(QString::fromStdString(form_.caption()));
    QDialog::showEvent(event);
}

LabelDialogs::LabelDialogs(mainwindow::MainWindow& core, QWidget* mainWindow, QtPrintHost& printHost,
                           ModalDialogs& modal)
    : QObject(mainWindow), core_(core), printHost_(printHost) {
    using labels::ButtonLabelWindow;
    using labels::PanelLabelWindow;
    mainwindow::LabelWindows& windows = core.labelWindows();
    buttonLabels_ = new FormDialog(windows.buttonLabels().form(), true, mainWindow);
    buttonCount_ = new FormDialog(windows.buttonLabels().countForm(), false, mainWindow);
    panelLabels_ = new FormDialog(windows.panelLabels().form(), true, mainWindow);

    // The hint stands out in the label window, as a note to the installer.
    if (auto* hint = qobject_cast<QLabel*>(buttonLabels_->binder().widget(ButtonLabelWindow::kHint))) {
        QFont bold = hint->font();
        bold.setBold(true);
        hint->setFont(bold);
    }
    fitPanelWindow(*panelLabels_);
    // Fields wide enough for a label's text: 25 capitals shown whole, as installers
    // often type names, and a panel row as wide as its picture preview.
    for (QLineEdit* e : buttonLabels_->findChildren<QLineEdit*>())
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(labels::kButtonLabelLength, 'N')) +
                         e->fontMetrics().averageCharWidth() * 2);
    for (QLineEdit* e : panelLabels_->findChildren<QLineEdit*>()) e->setFixedWidth(labels::kPictureMaxWidth + 10);
    windows.setDisplay(this);
    for (FormDialog* d : {buttonLabels_, buttonCount_, panelLabels_})
        modal.add(d, {.beforeShow = [this, d](QDialog&) { fitToFields(*d); }});
}

LabelDialogs::~LabelDialogs() {
    if (core_.labelWindows().display() == this) core_.labelWindows().setDisplay(nullptr);
}

FormDialog* LabelDialogs::dialog(const std::string& formName) const {
    for (FormDialog* d : {buttonLabels_, buttonCount_, panelLabels_})
        if (d->objectName().toStdString() == formName) return d;
    return nullptr;
}

void LabelDialogs::fitToFields(FormDialog& dialog) {
    FormDialog* d = &dialog;
    // Measured after the fields shown or hidden since the last showing are laid out.
    d->setMinimumSize(0, 0);
    d->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Size hints of fields shown while the dialog was hidden are not yet passed up.
    for (QWidget* w : d->findChildren<QWidget*>()) w->updateGeometry();
    for (QLayout* l : d->findChildren<QLayout*>()) l->invalidate();
    d->layout()->activate();
    QSize size = d->sizeHint().expandedTo(d->minimumSizeHint());
    const QString title = QString::fromStdString(d->form().caption());
    size.setWidth(std::max(size.width(), d->fontMetrics().horizontalAdvance(title) + kTitleBarButtons));
    if (d == panelLabels_) size = {PanelLabelWindowSize::kWidth, PanelLabelWindowSize::kHeight};
    d->setFixedSize(size);
}

}  // namespace ostil::gui
