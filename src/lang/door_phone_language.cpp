/*
 * Applies a language file to the configurator's windows through a LanguageApplier and answers the
 * action steps that the applier reaches in the text list: the page title, rereading the model
 * table and applying the model template. The constructor reads the model table from the built-in
 * texts only, so models() holds a value before apply. apply checks the file, loads it into the
 * table and then runs the whole list. Host calls go to noHost_ until setHost names a host.
 */
#include "lang/door_phone_language.h"

#include "lang/door_phone_texts.h"
#include "lang/language_file_check.h"

namespace ostil::lang {

using namespace doorphone;

DoorPhoneLanguage::DoorPhoneLanguage(FormSet forms)
    : applier_(std::move(forms)), table_(doorPhoneTexts()), models_(readModelTable(table_, {})) {
    // The applier calls back for each action step in the list. The lambda captures this, tying the
    // callback to this object's table, models and host.
    applier_.runAction = [this](const std::string& action) { runAction(action); };
}

void DoorPhoneLanguage::apply(std::string& languageFile) {
    const LanguageFileCheck check = checkLanguageFile(languageFile, programFolder, kConfigFileName, kFallbackLanguageFile, leaveFolderAlone);
    // The check may switch the name to the fallback file, and the caller sees that change through
    // the reference.
    languageFile = check.languageFile;
    // The program goes on with its built-in texts for whatever the file lacks.
    if (check.fallbackMissing) host_->languageMessage(kLanguageFileError);
    host_->languageLogLine(kLanguageLogPrefix + languageFile);

    table_.load(languageFile);
    // Copied at every apply, so a programFolder set after construction is the one used.
    applier_.programFolder = programFolder;
    applier_.apply(table_);
}

void DoorPhoneLanguage::runAction(const std::string& action) {
    if (action == kActionPageTitle) {
        showPageTitle();
    } else if (action == kActionModelTable) {
        // Read again once the loaded texts are in the table, now with the program folder.
        models_ = readModelTable(table_, programFolder);
        host_->modelTableRead(models_);
    } else if (action == kActionModelTemplate) {
        host_->applyModelTemplate();
    }
}

void DoorPhoneLanguage::showPageTitle() {
    form::Form* main = findForm(applier_.forms(), kMainForm);
    if (!main || !main->has(kPageTitleLabel)) return;

    std::string selected = host_->selectedTreeItem();
    // With no selection from the host, the tree item whose tag equals the active page is used. The
    // title changes only when a control of the chosen name is found.
    if (selected.empty()) {
        auto* pages = dynamic_cast<form::PageControl*>(main->find(kPageControl));
        if (!pages) return;
        for (form::Control* c : main->controls())
            if (c->kind() == form::Kind::TreeItem && c->tag() == pages->activePage()) {
                selected = c->name();
                break;
            }
    }
    if (form::Control* item = main->find(selected)) main->find(kPageTitleLabel)->setCaption(item->caption());
}

}  // namespace ostil::lang
