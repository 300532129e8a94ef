#pragma once
// The four-panel label window (TForm5), without drawing: the panel size, six rows
// and a picture for each of four labels, label files (*.IDL) and printing.
//
//   PanelLabelWindow window(host, labelFileName);
//   window.setDisplay(&display);        // printing, pictures
//   window.setModalWindows(&windows);   // showing and closing
//   window.FormShow();
//   windows.showModal(window.form().name());
//   // Buttons and size radio buttons run as click rules of form().
#include "form/form.h"
#include "form/modal_windows.h"
#include "labels/label_files.h"
#include "labels/label_window_host.h"

#include <string>

namespace ostil::labels {

class PanelLabelWindow {
public:
    static std::string rowField(int label, int row) { return "Edit" + std::to_string((label - 1) * kPanelRows + row); }
    static std::string sizeButton(PanelSize size) { return "RadioButton" + std::to_string(static_cast<int>(size)); }
    static std::string preview(int label) { return "Image" + std::to_string(label); }
    // The picture buttons of labels 1 to 4.
    static std::string pictureButton(int label);
    static std::string labelPanel(int label) { return "Panel" + std::to_string(label); }
    static constexpr const char* kSizeGroup = "GroupBox1";
    static constexpr const char* kFileGroup = "GroupBox2";
    static constexpr const char* kPrint = "Button1";
    static constexpr const char* kOpen = "Button2";
    static constexpr const char* kSave = "Button3";
    static constexpr const char* kCancel = "Button4";
    static constexpr const char* kNew = "Button9";
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 550;
    // Rows 1 to this give way to a picture's preview.
    static constexpr int kRowsUnderPicture = 4;

    PanelLabelWindow(LabelWindowHost& host, std::string& labelFileName);
    PanelLabelWindow(const PanelLabelWindow&) = delete;
    PanelLabelWindow& operator=(const PanelLabelWindow&) = delete;

    form::Form& form() { return form_; }
    void setDisplay(LabelWindowDisplay* display) { display_ = display; }
    void setModalWindows(form::ModalWindows* windows) { modalWindows_ = windows; }

    void FormShow() { initik(); }
    void Button1Click();                 // print; the window stays open
    void Button2Click();                 // open an .IDL file
    void Button3Click();                 // save an .IDL file
    // Reads an .IDL file named without the dialog, with Open's checks.
    bool openFile(const std::string& path);  // false after Open's message
    void Button4Click();                 // cancel: close
    void Button9Click();                 // new: size 22 x 62, everything emptied
    void PictureClick(int label);        // Button6, 5, 7, 8
    void SizeClick(PanelSize size);      // RadioButton1 .. 4
    // Arranges the rows, previews and picture buttons for the size and pictures.
    void initik();

    PanelSize size() const;
    PanelLabelSheet sheet() const;
    void setSheet(const PanelLabelSheet& sheet);

private:
    void buildForm();
    // The label names a picture that can be read.
    bool showsPicture(int label) const;

    LabelWindowHost& host_;
    std::string& labelFileName_;
    LabelWindowDisplay* display_ = nullptr;
    form::ModalWindows* modalWindows_ = nullptr;
    form::Form form_;
    std::array<std::string, kPanelCount> pictures_;
};

// The message shown when a chosen picture is larger than a label can take.
std::string pictureTooLargeText(LabelWindowHost& host, int width, int height);

}  // namespace ostil::labels
