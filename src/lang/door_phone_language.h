#pragma once
// Applying a language file to the door-phone configurator's windows.
//
//   DoorPhoneLanguage lang({&main, &about, &help, ...});
//   lang.programFolder = folder;
//   lang.setHost(&host);            // messages, the log, the model list and template
//   lang.apply(languageFile);       // may switch languageFile to the fallback
//   lang.table().text("Message", 3);
//
// Windows that do not exist yet (or lack a control) are simply not touched.
#include "lang/language_applier.h"
#include "lang/language_table.h"
#include "lang/model_table.h"

#include <string>

namespace ostil::lang {

// What applying a language asks of the program; every member does nothing unless overridden.
class DoorPhoneLanguageHost {
public:
    virtual ~DoorPhoneLanguageHost() = default;
    // A message box with an OK button.
    virtual void languageMessage(const std::string& /*text*/) {}
    // A line of the communication log (ignored while the log is off).
    virtual void languageLogLine(const std::string& /*line*/) {}
    // The model table has been read: build the model list, select the start model, show its picture.
    virtual void modelTableRead(const ModelTable& /*models*/) {}
    // Last step: apply the template of the selected model.
    virtual void applyModelTemplate() {}
    // Name of the selected page-tree entry; empty: the entry whose tag is the
    // active page of the page control.
    virtual std::string selectedTreeItem() const { return {}; }
};

class DoorPhoneLanguage {
public:
    explicit DoorPhoneLanguage(FormSet forms = {});

    void setForms(FormSet forms) { applier_.setForms(std::move(forms)); }

    // The program folder (trailing separator optional).
    std::string programFolder;
    // True: a missing language file never deletes the folder's Config.ini.
    bool leaveFolderAlone = false;

    // Who is told and asked while a language is applied (nullptr: nobody).
    void setHost(DoorPhoneLanguageHost* host) { host_ = host ? host : &noHost_; }

    // Reads `languageFile` and applies every text. When the file is missing and a
    // Config.ini exists, Config.ini is deleted and `languageFile` becomes the
    // English file of the program folder (with a message if that is missing too).
    void apply(std::string& languageFile);

    const TLanguageTable& table() const { return table_; }
    const ModelTable& models() const { return models_; }

private:
    void runAction(const std::string& action);
    void showPageTitle();

    DoorPhoneLanguageHost noHost_;
    DoorPhoneLanguageHost* host_ = &noHost_;
    LanguageApplier applier_;
    TLanguageTable table_;
    ModelTable models_;
};

}  // namespace ostil::lang
