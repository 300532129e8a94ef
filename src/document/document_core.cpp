/*
 * Ties the door-phone document's parts together. The constructor wraps the given ui in a
 * translating one, builds the frame and parameter pages, and wires language, binding and change
 * tracking. Members are built in declaration order, so the binding and engine, declared last in
 * the class, see every part they use. Handlers change the language file, the log and the page
 * shown; the refresh methods redraw language-dependent texts and the status bar and notify
 * observers.
 */
#include "document/document_core.h"

#include "document/main_window_form.h"
#include "document/parameter_pages.h"
#include "lang/door_phone_texts.h"
#include "lang/file_notices.h"
#include "link/cable_kinds.h"
#include "params/door_phone_controls.h"
#include "platform/host.h"

#include <utility>

namespace ostil::document {

DocumentCore::~DocumentCore() = default;

// The translating ui's lambda reads language_ only when a message is shown, although language_ is
// built after it.
DocumentCore::DocumentCore(DocumentServices services)
    : translatingUi_(services.ui, [this]() -> const lang::TLanguageTable& { return language_.table(); }),
      services_(withUi(std::move(services), translatingUi_)), form_("TForm1"), link_(services_.bus, services_.clock),
      log_(services_.clock, [this](const std::string& reason) { logFailed(reason); }) {
    // An empty starter is replaced by the platform's own, so callers may leave it unset.
    if (!services_.startProgram) services_.startProgram = ostil::startProgram;
    programFolder_ = services_.programFolder;
    buildMainWindowFrame(form_);
    addParameterPages(form_);
    // The device list goes into a hidden label's caption; nothing happens if that control is
    // missing or not a label.
    link_.onDeviceList = [this](const std::string& list) {
        if (auto* hidden = dynamic_cast<form::Label*>(form_.find(params::controls::kFirmwareListLabel))) hidden->setCaption(list);
    };
    wireLanguage();
    binding_.bind(engine_);
    // Any user edit marks the document modified; setModified notifies only when the state changes.
    form_.onUserChange = [this](form::Control&) { setModified(true); };
}

DocumentServices DocumentCore::withUi(DocumentServices services, UserInterface& ui) {
    return {services.clock,          services.bus, ui, std::move(services.programFolder),
            std::move(services.startProgram), services.leaveFolderAlone};
}
void DocumentCore::noteTransfer(const std::string& note) {
    observers_.notify([&note](DocumentObserver& o) { o.transferNoted(note); });
}
void DocumentCore::switchDayNight() {
    if (!link_.Connected || engine_.inTransferMode()) return;
    form_.requestFocus(params::controls::kStatusBar);
    services_.clock.processMessages();
    // The flag flips before the engine is told, so the engine is asked for the new mode.
    transfer_.DayModeFlag = !transfer_.DayModeFlag;
    // Both pictures stay hidden until a status reply tells the mode in force.
    form_.image(params::controls::kNightImage).setVisible(false);
    form_.image(params::controls::kDayImage).setVisible(false);
    engine_.switchDayNight(transfer_.DayModeFlag);
}
void DocumentCore::wireLanguage() {
    language_.setForms({&form_});
    language_.setHost(this);
}
void DocumentCore::languageMessage(const std::string& text) { showMessage(text); }
void DocumentCore::languageLogLine(const std::string& line) { log_.WriteLogLine(line); }
void DocumentCore::applyLanguage() {
    language_.programFolder = programFolder_;
    language_.leaveFolderAlone = services_.leaveFolderAlone;
    language_.apply(languageFile_);
    refreshLanguageTexts();
    observers_.notify([](DocumentObserver& o) { o.languageApplied(); });
}
void DocumentCore::addLanguageForm(form::Form& f) {
    forms_.push_back(&f);
    lang::FormSet set{&form_};
    // The main form always comes first, then the registered forms in order; a form registered
    // twice is listed twice.
    for (form::Form* other : forms_) set.push_back(other);
    language_.setForms(set);
}
std::string DocumentCore::text(const std::string& section, int key, const std::string& builtIn) const {
    const auto& table = language_.table();
    return table.has(section, key) ? table.text(section, key) : builtIn;
}
std::string DocumentCore::text(const lang::doorphone::OwnText& ownText, const std::string& insert) const {
    std::string s = text(ownText.section, ownText.key, ownText.builtIn);
    // Only the first "%1" is replaced; a text without one comes back unchanged.
    if (const std::size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, insert);
    return s;
}
std::string DocumentCore::windowTitle(const std::string& programTitle) const {
    // The joined pieces give three spaces before "V"; a version shorter than four characters is
    // used whole.
    return programTitle + "  " + " V" + versionText().substr(0, 4);
}
void DocumentCore::showMessage(const std::string& message, MessageIcon icon) {
    services_.ui.showMessage(message, kApplicationTitle, icon);
}
void DocumentCore::EnableLinkCommands(bool enable) {
    // Commands grey for want of a cable say so in their hint; the day/night pictures
    // keep the hints the language gives them.
    using lang::doorphone::TransferText;
    std::string hint;
    // The hint stays empty whenever commands are enabled or a cable is connected, so enabling
    // clears an earlier hint.
    if (!enable && !link_.Connected) {
        const std::string cable = link_.UseZemiCable ? link::kZemiCable.description : link::kVrdkCable.description;
        hint = text(lang::doorphone::transferText(TransferText::NoCableHint), "\"" + cable + "\"");
    }
    for (const std::string& name : linkCommands()) {
        form::Control* c = form_.find(name);
        if (!c) continue;
        c->setEnabled(enable);
        // Only menu items and buttons take the hint; other kinds are just enabled or disabled.
        if (c->kind() == form::Kind::MenuItem || c->kind() == form::Kind::Button) c->setHint(hint);
    }
}
void DocumentCore::refreshLanguageTexts() {
    refreshLogSwitch();
    form_.setCaption(windowTitle(text("Info", 1, "OstilSet")));
    const auto& entries = languageMenuEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        form_.menuItem(entries[i]).setChecked(!languagePaths_[i].empty() && languagePaths_[i] == languageFile_);
    if (treeIndex_ >= 0 && treeIndex_ < static_cast<int>(pageTree().size()))
        form_.label(params::controls::kPageTitle).setCaption(form_.treeItem(treeItemName(treeIndex_)).caption());
    refreshStatusBar();
}
void DocumentCore::setModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    observers_.notify([](DocumentObserver& o) { o.documentChanged(); });
}
std::string DocumentCore::settingsFolder() const { return lastSettingsFolder_.empty() ? documentsFolderOf(programFolder_) : lastSettingsFolder_; }
void DocumentCore::fillLanguageMenu() {
    const auto& entries = languageMenuEntries();
    // All paths are cleared and all entries hidden first, so nothing from an earlier fill lingers.
    languagePaths_.fill("");
    for (const std::string& e : entries) form_.menuItem(e).setVisible(false);
    form_.menuItem(entries[0]).setCaption("none");
    form_.menuItem(entries[0]).setVisible(true);
    std::vector<std::string> files = listProgramFiles(programFolder_, "*.LNG");
    // Files take entries from index 0 on, so a first file replaces the "none" caption; files
    // beyond the entry count are left out.
    for (size_t i = 0; i < files.size() && i < entries.size(); ++i) {
        const std::string& name = files[i];
        auto& item = form_.menuItem(entries[i]);
        // A file name is plain text: an "&" in it is no mnemonic.
        std::string caption = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
        // Each "&" is doubled and the search resumes past the pair: "A&B" becomes "A&&B".
        for (size_t at = caption.find('&'); at != std::string::npos; at = caption.find('&', at + 2)) caption.insert(at, "&");
        item.setCaption(caption);
        item.setVisible(true);
        languagePaths_[i] = programFilePath(programFolder_, name);
    }
}
void DocumentCore::saveConfig(const TProgramConfig& config) {
    std::string reason;
    // Returns silently on success, and on any failure after the first notice.
    if (config.write(configPath(), &reason) || configNoticeGiven_) return;
    // Once: the program works on without it.
    configNoticeGiven_ = true;
    showMessage(lang::configNotSavedText(configPath(), reason), MessageIcon::Warning);
}
bool DocumentCore::openLog() {
    // Opening always starts a fresh file with the head lines.
    return log_.open(logPath());
}
void DocumentCore::tellLogNotWritten(const std::string& reason) {
    refreshLogSwitch();
    showMessage(lang::logNotWrittenText(logPath(), reason), MessageIcon::Warning);
}
void DocumentCore::logFailed(const std::string& reason) {
    // The log failed under a line some part was writing: it is told at the next
    // supervisor tick outside a transfer, not in the middle of that part's work.
    logFailure_ = reason;
    refreshLogSwitch();
}
Answer DocumentCore::askToSave() {
    return services_.ui.ask({text("Message", 44, "Want you save the data with the settings?"),
                             text("Message", 45, "Save file"), MessageIcon::None, Answer::Yes, true});
}
bool DocumentCore::saveProposingCurrentFile() {
    proposeFileName_ = true;
    return saveSettingsAs();
}
bool DocumentCore::mayDiscardChanges() {
    if (!modified_) return true;
    const Answer save = askToSave();
    if (save == Answer::Cancel) return false;
    // A save dialog cancelled or a file that could not be written keeps the values.
    return save == Answer::No || saveProposingCurrentFile();
}
void DocumentCore::LogFile1Click() {
    if (log_.LogEnabled()) log_.close();
    else if (!openLog()) return tellLogNotWritten(log_.error());
    refreshLogSwitch();
}
void DocumentCore::refreshLogSwitch() {
    auto& logSwitch = form_.menuItem("LogFile1");
    logSwitch.setCaption(log_.LogEnabled() ? text("Menu", 45, "LogFile is enable") : text("Menu", 46, "LogFile is disable"));
    logSwitch.setChecked(log_.LogEnabled());
}
void DocumentCore::Language1Click() { startModelIndex_ = 0; }
void DocumentCore::LanguageEntryClick(int entry) {
    if (entry < 0 || entry >= static_cast<int>(languagePaths_.size())) return;
    // A valid click restores the program folder first, even when the checks below then ignore it.
    programFolder_ = services_.programFolder;
    // Entry 0 with a stored path of four characters or fewer is ignored, as is any entry without a
    // path.
    if (entry == 0 && languagePaths_[0].size() <= 4) return;
    if (languagePaths_[static_cast<size_t>(entry)].empty()) return;
    languageFile_ = languagePaths_[static_cast<size_t>(entry)];
    applyLanguage();
}
void DocumentCore::TreeView1Change(int treeIndex) {
    if (treeIndex < 0 || treeIndex >= static_cast<int>(pageTree().size())) return;
    treeIndex_ = treeIndex;
    auto& item = form_.treeItem(treeItemName(treeIndex));
    form_.pageControl(params::controls::kPages).setActivePage(item.tag());
    form_.label(params::controls::kPageTitle).setCaption(item.caption());
}
std::string DocumentCore::pcClockText() { return localTimeText(services_.clock.wallNow(), "%d.%m.%Y / %H:%M:%S"); }
void DocumentCore::refreshStatusBar() {
    const std::string noCable = text(lang::doorphone::transferText(lang::doorphone::TransferText::NoCable));
    // Without a cable the panel shows the language's no-cable text; the hint shows the cable in
    // use only when it is also connected.
    form_.panel("StatusPanel0").setCaption("USB: " + (link_.cableAvailable() ? link_.LinkText : noCable));
    form_.panel("StatusPanel0").setHint(link_.Connected && link_.cableAvailable() ? link_.CableInUse : std::string());
    form_.panel("StatusPanel1").setCaption("Firmware: " + transfer_.FirmwareVersionText);
    form_.panel("StatusPanel2").setCaption(text("Menu", 28, "File") + ": " + fileNamePart(settingsFileName_));
    form_.panel("StatusPanel3").setCaption(text("Menu", 29, "Reset") + ": " + transfer_.ResetCount);
    form_.panel("StatusPanel4").setCaption(text("Menu", 30, "Local"));
    if (!settingsFileName_.empty()) {
        // Either separator is accepted and the folder keeps it, so C:\set\a.ini gives C:\set\; a
        // bare name leaves the last folder unchanged.
        const size_t slash = settingsFileName_.find_last_of("/\\");
        if (slash != std::string::npos) lastSettingsFolder_ = settingsFileName_.substr(0, slash + 1);
    }
    // Observers hear documentChanged on every refresh, whether or not anything changed.
    observers_.notify([](DocumentObserver& o) { o.documentChanged(); });
}
}  // namespace ostil::document
