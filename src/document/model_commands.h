#pragma once
// The door-phone model: the model list in ComboBox16, the model's picture in
// Image3, its template (which features the main window offers, the button count,
// the label kind and the cable kind) and its default parameter values.
//
//   window.applyModelTemplate();
//   window.models().MaxBasicButtons;  // limit of Edit91
//   window.models().LabelKind;        // which label sheets Print labels uses
#include "files/model_template.h"
#include "lang/model_table.h"

#include <memory>
#include <string>

namespace ostil::document {

class DocumentCore;

class ModelCommands {
public:
    explicit ModelCommands(DocumentCore& window) : w_(window) {}
    ModelCommands(const ModelCommands&) = delete;
    ModelCommands& operator=(const ModelCommands&) = delete;

    // The model table read with a language: refills the model list, selects
    // the window's start model and shows that model's picture.
    void fillModelList(const lang::ModelTable& models);
    void ApplyModelPicture();
    // The "Enable" section of the selected model's template, or the basic set.
    void ApplyModelTemplate();
    // The "Defaults" section of the same file, or the built-in set.
    void ApplyModelDefaults();
    void ClearSchedule();
    // The user picked another model: log, picture and template; values stay.
    void ComboBox16Change();

    // Largest button count of the basic module (the limit of Edit91).
    int MaxBasicButtons = 2;
    // "0" no labels, "4" four-panel sheets, anything else the button label sheets.
    std::string LabelKind = "2";

    // The table of the last language applied; empty paths before the first.
    const lang::ModelTable& models() const { return models_; }
    // Template and picture files of the selected model; empty when nothing is selected.
    std::string templatePath() const;
    std::string picturePath() const;

private:
    int selectedSlot() const;
    void applyFeatures(const files::TModelFeatures& f);
    void applyBasicSet();
    void keypadProgram(bool allowed);
    void basicModule(const files::TModelFeatures& f);
    void keyboard(bool on);
    void relay2(bool on);
    void relay2TreeEntries(bool on);
    const std::string& storedText(const std::string& name) const;
    void externalPower(bool on);
    void exitButtons(bool on);
    void clock(bool on);
    void showAllButtons();
    void limitButtons(int buttons);
    void log(const std::string& line);
    bool keypadProgramExists() const;

    DocumentCore& w_;
    lang::ModelTable models_;
};

// Creates the window's ModelCommands (the window holds it and hands it the model
// table, defaults and template) and binds the model box's change rule.
std::unique_ptr<ModelCommands> installModelCommands(DocumentCore& window);

}  // namespace ostil::document
