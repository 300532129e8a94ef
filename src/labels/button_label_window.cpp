/*
 * Builds and runs the button-label window and the count question it asks first. The constructor
 * builds both forms once. FormShow is the per-opening step: it empties the fields, shows the count
 * window modally for kind "1", arranges which fields are visible, and hides the groups and columns
 * left empty. Print goes to Button1Click, which prints sheet() in the layout chosen from the label
 * kind and oneButton_. Open and Save go through the shared label-file dialogs, which keep
 * labelFileName_ shared with the four-panel window. Showing, closing and printing happen only once
 * the window layer has been set.
 */
#include "labels/button_label_window.h"

#include "labels/field_fitting.h"
#include "labels/button_label_sheet.h"
#include "labels/label_file_dialogs.h"

namespace ostil::labels {
namespace {

constexpr int kColumns = 2;
constexpr int kGroupSize = 4;
// With 24 texts this gives 12 fields per column, in three groups of four.
constexpr int kFieldsPerColumn = kButtonLabelTexts / kColumns;
constexpr int kBigLabelFields = 4;
const std::string kFormName = "TForm14";
const std::string kCountFormName = "TForm7";
const std::string kButtonCountGroup = "ButtonCount";

std::string columnName(int column) { return "Column" + std::to_string(column); }
std::string groupName(int column, int group) { return columnName(column) + "Group" + std::to_string(group + 1); }

}  // namespace

ButtonLabelWindow::ButtonLabelWindow(LabelWindowHost& host, std::string& labelFileName)
    : host_(host), labelFileName_(labelFileName), form_(kFormName), countForm_(kCountFormName) {
    buildForm();
    buildCountForm();
}

void ButtonLabelWindow::buildForm() {
    form_.setCaption("Universal labels printer");
    // Two columns of twelve fields, each in groups of four.
    form_.add<form::Panel>("Columns", "");
    for (int column = 1; column <= kColumns; ++column) {
        form_.add<form::Panel>(columnName(column), "Columns", true);
        for (int group = 0; group < kFieldsPerColumn / kGroupSize; ++group) {
            form_.add<form::GroupBox>(groupName(column, group), columnName(column));
            for (int i = 1; i <= kGroupSize; ++i) {
                // Fields are numbered down the first column and then the second. Column 2, group
                // index 1, place 1 gives 12 + 4 + 1 = 17.
                const int n = (column - 1) * kFieldsPerColumn + group * kGroupSize + i;
                form_.add<form::Edit>(textField(n), groupName(column, group)).setMaxLength(kButtonLabelLength);
            }
        }
    }
    // The hint stays hidden until FormShow decides on it.
    form_.add<form::Label>(kHint, "").setVisible(false);
    form_.add<form::Panel>("Buttons", "");
    form_.add<form::Button>(kOpen, "Buttons").setCaption("Open");
    form_.add<form::Button>(kSave, "Buttons").setCaption("Save");
    form_.add<form::Button>(kPrint, "Buttons").setCaption("Print");
    form_.setClickRule(kPrint, [this](form::Control&) { Button1Click(); });
    form_.setClickRule(kOpen, [this](form::Control&) { Button2Click(); });
    form_.setClickRule(kSave, [this](form::Control&) { Button3Click(); });
}

void ButtonLabelWindow::buildCountForm() {
    countForm_.setCaption("Number of buttons on front panel");
    countForm_.add<form::RadioButton>(kOneButton, "", kButtonCountGroup).setCaption("1 button on front panel");
    countForm_.add<form::RadioButton>(kTwoButtons, "", kButtonCountGroup).setCaption("2 buttons on front panel");
    countForm_.add<form::Button>(kSelect, "").setCaption("Select");
    // A radio button counts as the choice at once and presses Select, which closes the count
    // window.
    countForm_.setClickRule(kOneButton, [this](form::Control&) { RadioButtonClick(true); });
    countForm_.setClickRule(kTwoButtons, [this](form::Control&) { RadioButtonClick(false); });
    countForm_.setClickRule(kSelect, [this](form::Control&) { SelectClick(); });
}

void ButtonLabelWindow::FormShow(const std::string& labelKind) {
    labelKind_ = labelKind;
    // Emptying goes through setSheet, and empty texts are never shortened, so nothing is reported.
    setSheet({});
    form::Label& hint = form_.label(kHint);
    hint.setVisible(false);
    if (labelKind == kButtonLabelKind) {
        if (modalWindows_) modalWindows_->showModal(countForm_.name());
        hint.setVisible(true);
        hint.setCaption(oneButton_ ? host_.text("Message", 56, "1 button = Big label - contain 4 rows")
                                   : host_.text("Message", 57, "2 buttons = two labels"));
        for (int n = 1; n <= kButtonLabelTexts; ++n) {
            // One button shows fields 1 to 4, the big label's rows. Two buttons show fields 1 and
            // 13, the first field of each column.
            const bool shown = oneButton_ ? n <= kBigLabelFields : (n == 1 || n == kFieldsPerColumn + 1);
            form_.edit(textField(n)).setVisible(shown);
        }
    } else if (labelKind == "2" || labelKind == "3") {
        for (int n = 1; n <= kButtonLabelTexts; ++n) form_.edit(textField(n)).setVisible(true);
    }
    showOnlyGroupsInUse();
}

// A group is shown when any of its four fields is, and a column when any of its groups is. With
// two buttons, only the first group of each column stays visible.
void ButtonLabelWindow::showOnlyGroupsInUse() {
    for (int column = 1; column <= kColumns; ++column) {
        bool columnInUse = false;
        for (int group = 0; group < kFieldsPerColumn / kGroupSize; ++group) {
            bool inUse = false;
            for (int i = 1; i <= kGroupSize; ++i)
                inUse = inUse || form_.edit(textField((column - 1) * kFieldsPerColumn + group * kGroupSize + i)).visible();
            form_.get<form::GroupBox>(groupName(column, group)).setVisible(inUse);
            columnInUse = columnInUse || inUse;
        }
        form_.get<form::Panel>(columnName(column)).setVisible(columnInUse);
    }
}

void ButtonLabelWindow::Button1Click() {
    // A cancelled print dialog keeps the window and its texts: closing it would
    // throw away labels that were typed but neither printed nor saved.
    bool printed = true;
    // Without a display there is nothing to print with, and the window is closed as if it had
    // printed.
    if (display_) {
        print::PrintHost& printer = display_->printHost();
        form::Control& button = form_.get<form::Button>(kPrint);
        // The busy cursor and the disabled Print button cover the whole job, and both are restored
        // once print returns.
        printer.setBusyCursor(true);
        button.setEnabled(false);
        // The texts and layout are taken into locals before printing, and the drawing callback
        // reads them by reference.
        const ButtonLabelSheet texts = sheet();
        const ButtonLayout layout = buttonLayoutFor(labelKind_, oneButton_);
        printed = printer.print([&](print::Canvas& canvas) { PrintButtonLabels(canvas, texts, layout); });
        printer.setBusyCursor(false);
        button.setEnabled(true);
    }
    if (printed) close(form_.name());
}

void ButtonLabelWindow::Button2Click() {
    // The chosen path has already passed Open's checks. setSheet shortens overlong texts and says
    // which fields were shortened.
    if (std::optional<std::string> path = chooseLabelFileToOpen(host_, kButtonLabelExtension, labelFileName_))
        setSheet(readButtonLabelFile(*path));
}

bool ButtonLabelWindow::openFile(const std::string& path) {
    // Meant for a path given without the dialog. The shared name is updated by the acceptance
    // check, even when it fails.
    if (!acceptLabelFileToOpen(host_, kButtonLabelExtension, path, labelFileName_)) return false;
    setSheet(readButtonLabelFile(path));
    return true;
}

void ButtonLabelWindow::Button3Click() {
    std::optional<std::string> path = chooseLabelFileToSave(host_, kButtonLabelExtension);
    if (!path) return;
    // The name is remembered before writing, so it is kept even when the write fails. On failure
    // the texts stay in the window.
    labelFileName_ = *path;
    if (std::string reason; !writeButtonLabelFile(*path, sheet(), &reason)) reportWriteFailure(host_, *path, reason);
}

void ButtonLabelWindow::RadioButtonClick(bool oneButton) {
    oneButton_ = oneButton;
    SelectClick();
}

void ButtonLabelWindow::SelectClick() {
    // Select does nothing until one of the two radio buttons is checked.
    if (countForm_.checkedIndex(kButtonCountGroup) >= 0) close(countForm_.name());
}

ButtonLabelSheet ButtonLabelWindow::sheet() const {
    ButtonLabelSheet s;
    for (int n = 1; n <= kButtonLabelTexts; ++n) s.texts[n - 1] = form_.edit(textField(n)).text();
    return s;
}

void ButtonLabelWindow::setSheet(const ButtonLabelSheet& s) {
    FieldFitting fitting(kButtonLabelLength);
    // Every field is fitted first, and the shortened fields are reported in one message
    // afterwards.
    for (int n = 1; n <= kButtonLabelTexts; ++n) form_.edit(textField(n)).setText(fitting.fit(n, s.texts[n - 1]));
    fitting.report(host_);
}

void ButtonLabelWindow::close(const std::string& formName) {
    if (modalWindows_) modalWindows_->closeModal(formName);
}

}  // namespace ostil::labels
