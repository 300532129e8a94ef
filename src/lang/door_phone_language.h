#pragma once
// Applying a language file to the door-phone configurator's windows.
//
//   DoorPhoneLanguage lang({&main, &about, &help, ...});
//   lang.programFolder = folder;
//   lang.showMessage = ...; lang.writeLogLine = ...;
//   lang.onModelTable = ...;        // refill the model list, select, show the picture
//   lang.applyModelTemplate = ...;  // template of the selected model
//   lang.apply(languageFile);       // may switch languageFile to the fallback
//   lang.table().text("Message", 3);
//
// Windows that do not exist yet (or lack a control) are simply not touched.
#include "lang/language_applier.h"
#include "lang/language_table.h"
#include "lang/model_table.h"

#include <functional>
#include <string>

namespace ostil::lang {

class DoorPhoneLanguage {
public:
    explicit DoorPhoneLanguage(FormSet forms = {});

    void setForms(FormSet forms) { applier_.setForms(std::move(forms)); }

    // The program folder (trailing separator optional).
    std::string programFolder;
    // True: a missing language file never deletes the folder's Config.ini.
    bool leaveFolderAlone = false;

    // A message box with an OK button.
    std::function<void(const std::string& text)> showMessage;
    // The communication log's line writer; it ignores lines while the log is off.
    std::function<void(const std::string& line)> writeLogLine;
    // The model table has been read: build the model list, select the start model, show its picture.
    std::function<void(const ModelTable& models)> onModelTable;
    // Last step: apply the template of the selected model.
    std::function<void()> applyModelTemplate;
    // Name of the selected page-tree entry. Unset or empty: the entry whose tag is
    // the active page of the page control.
    std::function<std::string()> selectedTreeItem;

    // Reads `languageFile` and applies every text. When the file is missing and a
    // Config.ini exists, Config.ini is deleted and `languageFile` becomes the
    // English file of the program folder (with a message if that is missing too).
    void apply(std::string& languageFile);

    const TLanguageTable& table() const { return table_; }
    const ModelTable& models() const { return models_; }

private:
    void runAction(const std::string& action);
    void showPageTitle();

    LanguageApplier applier_;
    TLanguageTable table_;
    ModelTable models_;
};

}  // namespace ostil::lang
