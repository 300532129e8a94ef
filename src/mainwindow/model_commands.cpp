/*
 * Drives the door-phone model choice. The selected entry of ComboBox16 indexes the model table's
 * template and picture lists, and the template's feature switches then enable, hide or force
 * controls, tree entries and button rows on the main form. installModelCommands gives the window
 * shared ownership of one ModelCommands and installs callbacks for the model table, the defaults
 * and the template, plus the combo's change rule. A model change applies the picture and then the
 * template, while filling the list applies only the picture. When the template file does not
 * exist, both the defaults and the features fall back to built-in behaviour.
 */
#include "mainwindow/model_commands.h"

#include "files/model_defaults.h"
#include "lang/door_phone_texts.h"
#include "platform/host.h"
#include "platform/program_file.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_form.h"
#include "params/parameter_access.h"
#include "params/button_fields.h"

#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>

namespace ostil::mainwindow {
namespace {

// The caption of the program's message boxes.
constexpr const char* kMessageCaption = MainWindow::kApplicationTitle;
constexpr const char* kBlankPicture = "blank.jpg";

// Page-tree entries the template relabels: relay 2 with its external codes, and
// the first button page.
constexpr int kRelay2TreeItem = 8;
constexpr int kRelay2CodesTreeItem = 9;
constexpr int kFirstButtonTreeItem = 16;


form::Font font(int size, bool bold) {
    form::Font f;
    f.size = size;
    f.bold = bold;
    return f;
}

// For example, radio(38) gives "RadioButton38".
std::string radio(int n) { return "RadioButton" + std::to_string(n); }

// Button page g covers buttons 10g+1 to 10g+10, the last one ends at 99: "  1-10" ... " 91-99".
std::string buttonPageRange(int page) {
    const int first = 10 * page + 1;
    const int last = page == params::kButtonPageCount - 1 ? params::kButtonCount : first + 9;
    char range[32];
    // For example, page 3 gives first 31 and last 40, printed as " 31-40". The "%3d" pads the
    // first number to three columns.
    std::snprintf(range, sizeof range, "%3d-%d", first, last);
    return range;
}

void check(form::Form& f, const std::string& name, bool on = true) { params::checkAsClicked(f, name, on); }

void enable(form::Form& f, std::initializer_list<std::string> names, bool on) {
    // Names the form does not have are skipped, here and in the helpers below.
    for (const std::string& n : names)
        if (form::Control* c = f.find(n)) c->setEnabled(on);
}

void show(form::Form& f, std::initializer_list<std::string> names, bool on) {
    for (const std::string& n : names)
        if (form::Control* c = f.find(n)) c->setVisible(on);
}

void enableRange(form::Form& f, int first, int last, bool on) {
    for (int n = first; n <= last; ++n)
        if (form::Control* c = f.find(radio(n))) c->setEnabled(on);
}

// A tree entry with a text is shown; one without is taken out of the tree.
void treeEntry(form::Form& f, int index, const std::string& caption) {
    if (form::Control* c = f.find(treeItemName(index))) {
        c->setCaption(caption);
        // An empty caption hides the entry, which is how relay 2 and unused button pages
        // disappear.
        c->setVisible(!caption.empty());
    }
}

// A button's row: its label, the row holding its two number fields, the fields.
void buttonRow(form::Form& f, int button, bool visible) {
    show(f, {params::buttonLabel(button), "PnlButton" + std::to_string(button), params::firstNumberField(button),
             params::secondNumberField(button)},
         visible);
}

}  // namespace

// ---- Selection --------------------------------------------------------------------

int ModelCommands::selectedSlot() const {
    form::Control* c = w_.form().find("ComboBox16");
    auto* box = dynamic_cast<form::ComboBox*>(c);
    // The result is -1 when the control is missing or is not a combo box.
    return box ? box->itemIndex() : -1;
}

std::string ModelCommands::templatePath() const {
    const int slot = selectedSlot();
    // A slot outside the template list gives an empty path rather than an out-of-range access.
    return slot >= 0 && slot < static_cast<int>(models_.templates.size()) ? models_.templates[static_cast<size_t>(slot)]
                                                                           : std::string();
}

std::string ModelCommands::picturePath() const {
    const int slot = selectedSlot();
    return slot >= 0 && slot < static_cast<int>(models_.pictures.size()) ? models_.pictures[static_cast<size_t>(slot)]
                                                                          : std::string();
}

void ModelCommands::log(const std::string& line) { w_.log().WriteLogLine(line); }

void ModelCommands::fillModelList(const lang::ModelTable& models) {
    models_ = models;
    auto& box = w_.form().combo("ComboBox16");
    box.setItems(models_.listItems());
    // A model index the list does not have (Config.ini from elsewhere, edited by
    // hand) selects the first model, which the close then writes back.
    if (w_.StartModelIndex < 0 || w_.StartModelIndex >= static_cast<int>(box.items().size())) w_.StartModelIndex = 0;
    box.setItemIndex(w_.StartModelIndex);
    log("Model of DoorPhone: " + box.text());
    // Only the picture is applied here. The template runs on a user's change, or through the
    // window's applyModelTemplate callback.
    ApplyModelPicture();
}

void ModelCommands::ComboBox16Change() {
    log("Model of DoorPhone: " + w_.form().combo("ComboBox16").text());
    ApplyModelPicture();
    // The picture is applied before the template, so the log shows the picture line ahead of the
    // feature lines.
    ApplyModelTemplate();
}

// ---- Picture ------------------------------------------------------------------------

void ModelCommands::ApplyModelPicture() {
    const std::string blank = programFilePath(w_.ProgramFolder, kBlankPicture);
    std::string path = picturePath();
    // A path shorter than five characters, such as "x.jp", is refused without a file check. A
    // missing file also falls back to blank.jpg in the program folder.
    if (path.size() < 5 || !isRegularFile(path)) path = blank;
    // A missing blank picture leaves the image empty.
    if (form::Control* c = w_.form().find("Image3")) static_cast<form::Image*>(c)->setPicture(path);
    log("Picture file: " + path);
}

// ---- Defaults ------------------------------------------------------------------------

void ModelCommands::ApplyModelDefaults() {
    const files::TModelTemplate modelTemplate(templatePath());
    log("Defaults: " + modelTemplate.path());
    // Without a template file, the built-in defaults replace the template's values.
    if (!modelTemplate.exists()) {
        log("Defaults: BASIC - no file");
        files::applyBuiltInDefaults(w_.form());
        return;
    }
    try {
        files::applyTemplateDefaults(w_.form(), modelTemplate);
    } catch (const files::IntegerConversionError& e) {
        w_.ui().showMessage(e.what(), kMessageCaption, MessageIcon::Error);
    }
}

void ModelCommands::ClearSchedule() { files::ClearSchedule(w_.form()); }

// ---- Template ------------------------------------------------------------------------

void ModelCommands::ApplyModelTemplate() {
    const files::TModelTemplate modelTemplate(templatePath());
    log("Template file: " + modelTemplate.path());
    // The batch lives until return, so it covers both the basic set and the features path.
    form::Form::Batch batch(w_.form());
    if (!modelTemplate.exists()) {
        applyBasicSet();
        return;
    }
    try {
        applyFeatures(modelTemplate.readFeatures());
    } catch (const files::IntegerConversionError& e) {
        w_.ui().showMessage(e.what(), kMessageCaption, MessageIcon::Error);
    }
}

void ModelCommands::applyFeatures(const files::TModelFeatures& f) {
    using files::switchOn;
    form::Form& form = w_.form();

    // The cable: detection first, so that the log tells what is attached.
    log("Kind of Cable USB (Zemi=1/VRDK=0): " + f.ZemiCable);
    auto& link = w_.link();
    // Cables are detected before the template's choice is applied. SetCableKind is called only for
    // "1" or "0", and any other value leaves the cable kind as it is.
    link.DetectCables();
    if (link.ZemiCableFound) log("Cable Zemi-USB present");
    if (link.VrdkCableFound) log("Cable TJQE-PDN present");
    if (f.ZemiCable == "1" || f.ZemiCable == "0") link.SetCableKind(f.ZemiCable == "1");

    log("Possible use ZemiKey set: " + f.ZemiKey);
    keypadProgram(switchOn(f.ZemiKey));

    log("BasicButtons: " + f.BasicButtons);
    log("BasicNumber: " + std::to_string(f.BasicNumber));
    basicModule(f);

    log("KeyAuto: " + f.KeyAuto);
    // GroupBox8 is hidden when the template switches KeyAuto on.
    show(form, {"GroupBox8"}, !switchOn(f.KeyAuto));

    log("Keyboard: " + f.Keyboard);
    keyboard(switchOn(f.Keyboard));

    log("Rele2: " + f.Rele2);
    relay2(switchOn(f.Rele2));

    log("ExternalPower: " + f.ExternalPower);
    externalPower(switchOn(f.ExternalPower));

    log("ExitButton: " + f.ExitButton);
    exitButtons(switchOn(f.ExitButton));

    log("RTC: " + f.RTC);
    clock(switchOn(f.RTC));

    log("Labels: " + f.Labels);
    // LabelKind decides which label window Print labels and label files open.
    LabelKind = f.Labels;
    // All button rows are shown first and then limited. This is why switching from a smaller model
    // to a bigger one brings the hidden rows back.
    showAllButtons();

    log("Buttons: " + std::to_string(f.Buttons));
    limitButtons(f.Buttons);
}

void ModelCommands::applyBasicSet() {
    log("Template file: BASIC - no file");
    w_.ui().showMessage(w_.text("Message", 58, "No file with template"), kMessageCaption, MessageIcon::Information);
    form::Form& form = w_.form();
    // Everything a template can take away comes back; no choice is forced, and the
    // cable, the keypad program, the keypad connection and the basic module stay.
    enable(form, {"Edit91", "Label123"}, true);
    enableRange(form, 10, 17, true);
    enableRange(form, 20, 25, true);
    show(form, {"GroupBox9", "GroupBox10"}, true);
    enable(form, {"Label17", "Edit6", "Label249"}, true);
    show(form, {"GroupBox14", "GroupBox15", "GroupBox16", "GroupBox20", "GroupBox21", "GroupBox22"}, true);
    relay2TreeEntries(true);
    enable(form, {radio(36), radio(37), radio(41), radio(42), "CheckBox6"}, true);
    enable(form, {"GroupBox13", "GroupBox15"}, true);
    enableRange(form, 38, 40, true);
    enableRange(form, 43, 45, true);
    enable(form, {"CheckBox5", "Button1", "SendtimefromPC1"}, true);
    show(form, {"GroupBox28"}, true);
    // This is the same kind "2" that label files use for the all-fields button layout.
    LabelKind = "2";
    showAllButtons();
}

bool ModelCommands::keypadProgramExists() const {
    return isRegularFile(companionProgramPath(w_.ProgramFolder, w_.text("Menu", 47, "Klavin.exe")));
}

void ModelCommands::keypadProgram(bool allowed) {
    auto* key1 = w_.form().find("key1");
    // Without a key1 control, the keypad switch does nothing.
    if (!key1) return;
    if (!allowed) {
        key1->setVisible(false);
        key1->setEnabled(false);
        return;
    }
    key1->setVisible(true);
    // When the program is allowed but missing, the item is shown but keeps whatever enabled state
    // it already had.
    if (keypadProgramExists()) key1->setEnabled(true);
}

void ModelCommands::basicModule(const files::TModelFeatures& f) {
    form::Form& form = w_.form();
    auto& edit = form.edit("Edit91");
    auto& label = form.label("Label123");
    // With basic buttons on, the label and edit are shown in large bold and the user's number is
    // kept. With them off, both are hidden and the number is forced to BasicNumber.
    if (files::switchOn(f.BasicButtons)) {
        label.setVisible(true);
        label.setFont(font(10, true));
        edit.setVisible(true);
        edit.setFont(font(12, true));
    } else {
        label.setVisible(false);
        label.setFont(font(8, false));
        edit.setVisible(false);
        edit.setFont(font(8, false));
        edit.setText(std::to_string(f.BasicNumber));
    }
    MaxBasicButtons = f.BasicNumber;
    const std::string max = std::to_string(MaxBasicButtons);
    // The three checks keep the edit between 1 and MaxBasicButtons. For example, with BasicNumber
    // 4, an empty edit, "7" or "0" all become "4".
    if (edit.text().empty()) edit.setText(max);
    if (files::toInteger(edit.text()) > MaxBasicButtons) edit.setText(max);
    if (files::toInteger(edit.text()) < 1) edit.setText(max);
}

void ModelCommands::keyboard(bool on) {
    form::Form& form = w_.form();
    // With no keyboard, RadioButton9 is chosen before the keyboard options are disabled.
    if (!on) check(form, radio(9));
    enableRange(form, 10, 17, on);
    show(form, {"GroupBox9", "GroupBox10"}, on);
    enableRange(form, 20, 25, on);
}

const std::string& ModelCommands::storedText(const std::string& name) const { return w_.language().table().stored(name); }

void ModelCommands::relay2TreeEntries(bool on) {
    form::Form& form = w_.form();
    using namespace lang::doorphone;
    // The captions come from the language table's stored texts, so they follow the current
    // language. An empty caption removes the entries.
    treeEntry(form, kRelay2TreeItem, on ? storedText(kRelayTwoTreeText) : std::string());
    treeEntry(form, kRelay2CodesTreeItem, on ? storedText(kExternalCodesTwoTreeText) : std::string());
}

void ModelCommands::relay2(bool on) {
    form::Form& form = w_.form();
    relay2TreeEntries(on);
    enable(form, {"Label17", "Edit6", "Label249"}, on);
    show(form, {"GroupBox14", "GroupBox15", "GroupBox16", "GroupBox20", "GroupBox21", "GroupBox22"}, on);
    // Without relay 2, RadioButton18 is chosen after the relay-2 controls have been disabled and
    // hidden.
    if (!on) check(form, radio(18));
}

void ModelCommands::externalPower(bool on) {
    form::Form& form = w_.form();
    if (!on) {
        // Without external power, RadioButton30 is chosen and CheckBox6 is cleared before those
        // options are disabled.
        check(form, radio(30));
        check(form, "CheckBox6", false);
    }
    enable(form, {radio(36), radio(37), radio(41), radio(42), "CheckBox6"}, on);
}

void ModelCommands::exitButtons(bool on) {
    form::Form& form = w_.form();
    enable(form, {"GroupBox13"}, on);
    // Each exit-button group gets its first option, RadioButton38 or RadioButton43, before its
    // range is disabled.
    if (!on) check(form, radio(38));
    enableRange(form, 38, 40, on);
    enable(form, {"GroupBox15"}, on);
    if (!on) check(form, radio(43));
    enableRange(form, 43, 45, on);
}

void ModelCommands::clock(bool on) {
    form::Form& form = w_.form();
    // Without a clock, CheckBox5 is cleared before it is disabled.
    if (!on) check(form, "CheckBox5", false);
    enable(form, {"CheckBox5", "Button1", "SendtimefromPC1"}, on);
    show(form, {"GroupBox28"}, on);
}

void ModelCommands::showAllButtons() {
    form::Form& form = w_.form();
    for (int b = 1; b <= params::kButtonCount; ++b) buttonRow(form, b, true);
    const std::string& buttons = storedText(lang::doorphone::kButtonsTreeText);
    for (int g = 0; g < params::kButtonPageCount; ++g) {
        show(form, {params::firstHeadingLabel(g), params::secondHeadingLabel(g)}, true);
        // Each page's tree caption is the stored buttons text followed by the page's range. The
        // last page, for example, ends at kButtonCount.
        treeEntry(form, kFirstButtonTreeItem + g, buttons + buttonPageRange(g));
    }
}

void ModelCommands::limitButtons(int buttons) {
    form::Form& form = w_.form();
    // Button 1 and the first page always stay.
    for (int b = 2; b <= params::kButtonCount; ++b)
        if (buttons < b) buttonRow(form, b, false);
    for (int page = 2; page <= params::kButtonPageCount; ++page) {
        if (buttons > 10 * (page - 1)) continue;
        treeEntry(form, kFirstButtonTreeItem + page - 1, std::string());
        show(form, {params::firstHeadingLabel(page - 1), params::secondHeadingLabel(page - 1)}, false);
    }
}

// ---- Wiring ------------------------------------------------------------------------------

void installModelCommands(MainWindow& window) {
    // The window holds the shared owner. The callbacks capture the raw pointer, which stays valid
    // while window.modelCommands keeps the object.
    auto commands = std::make_shared<ModelCommands>(window);
    ModelCommands* m = commands.get();
    window.modelCommands = std::move(commands);
    window.onModelTable = [m](const lang::ModelTable& models) { m->fillModelList(models); };
    window.applyModelDefaults = [m] { m->ApplyModelDefaults(); };
    window.applyModelTemplate = [m] { m->ApplyModelTemplate(); };
    window.form().setChangeRule("ComboBox16", [m](form::Control&) { m->ComboBox16Change(); });
}

}  // namespace ostil::mainwindow
