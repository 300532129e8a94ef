#pragma once
// The button-label window (TForm14) and the question it asks first for models of
// label kind "1" (TForm7: one or two buttons on the front panel), without drawing.
//
//   ButtonLabelWindow window(host, labelFileName);
//   window.setDisplay(&display);       // the window layer: printing, pictures
//   window.setModalWindows(&windows);  // the window layer: showing and closing
//   window.FormShow(labelKind);        // asks TForm7 for kind "1", arranges the fields
//   windows.showModal(window.form().name());
//   // Button1 (Print), Button2 (Open), Button3 (Save) run as click rules of form().
#include "form/form.h"
#include "form/modal_windows.h"
#include "labels/label_files.h"
#include "labels/label_geometry.h"
#include "labels/label_window_host.h"

#include <string>

namespace ostil::labels {

class ButtonLabelWindow {
public:
    // The texts' fields (Edit1 .. Edit24), the hint and the buttons.
    static std::string textField(int n) { return "Edit" + std::to_string(n); }
    static constexpr const char* kHint = "Label1";
    static constexpr const char* kPrint = "Button1";
    static constexpr const char* kOpen = "Button2";
    static constexpr const char* kSave = "Button3";
    // TForm7.
    static constexpr const char* kOneButton = "RadioButton1";
    static constexpr const char* kTwoButtons = "RadioButton2";
    static constexpr const char* kSelect = "Button1";

    // labelFileName is the last label file opened or saved, shared with the four-panel window.
    ButtonLabelWindow(LabelWindowHost& host, std::string& labelFileName);
    ButtonLabelWindow(const ButtonLabelWindow&) = delete;
    ButtonLabelWindow& operator=(const ButtonLabelWindow&) = delete;

    form::Form& form() { return form_; }
    form::Form& countForm() { return countForm_; }
    void setDisplay(LabelWindowDisplay* display) { display_ = display; }
    void setModalWindows(form::ModalWindows* windows) { modalWindows_ = windows; }

    // Empties the fields; for kind "1" asks for the number of buttons and shows the
    // fields that front panel has, for kinds "2" and "3" all of them.
    void FormShow(const std::string& labelKind);
    void Button1Click();  // print, then close (a cancelled print dialog keeps the window open)
    void Button2Click();  // open a .BVL file
    void Button3Click();  // save a .BVL file
    // Fills the fields from a .BVL file named without the dialog, with Open's checks.
    bool openFile(const std::string& path);  // false after Open's message

    // TForm7: a radio button sets the flag and presses Select, which closes the
    // window once one of them is checked.
    void RadioButtonClick(bool oneButton);
    void SelectClick();
    bool oneButton() const { return oneButton_; }

    ButtonLabelSheet sheet() const;
    void setSheet(const ButtonLabelSheet& sheet);

private:
    void buildForm();
    void buildCountForm();
    // Groups and columns whose fields are all hidden are hidden with them.
    void showOnlyGroupsInUse();
    void close(const std::string& formName);

    LabelWindowHost& host_;
    std::string& labelFileName_;
    LabelWindowDisplay* display_ = nullptr;
    form::ModalWindows* modalWindows_ = nullptr;
    form::Form form_;
    form::Form countForm_;
    std::string labelKind_;
    bool oneButton_ = false;
};

}  // namespace ostil::labels
