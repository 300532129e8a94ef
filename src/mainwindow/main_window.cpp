#include "mainwindow/main_window.h"

#include "lang/door_phone_texts.h"
#include "link/cable_kinds.h"

#include "mainwindow/about_commands.h"
#include "about/about_window.h"
#include "about/help_window.h"
#include "firmware/firmware_window.h"
#include "mainwindow/clock_setting.h"
#include "mainwindow/label_command.h"
#include "mainwindow/firmware_command.h"
#include "mainwindow/tone_command.h"
#include "mainwindow/main_window_form.h"
#include "mainwindow/model_commands.h"
#include "mainwindow/parameter_pages.h"
#include "mainwindow/print_command.h"
#include "mainwindow/settings_file_commands.h"
#include "mainwindow/phone_number_sheet_commands.h"
#include "mainwindow/write_safeguards.h"
#include "lang/file_notices.h"
#include "platform/codepage.h"
#include "platform/host.h"
#include "params/door_phone_controls.h"
#include "params/parameter_catalogue.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <utility>
#include <sys/stat.h>

namespace ostil::mainwindow {
namespace {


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

MainWindow::~MainWindow() = default;

MainWindowServices MainWindow::withUi(MainWindowServices services, UserInterface& ui) {
    return {services.clock,          services.bus, ui, std::move(services.programFolder),
            std::move(services.startProgram), services.leaveFolderAlone};
}

MainWindow::MainWindow(MainWindowServices services)
    : translatingUi_(services.ui, [this]() -> const lang::TLanguageTable& { return language_.table(); }),
      services_(withUi(std::move(services), translatingUi_)), form_("TForm1"), link_(services_.bus, services_.clock),
      log_(services_.clock, [this](const std::string& reason) { logFailed(reason); }) {
    if (!services_.startProgram) services_.startProgram = ostil::startProgram;
    programFolder_ = services_.programFolder;
    buildMainWindowFrame(form_);
    addParameterPages(form_);
    link_.onDeviceList = [this](const std::string& list) {
        if (auto* hidden = dynamic_cast<form::Label*>(form_.find(params::controls::kFirmwareListLabel))) hidden->setCaption(list);
    };
    wireHandlers();
    wireLanguage();
    binding_.bind(engine_);
    models_ = installModelCommands(*this);
    installSettingsFileCommands(*this);
    installNumberSheetCommands(*this);
    installPrintCommand(*this);
    labelWindows_ = installLabelCommand(*this);
    toneSamples_ = installToneCommand(*this);
    installFieldRules(*this);
    aboutWindow_ = std::make_unique<about::AboutWindow>(language_.table(), programFolder_);
    helpWindow_ = std::make_unique<about::HelpWindow>();
    installAboutAndHelp(*this);
    firmwareWindow_ = installFirmwareUpgrade(*this);
    form_.onUserChange = [this](form::Control&) { setModified(true); };
    installClockCommands(*this, engine_);
    safeguards_ = std::make_unique<WriteSafeguards>(*this);
}

void MainWindow::noteTransfer(const std::string& note) {
    observers_.notify([&note](MainWindowObserver& o) { o.transferNoted(note); });
}


bool MainWindow::startTransfer(TransferCommand command) {
    const bool writesParams = doorphone::writesParameters(command);
    if (engine_.inTransferMode()) return false;
    if (!link_.Connected) {
        if (writesParams) supervisorTimer_.start();
        return false;
    }
    if (writesParams) {
        if (!confirmButtonCount()) return false;
        supervisorTimer_.start();
    }
    form_.requestFocus(params::controls::kStatusBar);
    if (doorphone::writes(command)) return safeguards_->startWrite(command);
    return engine_.start(command);
}

bool MainWindow::confirmButtonCount() {
    form::Control* buttons = form_.find(params::controls::kBasicButtonsField);
    if (!buttons || !buttons->visible()) return true;
    std::string question = buttonCountQuestion(text("Message", 59, "Are you sure, that number of buttons on basic modul is OK"),
                                               form_.edit(params::controls::kBasicButtonsField).text());
    if (ui().askYesNo({question, text("Message", 60, "Atention!!!"), MessageIcon::None, Answer::No})) return true;
    engine_.dropNumberHalf();
    supervisorTimer_.start();
    TreeView1Change(0);
    // The tree marks the page shown, then the field to check takes the focus.
    form_.requestFocus(lang::doorphone::treeItemName(0));
    form_.requestFocus(params::controls::kBasicButtonsField);
    return false;
}

void MainWindow::switchDayNight() {
    if (!link_.Connected || engine_.inTransferMode()) return;
    form_.requestFocus(params::controls::kStatusBar);
    services_.clock.processMessages();
    transfer_.DayModeFlag = !transfer_.DayModeFlag;
    // Both pictures stay hidden until a status reply tells the mode in force.
    form_.image(params::controls::kNightImage).setVisible(false);
    form_.image(params::controls::kDayImage).setVisible(false);
    engine_.switchDayNight(transfer_.DayModeFlag);
}

void MainWindow::wireLanguage() {
    language_.setForms({&form_});
    language_.setHost(this);
}

void MainWindow::languageMessage(const std::string& text) { showMessage(text); }

void MainWindow::languageLogLine(const std::string& line) { log_.WriteLogLine(line); }

void MainWindow::modelTableRead(const lang::ModelTable& models) { models_->fillModelList(models); }

void MainWindow::applyLanguage() {
    language_.programFolder = programFolder_;
    language_.leaveFolderAlone = services_.leaveFolderAlone;
    language_.apply(languageFile_);
    refreshLanguageTexts();
    observers_.notify([](MainWindowObserver& o) { o.languageApplied(); });
}

void MainWindow::applyModelDefaults() { models_->ApplyModelDefaults(); }

void MainWindow::applyModelTemplate() { models_->ApplyModelTemplate(); }

void MainWindow::loadSettingsFile(const std::string& path) {
    const std::string previousName = settingsFileName_;
    settingsFileName_ = path;
    LoadSettingsFile(*this, previousName);
}

bool MainWindow::saveSettingsAs() { return Saveas1Click(*this); }

void MainWindow::addLanguageForm(form::Form& f) {
    forms_.push_back(&f);
    lang::FormSet set{&form_};
    for (form::Form* other : forms_) set.push_back(other);
    language_.setForms(set);
}

void MainWindow::wireHandlers() {
    auto on = [this](const std::string& name, std::function<void()> handler) {
        form_.setClickRule(name, [handler = std::move(handler)](form::Control&) { handler(); });
    };
    on("LogFile1", [this] { LogFile1Click(); });
    on("Language1", [this] { Language1Click(); });
    const auto& entries = languageMenuEntries();
    for (size_t i = 0; i < entries.size(); ++i) on(entries[i], [this, i] { LanguageEntryClick(static_cast<int>(i)); });
    on("Exit1", [this] { Exit1Click(); });
    on("key1", [this] { key1Click(); });
    on("Packtree1", [this] { Packtree1Click(); });
    on("Unpacktree1", [this] { Unpacktree1Click(); });
    // Door-phone transfers.
    for (TransferCommand command : kTransferCommands)
        on(std::string(transferMenuItem(command)), [this, command] { startTransfer(command); });
    on(params::controls::kNightImage, [this] { Image2Click(); });
    on(params::controls::kDayImage, [this] { Image2Click(); });
    on(lang::doorphone::kCancelTransferButton, [this] { engine_.cancel(); });
}

std::string MainWindow::text(const std::string& section, int key, const std::string& builtIn) const {
    const auto& table = language_.table();
    return table.has(section, key) ? table.text(section, key) : builtIn;
}

std::string MainWindow::text(const lang::doorphone::OwnText& ownText, const std::string& insert) const {
    std::string s = text(ownText.section, ownText.key, ownText.builtIn);
    if (const std::size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, insert);
    return s;
}

std::string MainWindow::windowTitle(const std::string& programTitle) const {
    return programTitle + "  " + " V" + versionText().substr(0, 4);
}

void MainWindow::setModalWindows(form::ModalWindows* windows) {
    modalWindows_ = windows;
    labelWindows_->setModalWindows(windows);
}

void MainWindow::showModal(const std::string& formName) {
    if (modalWindows_) modalWindows_->showModal(formName);
}

print::PrintHost* MainWindow::printHost() const { return display_ ? display_->printer() : nullptr; }

void MainWindow::showMessage(const std::string& message, MessageIcon icon) {
    services_.ui.showMessage(message, kApplicationTitle, icon);
}

void MainWindow::EnableLinkCommands(bool enable) {
    // Commands grey for want of a cable say so in their hint; the day/night pictures
    // keep the hints the language gives them.
    using lang::doorphone::TransferText;
    std::string hint;
    if (!enable && !link_.Connected) {
        const std::string cable = link_.UseZemiCable ? link::kZemiCable.description : link::kVrdkCable.description;
        hint = text(lang::doorphone::transferText(TransferText::NoCableHint), "\"" + cable + "\"");
    }
    for (const std::string& name : linkCommands()) {
        form::Control* c = form_.find(name);
        if (!c) continue;
        c->setEnabled(enable);
        if (c->kind() == form::Kind::MenuItem || c->kind() == form::Kind::Button) c->setHint(hint);
    }
}

void MainWindow::Forw(const std::vector<std::string>& args) {
    // 1. A clean start: no transfer follow-ups, link commands off until the cable is open.
    startKeypadOnClose_ = false;
    EnableLinkCommands(false);
    engine_.dropNumberHalf();
    transfer_.FirmwareNeedsF = false;
    programFolder_ = services_.programFolder;
    form_.pageControl(params::controls::kPages).setActivePage(0);
    TreeView1Change(0);
    form_.get<form::Page>(params::findParameter("Kren")->page).setVisible(true);  // the code relay's page
    proposeFileName_ = false;
    form_.setCaption(windowTitle("OstilSet"));

    // 2. The Language menu.
    fillLanguageMenu();

    // 3. Config.ini.
    readOrCreateConfig();
    if (languageOverride_) languageFile_ = *languageOverride_;
    if (modelOverride_) {
        startModelIndex_ = *modelOverride_;
        form_.combo(params::controls::kModelList).setItemIndex(*modelOverride_);
    }

    // 4. A fresh communication log; one that was on but cannot be written is told of.
    if (log_.LogEnabled()) openLog();
    else if (!log_.error().empty()) tellLogNotWritten(log_.error());

    // 5. Language, then the model's defaults and template.
    if (languageFile_.size() > 8) applyLanguage();
    applyModelDefaults();
    applyModelTemplate();
    observers_.notify([](MainWindowObserver& o) { o.modelApplied(); });

    // 6. Captions that depend on the state.
    refreshLanguageTexts();

    // 7. The cable.
    link_.ConnectLink();
    if (link_.Connected) engine_.setPollEnabled(true);

    // 8. A settings file named on the command line.
    handleCommandLine(args);
    setModified(false);
    refreshStatusBar();
}

void MainWindow::refreshLanguageTexts() {
    refreshLogSwitch();
    form_.setCaption(windowTitle(text("Info", 1, "OstilSet")));
    const auto& entries = languageMenuEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        form_.menuItem(entries[i]).setChecked(!languagePaths_[i].empty() && languagePaths_[i] == languageFile_);
    if (treeIndex_ >= 0 && treeIndex_ < static_cast<int>(pageTree().size()))
        form_.label(params::controls::kPageTitle).setCaption(form_.treeItem(treeItemName(treeIndex_)).caption());
    refreshStatusBar();
}

void MainWindow::setModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    observers_.notify([](MainWindowObserver& o) { o.documentChanged(); });
}

std::string MainWindow::settingsFolder() const { return lastSettingsFolder_.empty() ? documentsFolderOf(programFolder_) : lastSettingsFolder_; }

void MainWindow::fillLanguageMenu() {
    const auto& entries = languageMenuEntries();
    languagePaths_.fill("");
    for (const std::string& e : entries) form_.menuItem(e).setVisible(false);
    form_.menuItem(entries[0]).setCaption("none");
    form_.menuItem(entries[0]).setVisible(true);
    std::vector<std::string> files = listProgramFiles(programFolder_, "*.LNG");
    for (size_t i = 0; i < files.size() && i < entries.size(); ++i) {
        const std::string& name = files[i];
        auto& item = form_.menuItem(entries[i]);
        // A file name is plain text: an "&" in it is no mnemonic.
        std::string caption = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
        for (size_t at = caption.find('&'); at != std::string::npos; at = caption.find('&', at + 2)) caption.insert(at, "&");
        item.setCaption(caption);
        item.setVisible(true);
        languagePaths_[i] = programFilePath(programFolder_, name);
    }
}

void MainWindow::readOrCreateConfig() {
    log_.close();
    TProgramConfig config;
    const bool found = config.read(configPath());
    safeguards_->takeFrom(config);
    if (found) {
        languageFile_ = programFolder_ + config.Lang;
        startModelIndex_ = config.Communicator;
        if (config.LogFile == 1 && !services_.leaveFolderAlone) log_.open(logPath());
        if (form_.has(params::controls::kModelList)) form_.combo(params::controls::kModelList).setItemIndex(config.Communicator);
    } else {
        languageFile_ = programFolder_ + TProgramConfig::kDefaultLanguage;
        if (!services_.leaveFolderAlone) saveConfig(config);
    }
}

void MainWindow::saveConfig(const TProgramConfig& config) {
    std::string reason;
    if (config.write(configPath(), &reason) || configNoticeGiven_) return;
    // Once: the program works on without it.
    configNoticeGiven_ = true;
    showMessage(lang::configNotSavedText(configPath(), reason), MessageIcon::Warning);
}

bool MainWindow::openLog() {
    // Opening always starts a fresh file with the head lines.
    return log_.open(logPath());
}

void MainWindow::tellLogNotWritten(const std::string& reason) {
    refreshLogSwitch();
    showMessage(lang::logNotWrittenText(logPath(), reason), MessageIcon::Warning);
}

void MainWindow::logFailed(const std::string& reason) {
    // The log failed under a line some part was writing: it is told at the next
    // supervisor tick outside a transfer, not in the middle of that part's work.
    logFailure_ = reason;
    refreshLogSwitch();
}

void MainWindow::Timer2Timer() {
    if (!logFailure_.empty() && !engine_.inTransferMode()) {
        const std::string reason = std::exchange(logFailure_, {});
        tellLogNotWritten(reason);
    }
    // A write's copy or read-back comes between the transfers, as the number half does.
    if (!engine_.inTransferMode() && !engine_.numberHalfPending() && safeguards_->runNextStep()) return;
    supervisor_.Timer2Timer();
}

void MainWindow::handleCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        settingsFileName_.clear();
        return;
    }
    settingsFileName_ = args[0];
    if (cp1250Length(settingsFileName_) < 8) {  // characters, as the file system of the original counted them
        showMessage(text("Message", 21, "Nebyl vybrán žádný soubor"));
        return;
    }
    size_t dot = settingsFileName_.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : upper(trimBlanks(settingsFileName_.substr(dot + 1)));
    if (extension == "BVS") {
        // Until the file has loaded, no settings file is current.
        const std::string path = settingsFileName_;
        settingsFileName_.clear();
        loadSettingsFile(path);
    } else {
        showMessage(text("Message", 22, "Selected file is not settings for DoorPhone Ostil"));
        settingsFileName_.clear();
    }
}

