#include "document/model_commands.h"

#include "files/model_defaults.h"
#include "lang/door_phone_texts.h"
#include "platform/host.h"
#include "platform/program_file.h"
#include "document/document_core.h"
#include "document/main_window_form.h"
#include "document/parameter_pages.h"
#include "params/parameter_access.h"
#include "params/button_fields.h"
#include "params/door_phone_controls.h"
#include "params/parameter_catalogue.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstddef>
#include <vector>

namespace ostil::document {
namespace {

// The caption of the program's message boxes.
constexpr const char* kMessageCaption = DocumentCore::kApplicationTitle;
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

// The catalogue row of a parameter the template switches.
const params::Parameter& row(const char* key) { return *params::findParameter(key); }

// A choice's buttons from index `first` on.
std::vector<std::string> buttonsFrom(const char* key, size_t first = 0) {
    const std::vector<std::string>& buttons = row(key).controls;
    return {buttons.begin() + static_cast<std::ptrdiff_t>(first), buttons.end()};
}

// The keyboard's places (every choice but "no keyboard").
std::vector<std::string> keyboardPlaces() { return buttonsFrom("Cmod", 1); }
// The keyboard's mode and its dialling during a call.
std::vector<std::string> keyboardModes() {
    std::vector<std::string> out = buttonsFrom("Kmod");
    for (const std::string& b : buttonsFrom("Ddac")) out.push_back(b);
    return out;
}
// The relay modes 7 and 8 and the switch they need: external power.
std::vector<std::string> externalPowerControls() {
    const auto& one = row("Mor1").controls;
    const auto& two = row("Mor2").controls;
    return {one[6], one[7], two[6], two[7], row("Expw").control()};
}
// The delay before relay 2, with its caption and unit.
std::vector<std::string> relay2Delay() {
    const params::Parameter& delay = row("Dela");
    return {delay.captionControl, delay.control(), delay.unitLabel};
}
// Relay 2's groups: mode, exit button, settings, and its external-code page.
std::vector<std::string> relay2Groups() {
    std::vector<std::string> out = {row("Mor2").groupBox, row("Exb2").groupBox, row("Ctl2").groupBox};
    for (const std::string& g : externalCodeGroups(2)) out.push_back(g);
    return out;
}
// The keyboard's mode and dialling groups.
std::vector<std::string> keyboardGroups() { return {row("Kmod").groupBox, row("Ddac").groupBox}; }
// What the clock brings: automatic day and night, setting the clock, the timetable.
std::vector<std::string> clockControls() {
    return {params::controls::kAutoDayNightSwitch, params::controls::kSetClockButton, "SendtimefromPC1"};
}

// Button page g covers buttons 10g+1 to 10g+10, the last one ends at 99: "  1-10" ... " 91-99".
std::string buttonPageRange(int page) {
    const int first = 10 * page + 1;
    const int last = page == params::kButtonPageCount - 1 ? params::kButtonCount : first + 9;
    char range[32];
    std::snprintf(range, sizeof range, "%3d-%d", first, last);
    return range;
}

void check(form::Form& f, const std::string& name, bool on = true) { params::checkAsClicked(f, name, on); }

void enable(form::Form& f, const std::vector<std::string>& names, bool on) {
    for (const std::string& n : names)
        if (form::Control* c = f.find(n)) c->setEnabled(on);
}

void show(form::Form& f, const std::vector<std::string>& names, bool on) {
    for (const std::string& n : names)
        if (form::Control* c = f.find(n)) c->setVisible(on);
}


// A tree entry with a text is shown; one without is taken out of the tree.
void treeEntry(form::Form& f, int index, const std::string& caption) {
    if (form::Control* c = f.find(treeItemName(index))) {
        c->setCaption(caption);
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
    form::Control* c = w_.form().find(params::controls::kModelList);
    auto* box = dynamic_cast<form::ComboBox*>(c);
    return box ? box->itemIndex() : -1;
}

std::string ModelCommands::templatePath() const {
    const int slot = selectedSlot();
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
    auto& box = w_.form().combo(params::controls::kModelList);
    box.setItems(models_.listItems());
    // A model index the list does not have (Config.ini from elsewhere, edited by
    // hand) selects the first model, which the close then writes back.
    if (w_.startModelIndex() < 0 || w_.startModelIndex() >= static_cast<int>(box.items().size())) w_.setStartModelIndex(0);
    box.setItemIndex(w_.startModelIndex());
    log("Model of DoorPhone: " + box.text());
    ApplyModelPicture();
}

void ModelCommands::ComboBox16Change() {
    log("Model of DoorPhone: " + w_.form().combo(params::controls::kModelList).text());
    ApplyModelPicture();
    ApplyModelTemplate();
}

// ---- Picture ------------------------------------------------------------------------

void ModelCommands::ApplyModelPicture() {
    const std::string blank = programFilePath(w_.programFolder(), kBlankPicture);
    std::string path = picturePath();
    if (path.size() < 5 || !isRegularFile(path)) path = blank;
    // A missing blank picture leaves the image empty.
    if (form::Control* c = w_.form().find(params::controls::kModelPicture)) static_cast<form::Image*>(c)->setPicture(path);
    log("Picture file: " + path);
}

// ---- Defaults ------------------------------------------------------------------------

void ModelCommands::ApplyModelDefaults() {
    const files::TModelTemplate modelTemplate(templatePath());
    log("Defaults: " + modelTemplate.path());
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
    show(form, {row("Cmod").groupBox}, !switchOn(f.KeyAuto));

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
    LabelKind = f.Labels;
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
    enable(form, {row("Ptla").control(), row("Ptla").captionControl}, true);
    enable(form, keyboardPlaces(), true);
    enable(form, keyboardModes(), true);
    show(form, keyboardGroups(), true);
    enable(form, relay2Delay(), true);
    show(form, relay2Groups(), true);
    relay2TreeEntries(true);
    enable(form, externalPowerControls(), true);
    enable(form, {row("Exb1").groupBox, row("Exb2").groupBox}, true);
    enable(form, buttonsFrom("Exb1"), true);
    enable(form, buttonsFrom("Exb2"), true);
    enable(form, clockControls(), true);
    show(form, {params::controls::kScheduleGroup}, true);
    LabelKind = "2";
    showAllButtons();
}

bool ModelCommands::keypadProgramExists() const {
    return isRegularFile(companionProgramPath(w_.programFolder(), w_.text("Menu", 47, "Klavin.exe")));
}

void ModelCommands::keypadProgram(bool allowed) {
    auto* key1 = w_.form().find("key1");
    if (!key1) return;
    if (!allowed) {
        key1->setVisible(false);
        key1->setEnabled(false);
        return;
    }
    key1->setVisible(true);
    if (keypadProgramExists()) key1->setEnabled(true);
}

void ModelCommands::basicModule(const files::TModelFeatures& f) {
    form::Form& form = w_.form();
    auto& edit = form.edit(params::controls::kBasicButtonsField);
    auto& label = form.label(row("Ptla").captionControl);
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
    if (edit.text().empty()) edit.setText(max);
    if (files::toInteger(edit.text()) > MaxBasicButtons) edit.setText(max);
    if (files::toInteger(edit.text()) < 1) edit.setText(max);
}

void ModelCommands::keyboard(bool on) {
    form::Form& form = w_.form();
    if (!on) check(form, row("Cmod").controls[0]);
    enable(form, keyboardPlaces(), on);
    show(form, keyboardGroups(), on);
    enable(form, keyboardModes(), on);
}

const std::string& ModelCommands::storedText(const std::string& name) const { return w_.language().table().stored(name); }

void ModelCommands::relay2TreeEntries(bool on) {
    form::Form& form = w_.form();
    using namespace lang::doorphone;
    treeEntry(form, kRelay2TreeItem, on ? storedText(kRelayTwoTreeText) : std::string());
    treeEntry(form, kRelay2CodesTreeItem, on ? storedText(kExternalCodesTwoTreeText) : std::string());
}

void ModelCommands::relay2(bool on) {
    form::Form& form = w_.form();
    relay2TreeEntries(on);
    enable(form, relay2Delay(), on);
    show(form, relay2Groups(), on);
    if (!on) check(form, row("Mor2").controls[0]);
}

void ModelCommands::externalPower(bool on) {
    form::Form& form = w_.form();
    if (!on) {
        check(form, row("Mor1").controls[0]);
        check(form, row("Expw").control(), false);
    }
    enable(form, externalPowerControls(), on);
}

void ModelCommands::exitButtons(bool on) {
    form::Form& form = w_.form();
    for (const char* exit : {"Exb1", "Exb2"}) {
        enable(form, {row(exit).groupBox}, on);
        if (!on) check(form, row(exit).controls[0]);
        enable(form, buttonsFrom(exit), on);
    }
}

void ModelCommands::clock(bool on) {
    form::Form& form = w_.form();
    if (!on) check(form, params::controls::kAutoDayNightSwitch, false);
    enable(form, clockControls(), on);
    show(form, {params::controls::kScheduleGroup}, on);
}

void ModelCommands::showAllButtons() {
    form::Form& form = w_.form();
    for (int b = 1; b <= params::kButtonCount; ++b) buttonRow(form, b, true);
    const std::string& buttons = storedText(lang::doorphone::kButtonsTreeText);
    for (int g = 0; g < params::kButtonPageCount; ++g) {
        show(form, {params::firstHeadingLabel(g), params::secondHeadingLabel(g)}, true);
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

std::unique_ptr<ModelCommands> installModelCommands(DocumentCore& window) {
    auto commands = std::make_unique<ModelCommands>(window);
    ModelCommands* m = commands.get();
    window.form().setChangeRule(params::controls::kModelList, [m](form::Control&) { m->ComboBox16Change(); });
    return commands;
}

}  // namespace ostil::document
