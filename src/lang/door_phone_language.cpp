#include "lang/door_phone_language.h"

#include "lang/door_phone_texts.h"
#include "lang/language_file_check.h"

namespace ostil::lang {

using namespace doorphone;

DoorPhoneLanguage::DoorPhoneLanguage(FormSet forms)
    : applier_(std::move(forms)), table_(doorPhoneTexts()), models_(readModelTable(table_, {})) {
    applier_.runAction = [this](const std::string& action) { runAction(action); };
}

void DoorPhoneLanguage::apply(std::string& languageFile) {
    const LanguageFileCheck check = checkLanguageFile(languageFile, programFolder, kConfigFileName, kFallbackLanguageFile, leaveFolderAlone);
    languageFile = check.languageFile;
    // The program goes on with its built-in texts for whatever the file lacks.
    if (check.fallbackMissing && showMessage) showMessage(kLanguageFileError);
    if (writeLogLine) writeLogLine(kLanguageLogPrefix + languageFile);

    table_.load(languageFile);
    applier_.programFolder = programFolder;
    applier_.apply(table_);
}

void DoorPhoneLanguage::runAction(const std::string& action) {
    if (action == kActionPageTitle) {
        showPageTitle();
    } else if (action == kActionModelTable) {
        models_ = readModelTable(table_, programFolder);
        if (onModelTable) onModelTable(models_);
    } else if (action == kActionModelTemplate) {
        if (applyModelTemplate) applyModelTemplate();
    }
}

void DoorPhoneLanguage::showPageTitle() {
    form::Form* main = findForm(applier_.forms(), kMainForm);
    if (!main || !main->has(kPageTitleLabel)) return;

    std::string selected = selectedTreeItem ? selectedTreeItem() : std::string();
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