Answer MainWindow::askToSave() {
    return services_.ui.ask({text("Message", 44, "Want you save the data with the settings?"),
                             text("Message", 45, "Save file"), MessageIcon::None, Answer::Yes, true});
}

bool MainWindow::saveProposingCurrentFile() {
    proposeFileName_ = true;
    return saveSettingsAs();
}

bool MainWindow::mayDiscardChanges() {
    if (!modified_) return true;
    const Answer save = askToSave();
    if (save == Answer::Cancel) return false;
    // A save dialog cancelled or a file that could not be written keeps the values.
    return save == Answer::No || saveProposingCurrentFile();
}

bool MainWindow::FormClose() {
    const Answer save = askToSave();
    if (save == Answer::Cancel) {
        startKeypadOnClose_ = false;
        return false;
    }
    // A save dialog cancelled or a file that could not be written keeps the
    // window open: closing now would throw the settings away.
    if (save == Answer::Yes && !saveProposingCurrentFile()) {
        startKeypadOnClose_ = false;
        return false;
    }
    TProgramConfig config;
    config.Lang = fileNamePart(languageFile_);
    config.LogFile = log_.LogEnabled() ? 1 : 0;
    safeguards_->storeIn(config);
    config.Communicator = form_.has(params::controls::kModelList) ? form_.combo(params::controls::kModelList).itemIndex() : startModelIndex_;
    saveConfig(config);
    log_.closeWithTail();
    if (startKeypadOnClose_) startKeypadProgram();
    return true;
}

