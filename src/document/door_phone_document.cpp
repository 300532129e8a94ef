/*
 * Builds the door-phone document. Handlers and command groups are installed first and the write
 * safeguards last. Forw then runs the start-up sequence: config, language, model defaults, the
 * cable and a settings file named on the command line. Transfers begin in startTransfer(), which
 * sends writes through the safeguards and reads directly to the engine. Timer2Timer shares each
 * tick between a pending log failure, the safeguards' next step and the link supervisor. FormClose
 * saves and writes Config.ini, and returns false whenever the window must stay open.
 */
#include "document/door_phone_document.h"

#include "document/clock_setting.h"
#include "document/field_rules.h"
#include "document/main_window_form.h"
#include "document/model_commands.h"
#include "document/phone_number_sheet_commands.h"
#include "document/schedule.h"
#include "document/settings_file_commands.h"
#include "document/write_safeguards.h"
#include "params/door_phone_controls.h"
#include "params/parameter_catalogue.h"
#include "platform/codepage.h"
#include "platform/host.h"

#include <cctype>
#include <functional>
#include <utility>

namespace ostil::document {
namespace {

// Strips trailing blanks first, then skips leading ones: " bvs " becomes "bvs".
std::string trimBlanks(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// safeguards_ is created last, yet startTransfer, Timer2Timer and readOrCreateConfig dereference
// it, so none of them may run before construction ends.
DoorPhoneDocument::DoorPhoneDocument(DocumentServices services) : DocumentCore(std::move(services)) {
    wireHandlers();
    models_ = installModelCommands(*this);
    installSettingsFileCommands(*this);
    installNumberSheetCommands(*this);
    installFieldRules(*this);
    installSchedule(*this);
    installClockCommands(*this, doorPhone());
    safeguards_ = std::make_unique<WriteSafeguards>(*this);
}

DoorPhoneDocument::~DoorPhoneDocument() = default;

// The checks run in this order. A running transfer refuses without side effects. A missing cable
// refuses, restarting the supervisor only for a parameter write. A parameter write then needs the
// button count confirmed.
bool DoorPhoneDocument::startTransfer(TransferCommand command) {
    const bool writesParams = doorphone::writesParameters(command);
    if (doorPhone().inTransferMode()) return false;
    if (!link().Connected) {
        if (writesParams) supervisorTimer().start();
        return false;
    }
    if (writesParams) {
        if (!confirmButtonCount()) return false;
        supervisorTimer().start();
    }
    form().requestFocus(params::controls::kStatusBar);
    // Writes go through the safeguards so that a copy or read-back can surround them; reads go
    // straight to the engine.
    if (doorphone::writes(command)) return safeguards_->startWrite(command);
    return doorPhone().start(command);
}

bool DoorPhoneDocument::confirmButtonCount() {
    form::Control* buttons = form().find(params::controls::kBasicButtonsField);
    // With no button-count field, or a hidden one, there is nothing to confirm, so the write goes
    // ahead.
    if (!buttons || !buttons->visible()) return true;
    std::string question = buttonCountQuestion(text("Message", 59, "Are you sure, that number of buttons on basic modul is OK"),
                                               form().edit(params::controls::kBasicButtonsField).text());
    // No is the default answer, so only an explicit Yes lets the write start.
    if (ui().askYesNo({question, text("Message", 60, "Atention!!!"), MessageIcon::None, Answer::No})) return true;
    // On decline, the pending number half is dropped and the supervisor restarted, as if the
    // transfer had ended. The first page is then shown so the field can be corrected.
    doorPhone().dropNumberHalf();
    supervisorTimer().start();
    TreeView1Change(0);
    // The tree marks the page shown, then the field to check takes the focus.
    form().requestFocus(lang::doorphone::treeItemName(0));
    form().requestFocus(params::controls::kBasicButtonsField);
    return false;
}

void DoorPhoneDocument::modelTableRead(const lang::ModelTable& models) { models_->fillModelList(models); }

void DoorPhoneDocument::applyModelDefaults() { models_->ApplyModelDefaults(); }

void DoorPhoneDocument::applyModelTemplate() { models_->ApplyModelTemplate(); }

void DoorPhoneDocument::loadSettingsFile(const std::string& path) {
    const std::string previousName = settingsFileName();
    setSettingsFileName(path);
    // The loader gets the name that was current before path replaced it.
    LoadSettingsFile(*this, previousName);
}

bool DoorPhoneDocument::saveSettingsAs() { return Saveas1Click(*this); }

void DoorPhoneDocument::wireHandlers() {
    auto on = [this](const std::string& name, std::function<void()> handler) {
        form().setClickRule(name, [handler = std::move(handler)](form::Control&) { handler(); });
    };
    on("LogFile1", [this] { LogFile1Click(); });
    on("Language1", [this] { Language1Click(); });
    const auto& entries = languageMenuEntries();
    // Each language entry's handler captures its index, so entry i calls LanguageEntryClick(i).
    for (size_t i = 0; i < entries.size(); ++i) on(entries[i], [this, i] { LanguageEntryClick(static_cast<int>(i)); });
    // Door-phone transfers.
    for (TransferCommand command : kTransferCommands)
        on(std::string(transferMenuItem(command)), [this, command] { startTransfer(command); });
    on(params::controls::kNightImage, [this] { Image2Click(); });
    // The night and day images share one handler.
    on(params::controls::kDayImage, [this] { Image2Click(); });
    on(lang::doorphone::kCancelTransferButton, [this] { doorPhone().cancel(); });
}

void DoorPhoneDocument::Forw(const std::vector<std::string>& args) {
    // 1. A clean start: no transfer follow-ups, link commands off until the cable is open.
    EnableLinkCommands(false);
    doorPhone().dropNumberHalf();
    transferState().FirmwareNeedsF = false;
    restoreProgramFolder();
    form().pageControl(params::controls::kPages).setActivePage(0);
    TreeView1Change(0);
    form().get<form::Page>(params::findParameter("Kren")->page).setVisible(true);  // the code relay's page
    setProposesFileName(false);
    form().setCaption(windowTitle("OstilSet"));

    // 2. The Language menu.
    fillLanguageMenu();

    // 3. Config.ini.
    readOrCreateConfig();
    if (languageOverride()) setLanguageFile(*languageOverride());
    if (modelOverride()) {
        setStartModelIndex(*modelOverride());
        form().combo(params::controls::kModelList).setItemIndex(*modelOverride());
    }

    // 4. A fresh communication log; one that was on but cannot be written is told of.
    if (log().LogEnabled()) openLog();
    else if (!log().error().empty()) tellLogNotWritten(log().error());

    // 5. Language, then the model's defaults and template.
    if (languageFile().size() > 8) applyLanguage();
    applyModelDefaults();
    applyModelTemplate();
    observers().notify([](DocumentObserver& o) { o.modelApplied(); });

    // 6. Captions that depend on the state.
    refreshLanguageTexts();

    // 7. The cable.
    link().ConnectLink();
    // Polling is switched on only when the cable opened.
    if (link().Connected) doorPhone().setPollEnabled(true);

    // 8. A settings file named on the command line.
    handleCommandLine(args);
    setModified(false);
    refreshStatusBar();
}

void DoorPhoneDocument::readOrCreateConfig() {
    log().close();
    TProgramConfig config;
    const bool found = config.read(configPath());
    // The safeguards take their settings whether or not the file was found.
    safeguards_->takeFrom(config);
    if (found) {
        setLanguageFile(programFolder() + config.Lang);
        setStartModelIndex(config.Communicator);
        // The log opens only when the config asks for it and the program folder may be written.
        if (config.LogFile == 1 && !services().leaveFolderAlone) log().open(logPath());
        if (form().has(params::controls::kModelList)) form().combo(params::controls::kModelList).setItemIndex(config.Communicator);
    } else {
        setLanguageFile(programFolder() + TProgramConfig::kDefaultLanguage);
        // A missing config gets the default language and is written back, unless the folder is to
        // be left alone.
        if (!services().leaveFolderAlone) saveConfig(config);
    }
}

void DoorPhoneDocument::Timer2Timer() {
    if (logFailurePending() && !doorPhone().inTransferMode()) tellLogNotWritten(takeLogFailure());
    // A write's copy or read-back comes between the transfers, as the number half does.
    if (!doorPhone().inTransferMode() && !doorPhone().numberHalfPending() && safeguards_->runNextStep()) return;
    supervisor_.Timer2Timer();
}

void DoorPhoneDocument::handleCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        setSettingsFileName({});
        return;
    }
    // Only the first argument is looked at.
    const std::string named = args[0];
    setSettingsFileName(named);
    if (cp1250Length(named) < 8) {  // characters, as the file system of the original counted them
        showMessage(text("Message", 21, "Nebyl vybrán žádný soubor"));
        return;
    }
    size_t dot = named.rfind('.');
    // The extension is the text after the last dot, trimmed and upper-cased: "x.bvs " gives "BVS",
    // and a name without a dot gives "".
    std::string extension = dot == std::string::npos ? std::string() : upper(trimBlanks(named.substr(dot + 1)));
    if (extension == "BVS") {
        // Until the file has loaded, no settings file is current.
        const std::string path = named;
        setSettingsFileName({});
        loadSettingsFile(path);
    } else {
        showMessage(text("Message", 22, "Selected file is not settings for DoorPhone Ostil"));
        setSettingsFileName({});
    }
}

// Declining to save skips straight to writing Config.ini.
bool DoorPhoneDocument::FormClose() {
    const Answer save = askToSave();
    if (save == Answer::Cancel) return false;
    // A save dialog cancelled or a file that could not be written keeps the
    // window open: closing now would throw the settings away.
    if (save == Answer::Yes && !saveProposingCurrentFile()) return false;
    TProgramConfig config;
    config.Lang = fileNamePart(languageFile());
    config.LogFile = log().LogEnabled() ? 1 : 0;
    safeguards_->storeIn(config);
    // Without a model list, the index read at start-up is kept.
    config.Communicator = form().has(params::controls::kModelList) ? form().combo(params::controls::kModelList).itemIndex() : startModelIndex();
    saveConfig(config);
    // The log closes last, after Config.ini is saved.
    log().closeWithTail();
    return true;
}

}  // namespace ostil::document
