/*
 * Builds and drives the four-panel label window: buildForm lays out four label panels, the size
 * radio buttons and the file and print buttons, and binds each click to a handler. The row fields,
 * the checked size and pictures_ together hold the sheet; sheet() reads them out, setSheet writes
 * them in, and each change of size, picture or sheet ends in initik, which shows, hides and
 * enables controls for the size. Without display_, Print does nothing and no chosen picture is
 * accepted.
 */
#include "labels/panel_label_window.h"

#include "labels/field_fitting.h"
#include "labels/label_file_dialogs.h"
#include "labels/panel_label_sheet.h"
#include "lang/door_phone_texts.h"
#include "platform/program_file.h"

namespace ostil::labels {
namespace {

const std::string kFormName = "TForm5";
const std::string kSizeRadioGroup = "PanelSize";
// Label 1 uses "Button6", label 2 "Button5", labels 3 and 4 "Button7" and "Button8".
constexpr std::array<int, kPanelCount> kPictureButtons = {6, 5, 7, 8};
constexpr std::array<PanelSize, 4> kSizes = {PanelSize::Size22, PanelSize::Size28, PanelSize::Size41, PanelSize::Size56};
// It sits between the button caption and the "All files" text, giving "caption|*.bmp;...|All
// files|*", the filter form the host takes.
constexpr const char* kPictureFilter =
    "|*.bmp;*.BMP;*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG;*.gif;*.GIF|";

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that itself contains `what` is
    // not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string PanelLabelWindow::pictureButton(int label) { return "Button" + std::to_string(kPictureButtons[label - 1]); }

std::string pictureTooLargeText(LabelWindowHost& host, int width, int height) {
    std::string text = host.text("Labels", 19, lang::doorphone::kPictureTooLarge);
    // Fills %W and %H of the language text with the picture's width and height in pixels.
    return replaceAll(replaceAll(text, "%W", std::to_string(width)), "%H", std::to_string(height));
}

PanelLabelWindow::PanelLabelWindow(LabelWindowHost& host, std::string& labelFileName)
    : host_(host), labelFileName_(labelFileName), form_(kFormName) {
    buildForm();
    // Starts from an empty sheet, which checks 22 x 62 mm and runs initik.
    Button9Click();
}

void PanelLabelWindow::buildForm() {
    form_.setCaption("Print labels");
    for (int label = 1; label <= kPanelCount; ++label) {
        // Two labels side by side in each of two rows, as on the sheet.
        const std::string rowName = "LabelRow" + std::to_string((label + 1) / 2);
        if (!form_.has(rowName)) form_.add<form::Panel>(rowName, "");
        const std::string panel = labelPanel(label);
        form_.add<form::Panel>(panel, rowName, true);
        form_.add<form::Label>("Number" + std::to_string(label), panel).setCaption(std::to_string(label));
        form_.add<form::Image>(preview(label), panel);
        for (int row = 1; row <= kPanelRows; ++row)
            form_.add<form::Edit>(rowField(label, row), panel).setMaxLength(kPanelRowLength);
        form_.add<form::Button>(pictureButton(label), panel).setCaption("Picture BMP max 80x220px");
        form_.setClickRule(pictureButton(label), [this, label](form::Control&) { PictureClick(label); });
    }
    form_.add<form::Panel>("Bottom", "");
    form_.add<form::GroupBox>(kSizeGroup, "Bottom").setCaption("Size of Labels");
    for (PanelSize s : kSizes) {
        // The buttons join the group in kSizes order, which size() relies on to map the checked
        // index back to a size.
        form_.add<form::RadioButton>(sizeButton(s), kSizeGroup, kSizeRadioGroup).setCaption(panelSizeCaption(s));
        form_.setClickRule(sizeButton(s), [this, s](form::Control&) { SizeClick(s); });
    }
    form_.add<form::GroupBox>(kFileGroup, "Bottom").setCaption("File");
    form_.add<form::Button>(kOpen, kFileGroup).setCaption("Open");
    form_.add<form::Button>(kNew, kFileGroup).setCaption("New");
    form_.add<form::Button>(kSave, kFileGroup).setCaption("Save");
    form_.add<form::Panel>("Commands", "Bottom", true);
    form_.add<form::Button>(kPrint, "Commands").setCaption("Print labels");
    form_.add<form::Button>(kCancel, "Commands").setCaption("Cancel");
    form_.setClickRule(kPrint, [this](form::Control&) { Button1Click(); });
    form_.setClickRule(kOpen, [this](form::Control&) { Button2Click(); });
    form_.setClickRule(kSave, [this](form::Control&) { Button3Click(); });
    form_.setClickRule(kCancel, [this](form::Control&) { Button4Click(); });
    form_.setClickRule(kNew, [this](form::Control&) { Button9Click(); });
}

PanelSize PanelLabelWindow::size() const {
    const int checked = form_.checkedIndex(kSizeRadioGroup);
    // With no button checked the size reads as 22 x 62 mm.
    return checked < 0 ? PanelSize::Size22 : kSizes[checked];
}

void PanelLabelWindow::initik() {
    const PanelGeometry& geometry = geometryOf(size());
    for (int label = 1; label <= kPanelCount; ++label) {
        form_.get<form::Button>(pictureButton(label)).setEnabled(geometry.picture);
        const bool withPicture = geometry.picture && showsPicture(label);
        form::Image& image = form_.image(preview(label));
        image.setPicture(withPicture ? pictures_[label - 1] : std::string());
        image.setVisible(withPicture);
        for (int row = 1; row <= kPanelRows; ++row) {
            form::Edit& field = form_.edit(rowField(label, row));
            // Rows under a shown picture are hidden but keep the enabled state of rowsInUse, and
            // sheet() still reads their text.
            field.setVisible(!(withPicture && row <= kRowsUnderPicture));
            field.setEnabled(geometry.rowsInUse[row - 1]);
        }
    }
}

bool PanelLabelWindow::showsPicture(int label) const {
    const std::string& path = pictures_[label - 1];
    if (!namesPicture(path)) return false;
    // A picture that cannot be read prints as none: the window shows its rows instead.
    return !display_ || display_->pictures().sizeOf(path).has_value();
}

void PanelLabelWindow::SizeClick(PanelSize) { initik(); }

void PanelLabelWindow::Button9Click() {
    PanelLabelSheet empty;
    setSheet(empty);
}

void PanelLabelWindow::PictureClick(int label) {
    std::string& path = pictures_[label - 1];
    const std::string caption = form_.get<form::Button>(pictureButton(label)).caption();
    std::optional<std::string> chosen =
        host_.chooseFileToOpen(caption, caption + kPictureFilter + host_.text("Message", 42, "All files") + "|*",
                               documentsFolderOf(host_.programFolder()));
    // The old picture is cleared first, so cancelling the dialog or choosing an unusable file
    // leaves the label without one.
    path.clear();
    if (chosen && !chosen->empty()) {
        // Without a display no size can be read, so every choice is reported as not a picture.
        std::optional<print::PictureSize> pixels = display_ ? display_->pictures().sizeOf(*chosen) : std::nullopt;
        if (!pixels) {
            host_.showMessage(host_.text("Labels", 20, lang::doorphone::kNotAPicture) + "\n" + *chosen);
        } else if (pixels->width > kPictureMaxWidth || pixels->height > kPictureMaxHeight) {
            host_.showMessage(pictureTooLargeText(host_, pixels->width, pixels->height));
        } else {
            path = *chosen;
        }
    }
    initik();
}

void PanelLabelWindow::Button1Click() {
    if (!display_) return;
    print::PrintHost& printer = display_->printHost();
    form::Control& button = form_.get<form::Button>(kPrint);
    // The busy cursor and the disabled button last for the whole print call and are undone
    // afterwards, whatever it returns.
    printer.setBusyCursor(true);
    button.setEnabled(false);
    const PanelLabelSheet labels = sheet();
    const PanelPictures found = findPictures(labels, display_->pictures());
    const bool printed = printer.print([&](print::Canvas& canvas) { PrintPanelLabels(canvas, labels, found); });
    printer.setBusyCursor(false);
    button.setEnabled(true);
    // Missing pictures are reported only when the print went through.
    if (printed && !found.missing.empty()) {
        std::string list;
        for (const std::string& p : found.missing) list += "\n" + p;
        host_.showMessage(host_.text("Labels", 21, lang::doorphone::kPicturesMissing) + list);
    }
}

void PanelLabelWindow::Button2Click() {
    if (std::optional<std::string> path =
            chooseLabelFileToOpen(host_, kPanelLabelExtension, labelFileName_, NoFileChosen::SayNothing)) {
        // The size checked now is passed, so a file that names no clear size keeps it.
        setSheet(readPanelLabelFile(*path, size()));
    }
}

bool PanelLabelWindow::openFile(const std::string& path) {
    if (!acceptLabelFileToOpen(host_, kPanelLabelExtension, path, labelFileName_)) return false;
    setSheet(readPanelLabelFile(path, size()));
    return true;
}

void PanelLabelWindow::Button3Click() {
    std::optional<std::string> path = chooseLabelFileToSave(host_, kPanelLabelExtension);
    if (!path) return;
    // The name is kept before writing, so it stays even when the write fails.
    labelFileName_ = *path;
    if (std::string reason; !writePanelLabelFile(*path, sheet(), &reason)) reportWriteFailure(host_, *path, reason);
}

void PanelLabelWindow::Button4Click() {
    // Cancel closes the window only when the modal windows are attached; otherwise it does
    // nothing.
    if (modalWindows_) modalWindows_->closeModal(form_.name());
}

PanelLabelSheet PanelLabelWindow::sheet() const {
    PanelLabelSheet s;
    s.size = size();
    for (int label = 1; label <= kPanelCount; ++label)
        for (int row = 1; row <= kPanelRows; ++row)
            s.rows[(label - 1) * kPanelRows + row - 1] = form_.edit(rowField(label, row)).text();
    s.pictures = pictures_;
    return s;
}

void PanelLabelWindow::setSheet(const PanelLabelSheet& s) {
    // The size is checked first so that initik, at the end, works from the new sheet's size.
    form_.radio(sizeButton(s.size)).setChecked(true);
    // Fields are numbered as the file's keys: label 1 rows 1-6 are 1-6, and so on.
    FieldFitting fitting(kPanelRowLength);
    for (int label = 1; label <= kPanelCount; ++label)
        for (int row = 1; row <= kPanelRows; ++row)
            form_.edit(rowField(label, row)).setText(fitting.fit((label - 1) * kPanelRows + row, s.row(label, row)));
    // report is called once, after all 24 fields have been fitted.
    fitting.report(host_);
    pictures_ = s.pictures;
    // pictures_ is set before initik so that the previews and hidden rows follow the new sheet.
    initik();
}

}  // namespace ostil::labels