void MainWindow::startKeypadProgram() {
    // Only a plain file name inside the program folder is started, never a path
    // that a language file could point elsewhere, and never through a shell.
    const std::string path = companionProgramPath(programFolder_, text("Menu", 47, "Klavin.exe"));
    if (!path.empty()) services_.startProgram(path);
}

void MainWindow::LogFile1Click() {
    if (log_.LogEnabled()) log_.close();
    else if (!openLog()) return tellLogNotWritten(log_.error());
    refreshLogSwitch();
}

void MainWindow::refreshLogSwitch() {
    auto& logSwitch = form_.menuItem("LogFile1");
    logSwitch.setCaption(log_.LogEnabled() ? text("Menu", 45, "LogFile is enable") : text("Menu", 46, "LogFile is disable"));
    logSwitch.setChecked(log_.LogEnabled());
}

void MainWindow::Language1Click() { startModelIndex_ = 0; }

void MainWindow::LanguageEntryClick(int entry) {
    if (entry < 0 || entry >= static_cast<int>(languagePaths_.size())) return;
    programFolder_ = services_.programFolder;
    if (entry == 0 && languagePaths_[0].size() <= 4) return;
    if (languagePaths_[static_cast<size_t>(entry)].empty()) return;
    languageFile_ = languagePaths_[static_cast<size_t>(entry)];
    applyLanguage();
}

void MainWindow::TreeView1Change(int treeIndex) {
    if (treeIndex < 0 || treeIndex >= static_cast<int>(pageTree().size())) return;
    treeIndex_ = treeIndex;
    auto& item = form_.treeItem(treeItemName(treeIndex));
    form_.pageControl(params::controls::kPages).setActivePage(item.tag());
    form_.label(params::controls::kPageTitle).setCaption(item.caption());
}

void MainWindow::Packtree1Click() {
    for (form::Control* c : form_.children(params::controls::kPageTree)) static_cast<form::TreeItem*>(c)->setExpanded(false);
}

void MainWindow::Unpacktree1Click() {
    for (form::Control* c : form_.children(params::controls::kPageTree)) static_cast<form::TreeItem*>(c)->setExpanded(true);
}

void MainWindow::key1Click() {
    startKeypadOnClose_ = true;
    Exit1Click();
}

void MainWindow::Exit1Click() {
    if (display_) display_->closeWindow();
    else FormClose();
}

std::string MainWindow::pcClockText() { return localTimeText(services_.clock.wallNow(), "%d.%m.%Y / %H:%M:%S"); }

void MainWindow::refreshStatusBar() {
    const std::string noCable = text(lang::doorphone::transferText(lang::doorphone::TransferText::NoCable));
    form_.panel("StatusPanel0").setCaption("USB: " + (link_.cableAvailable() ? link_.LinkText : noCable));
    form_.panel("StatusPanel0").setHint(link_.Connected && link_.cableAvailable() ? link_.CableInUse : std::string());
    form_.panel("StatusPanel1").setCaption("Firmware: " + transfer_.FirmwareVersionText);
    form_.panel("StatusPanel2").setCaption(text("Menu", 28, "File") + ": " + fileNamePart(settingsFileName_));
    form_.panel("StatusPanel3").setCaption(text("Menu", 29, "Reset") + ": " + transfer_.ResetCount);
    form_.panel("StatusPanel4").setCaption(text("Menu", 30, "Local"));
    if (!settingsFileName_.empty()) {
        const size_t slash = settingsFileName_.find_last_of("/\\");
        if (slash != std::string::npos) lastSettingsFolder_ = settingsFileName_.substr(0, slash + 1);
    }
    observers_.notify([](MainWindowObserver& o) { o.documentChanged(); });
}

}  // namespace ostil::mainwindow
