/*
 * Main window of the keypad settings program. The constructor builds the settings form, the intro
 * and exchange forms, colours, menu and entry rules, and wires each menu item to its action. Reads
 * and writes go through engine_, which reports back through progress, finished and
 * enableExchangeCommands; the window converts between the form's controls and the keypad block.
 * FormShow sets the start-up order: defaults, configuration, colours, language, engine start, the
 * command-line file, and then the timer. The timer's first pending tick closes the intro and
 * offers to open a file before the version query runs. modified_ records unsaved edits and gates
 * New, Open and closing through the save question.
 */
#include "keypad/keypad_main_window.h"

#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_file.h"
#include "keypad/intro_window.h"
#include "keypad/keypad_image.h"
#include "keypad/keypad_printout.h"
#include "keypad/keypad_texts.h"
#include "keypad/keypad_window_form.h"
#include "lang/file_notices.h"
#include "lang/own_notices.h"
#include "params/parameter_access.h"
#include "params/parameter_values.h"
#include "platform/program_file.h"
#include "platform/host.h"
#include "print/print_host.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace ostil::keypad {

namespace {

// Shown when a code field is left holding a single character.
const char* const kShortCodeMessage = "Minimální délka je 2 číslice";
// Character code 8 is backspace; the key filter lets it through so digits can be erased.
constexpr char32_t kBackspace = 8;

// Only spaces are trimmed, and a text of spaces alone gives an empty string; "  12 " gives "12".
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}


// Characters of a UTF-8 text (the code fields hold digits only; this counts any text right).
size_t characters(const std::string& s) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so the three bytes of "é1" count as 2
    // characters.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

KeypadMainWindow::KeypadMainWindow(KeypadServices services, KeypadWindowHost& host)
    : translatingUi_(services.ui, [this]() -> const lang::TLanguageTable& { return language_.table(); }),
      services_{services.clock, services.bus, translatingUi_, std::move(services.workingFolder),
                std::move(services.startProgram)},
      host_(host),
      language_({&form_, &intro_}),
      engine_(services_.bus, services_.clock, *this, *this),
      files_(form_, services_.ui, language_, services_.workingFolder),
      safeguards_({form_, engine_, services_.bus, services_.clock, services_.ui, language_, services_.workingFolder,
                   kApplicationTitle}),
      about_({language_.table(), services_.ui, [this](const std::string& text) { showMessage(text); },
              services_.workingFolder, [this] { return languageFile_; }}) {
    buildKeypadWindowForm(form_);
    buildIntroForm(intro_, workingFolder());
    // The exchange form is added to the language so its label is translated with the rest.
    exchange_.add<form::Label>("Label1", "").setCaption(keypadBuiltIn("Message", msg::kExchangeText));
    exchange_.add<form::ProgressBar>("ProgressBar1", "").setRange(0, KeypadEngine::kProgressMax);
    language_.addForm(exchange_);
    installColoursAndAbout();
    installMenu();
    installEntryRules();
    // Any change the user makes marks the settings as unsaved.
    form_.onUserChange = [this](form::Control&) { modified_ = true; };
}

std::string KeypadMainWindow::file(const std::string& name) const { return programFilePath(workingFolder(), name); }
std::string KeypadMainWindow::configPath() const { return configFilePath(workingFolder(), KeypadConfig::kFileName); }

// ---- Menu -------------------------------------------------------------------------------------

void KeypadMainWindow::installMenu() {
    // Turns an action without arguments into a click rule on the named item.
    auto on = [this](const std::string& item, std::function<void()> run) {
        form_.setClickRule(item, [run = std::move(run)](form::Control&) { run(); });
    };
    on("Novy1", [this] {
        if (mayDiscardChanges()) Novy1Click();
    });
    on("Konec1", [this] { host_.closeWindow(); });
    on("Zemi1", [this] {
        // The flag only takes effect if closing goes through; FormClose then starts the companion
        // program.
        startDoorPhoneProgram_ = true;
        host_.closeWindow();
    });
    on("Read1", [this] {
        const KeypadReadResult read = engine_.read();
        // The form is overwritten only when the read succeeded.
        if (read.outcome.ok()) decodeBlock(read.block);
        tellExchangeEnd(false, read.outcome);
    });
    on("Zapsat1", [this] { Zapsat1Click(); });
    on(kStatusBar, [this] { engine_.requestVersionQuery(); });
    on("Otevrit1", [this] {
        // modified_ is cleared only when the open actually loaded a file.
        if (mayDiscardChanges() && files_.Otevrit1Click()) modified_ = false;
        refreshStatusBar();
    });
    on(kOpenCopyItem, [this] {
        const std::string copies = safeguards_.copiesFolder();
        if (mayDiscardChanges() && files_.Otevrit1Click(copies)) modified_ = false;
        refreshStatusBar();
    });
    on("Ulozit1", [this] {
        if (files_.Ulozit1Click()) modified_ = false;
        refreshStatusBar();
    });
    on("Ulozitjako1", [this] {
        if (files_.Ulozitjako1Click(false)) modified_ = false;
        refreshStatusBar();
    });
    on("isk1", [this] { isk1Click(); });
    on("Barvy1", [this] { Barvy1Click(); });
    on("Oprogramu2", [this] { Oprogramu2Click(); });
    // Each language entry captures its own index.
    for (int i = 0; i < kLanguageEntries; ++i) on(languageEntryName(i), [this, i] { languageEntryClick(i); });
    on("CheckBox2", [this] { applyEnablingRules(); });
    on("CheckBox5", [this] { applyEnablingRules(); });
}

// Success and a partial write get a message here; any other failure is told by finished through
// the engine's own message.
void KeypadMainWindow::tellExchangeEnd(bool write, const link::TransferOutcome& outcome) {
    // Our own texts, in English here; the user interface gives them in the language in use.
    if (outcome.ok()) {
        services_.ui.showMessage(write ? "The settings were written to the keypad." : "The settings were read from the keypad.",
                                 kApplicationTitle, form::MessageIcon::Information);
    } else if (write && outcome.done > 0) {
        services_.ui.showMessage("The write did not end: the keypad may hold part of the settings only.\n"
                                 "Check the cable and write again.",
                                 kApplicationTitle, form::MessageIcon::Warning);
    }
}

void KeypadMainWindow::Zapsat1Click() {
    // The snapshot is taken first, so the block written and the values handed to afterWrite are
    // the same.
    const params::ValueSnapshot written = params::ValueSnapshot::of(params::ParameterAccess(form_), keypadRows());
    if (!safeguards_.beforeWrite()) return;
    const link::TransferOutcome outcome = engine_.write(encodeKeypadBlock(written));
    tellExchangeEnd(true, outcome);
    if (outcome.ok()) safeguards_.afterWrite(written);
}

void KeypadMainWindow::Novy1Click() {
    form::Form::Batch batch(form_);
    params::ParameterAccess access(form_);
    // Every parameter is set to its default value; modified_ is cleared last, so the defaults
    // count as unchanged.
    for (const KeypadParameter& p : keypadParameters()) params::setFileValue(access, p.row, p.row.defaultValue);
    applyEnablingRules();
    modified_ = false;
}

form::Answer KeypadMainWindow::askToSave() {
    return services_.ui.ask({language_.message(msg::kSaveQuestion), language_.message(msg::kSaveCaption),
                             form::MessageIcon::None, form::Answer::Yes, true});
}

// Yes runs Save As, and its result decides whether the caller may go on.
bool KeypadMainWindow::mayDiscardChanges() {
    if (!modified_) return true;
    const form::Answer save = askToSave();
    if (save == form::Answer::Cancel) return false;
    // A save dialog cancelled or a file that could not be written keeps the values.
    if (save == form::Answer::No) return true;
    const bool saved = files_.Ulozitjako1Click(true);
    refreshStatusBar();
    return saved;
}

void KeypadMainWindow::lockDuringExchange(bool locked) {
    form_.setEntryLocked(locked);
    for (const char* command : {"Novy1", "Otevrit1", kOpenCopyItem}) form_.menuItem(command).setEnabled(!locked);
}

void KeypadMainWindow::isk1Click() {
    // Without a print host the command does nothing.
    if (!printHost_) return;
    form::MenuItem& command = form_.menuItem("isk1");
    print::BusyPrinting busy(*printHost_, command);
    const KeypadPrintoutInput input{lang::shortDateText(services_.clock.wallNow(), language_.table()), command.caption(),
                                    language_.message(msg::kYes), language_.message(msg::kNo)};
    printHost_->print([&](print::Canvas& canvas) { PrintKeypadSettings(canvas, form_, input); });
}

// Door-phone controls follow CheckBox2. The outgoing-button switch controls are disabled only when
// both CheckBox2 and CheckBox5 are checked; with CheckBox2 alone they stay enabled.
void KeypadMainWindow::applyEnablingRules() {
    const bool doorPhone = form_.checkBox("CheckBox2").checked();
    for (const std::string& name : doorPhoneControls()) form_.find(name)->setEnabled(doorPhone);
    const bool outgoingWorksDoorPhone = doorPhone && form_.checkBox("CheckBox5").checked();
    for (const std::string& name : outgoingButtonSwitchControls()) form_.find(name)->setEnabled(!outgoingWorksDoorPhone);
}

// ---- Entry rules ------------------------------------------------------------------------------

void KeypadMainWindow::installEntryRules() {
    for (const KeypadParameter& p : keypadParameters()) {
        if (p.kind() == params::ValueKind::List) {
            // Values come from the list only.
            form_.setKeyFilter(p.control(), [](form::Control&, char32_t) -> char32_t { return 0; });
            form_.setExitRule(p.control(), [item = p.emptyExitItem](form::Control& c) {
                auto& box = static_cast<form::ComboBox&>(c);
                // A list left empty gets the parameter's fallback item.
                if (box.text().empty()) box.setText(item);
                return false;
            });
        } else if (p.kind() == params::ValueKind::Text) {
            form_.setKeyFilter(p.control(), [](form::Control&, char32_t key) -> char32_t {
                return (key >= U'0' && key <= U'9') || key == kBackspace ? key : 0;
            });
            form_.setExitRule(p.control(), [this](form::Control& c) {
                auto& field = static_cast<form::Edit&>(c);
                // Only a one-character entry is refused: " 7 " is cleared with a message, while ""
                // and "12" stay.
                if (characters(trimmed(field.text())) == 1) {
                    field.setText({});
                    showMessage(kShortCodeMessage);
                }
                return false;
            });
        }
    }
}

// ---- Start-up ----------------------------------------------------------------------------------

void KeypadMainWindow::FormShow(const std::vector<std::string>& args) {
    // New's defaults come first, so values from the configuration or the command line land on a
    // known form.
    Novy1Click();
    form_.pageControl(kPageControl).setActivePage(0);
    readConfig();
    ApplyColourScheme();
    services_.clock.processMessages();
    refreshCaption();
    fillLanguageMenu();
    engine_.startUp();
    if (languageFile_.size() > 8) applyLanguage();
    // Zemi1 is shown only when the companion program exists as a regular file.
    form_.menuItem("Zemi1").setVisible(isRegularFile(companionProgramPath(workingFolder(), language_.table().stored(kDoorPhoneProgram))));
    refreshCaption();
    refreshStatusBar();
    const bool fileAccepted = handleCommandLine(args);
    // The first tick (the start question) counts from here: a message of the start-up
    // (a missing language file, a refused file) is answered before it, not stacked under it.
    timer_.start();
    // The cable is opened when there are no arguments or the named file was accepted.
    if (!fileAccepted) return;
    engine_.openCable();
    refreshStatusBar();
}

void KeypadMainWindow::readConfig() {
    KeypadConfig config;
    // If the configuration cannot be read, the default language is used and a new configuration is
    // created; a failure to create it is told at most once.
    if (config.read(configPath())) {
        languageFile_ = file(config.Lang);
        colours_.checkNumber(config.KColor);
        safeguards_.takeFrom(config);
    } else {
        languageFile_ = file(KeypadConfig::kDefaultLanguage);
        std::string reason;
        if (!config.create(configPath(), &reason)) tellConfigNotSaved(reason);
    }
}

void KeypadMainWindow::tellConfigNotSaved(const std::string& reason) {
    // Once per run, so repeated reads and writes do not stack warnings.
    if (configNoticeGiven_) return;
    // Once: the program works on without it.
    configNoticeGiven_ = true;
    services_.ui.showMessage(lang::configNotSavedText(configPath(), reason), kApplicationTitle, form::MessageIcon::Warning);
}

void KeypadMainWindow::refreshCaption() {
    std::string title = language_.table().stored(kProgramTitle);
    // At most four characters of the version follow the "V"; "1.025" shows as "V1.02".
    form_.setCaption(title + " V" + versionText().substr(0, 4));
}

bool KeypadMainWindow::handleCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return true;
    const std::string& name = args.front();
    // The settings file is recorded before the checks, and the extension test clears it again.
    files_.setSettingsFile(name);
    if (name.size() < 8) {
        showMessage("Není vybrán soubor");
        return false;
    }
    if (upperExtension(name) != kKeypadFileExtension) {
        showMessage("Vybrán jiný soubor");
        Novy1Click();
        files_.clear();
        return false;
    }
    // A file refused is named in a message; the window keeps the defaults of New.
    files_.read(name, std::string());
    fileFromCommandLine_ = true;
    return true;
}

// ---- Language ------------------------------------------------------------------------------------

void KeypadMainWindow::fillLanguageMenu() {
    // Every entry except the first is hidden and the old paths are cleared, so language files that
    // have gone away drop out of the menu.
    for (int i = 0; i < kLanguageEntries; ++i) {
        auto& entry = form_.menuItem(languageEntryName(i));
        entry.setVisible(i == 0);
        languagePaths_[static_cast<size_t>(i)].clear();
    }
    // Entry 0 keeps "None" only when no .LNG file is found; otherwise the first file takes it. The
    // caption drops the last four characters, so "ENGLISH.LNG" shows as "ENGLISH". Files beyond
    // the number of entries are ignored.
    form_.menuItem(languageEntryName(0)).setCaption("None");
    const std::string folder = workingFolder();
    const std::vector<std::string> files = listProgramFiles(folder, "*.LNG");
    for (size_t i = 0; i < files.size() && i < languagePaths_.size(); ++i) {
        const std::string& name = files[i];
        auto& entry = form_.menuItem(languageEntryName(static_cast<int>(i)));
        entry.setCaption(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
        entry.setVisible(true);
        languagePaths_[i] = programFilePath(folder, name);
    }
}

void KeypadMainWindow::languageEntryClick(int entry) {
    const std::string& path = languagePaths_[static_cast<size_t>(entry)];
    // The "None" entry has no file behind it.
    if (entry == 0 && path.size() <= 4) return;
    languageFile_ = path;
    applyLanguage();
}

void KeypadMainWindow::applyLanguage() {
    language_.apply(languageFile_, workingFolder(), [this](const std::string& text) { showMessage(text); });
    // The entry of the language in use is checked.
    for (int i = 0; i < kLanguageEntries; ++i) {
        const std::string& path = languagePaths_[static_cast<size_t>(i)];
        form_.menuItem(languageEntryName(i)).setChecked(!path.empty() && path == languageFile_);
    }
    refreshStatusBar();
    host_.languageApplied();
}

// ---- Timer and status bar -------------------------------------------------------------------------

void KeypadMainWindow::Timer1Timer() {
    // The status bar is refreshed on every tick, but the rest runs only while a version query is
    // pending.
    refreshStatusBar();
    if (!engine_.versionQueryPending()) return;
    if (introShowing_) {
        introShowing_ = false;
        host_.closeIntro();
        // The timer is stopped during the open question so no tick runs under it, and it restarts
        // at the normal interval.
        timer_.stop();
        timer_.setInterval(kTickMs);
        if (!fileFromCommandLine_ &&
            services_.ui.askYesNo({language_.message(msg::kOpenQuestion), language_.message(msg::kOpenCaption),
                                   form::MessageIcon::None, form::Answer::No}))
            files_.Otevrit1Click();
        timer_.start();
    }
    engine_.runPendingVersionQuery();
    refreshStatusBar();
}

void KeypadMainWindow::refreshStatusBar() {
    form_.panel(statusPanelName(0)).setCaption("USB: " + engine_.linkText());
    form_.panel(statusPanelName(1)).setCaption(language_.table().stored(kStatusFilePrefix) + fileNamePart(files_.settingsFile()));
    form_.panel(statusPanelName(2)).setCaption("Firmware: " + engine_.versionText());
    const std::time_t now = std::chrono::system_clock::to_time_t(services_.clock.wallNow());
    std::tm t{};
    // The fields are not zero-padded, so 9:05:07 shows as "9:5:7". tm_mon counts from 0 and
    // tm_year from 1900.
    localtime_r(&now, &t);
    form_.panel(statusPanelName(3)).setCaption(std::to_string(t.tm_mday) + "." + std::to_string(t.tm_mon + 1) + "." +
                                               std::to_string(t.tm_year + 1900));
    form_.panel(statusPanelName(4)).setCaption(std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" +
                                               std::to_string(t.tm_sec));
}

// ---- Closing ----------------------------------------------------------------------------------------

bool KeypadMainWindow::FormClose() {
    // The save question is asked whether or not anything was modified.
    const form::Answer save = askToSave();
    // Cancel, or a save dialog cancelled or failed, keeps the window and its values.
    if (save == form::Answer::Cancel || (save == form::Answer::Yes && !files_.Ulozitjako1Click(true))) {
        // The door-phone flag is dropped, so a later close does not start the program unasked.
        startDoorPhoneProgram_ = false;
        refreshStatusBar();
        return false;
    }
    KeypadConfig config;
    config.Lang = fileNamePart(languageFile_);
    const int colour = colours_.checkedNumber();
    // A colour number of 0 or below is stored as empty.
    config.KColor = colour > 0 ? std::to_string(colour) : std::string();
    safeguards_.storeIn(config);
    if (std::string reason; !config.write(configPath(), &reason)) tellConfigNotSaved(reason);
    if (!startDoorPhoneProgram_) return true;
    const std::string path = companionProgramPath(workingFolder(), language_.table().stored(kDoorPhoneProgram));
    // An empty path starts nothing.
    if (!path.empty()) services_.startProgram(path);
    return true;
}

// ---- The engine's face ---------------------------------------------------------------------------------

void KeypadMainWindow::progress(int position, int /*maximum*/) {
    // The maximum is ignored, because the bar's range is fixed at KeypadEngine::kProgressMax.
    exchange_.progressBar("ProgressBar1").setPosition(position);
}

void KeypadMainWindow::finished(const link::TransferOutcome& outcome) {
    enableExchangeCommands(true);
    // A warning shows its detail alone; otherwise a non-zero messageId is translated and the
    // detail appended, and 0 shows nothing.
    if (outcome.kind == link::OutcomeKind::Warning) showMessage(outcome.detail);
    else if (outcome.messageId != 0) showMessage(language_.message(outcome.messageId) + outcome.detail);
    refreshStatusBar();
}

// The batch closes before the enabling rules run, so the rules see the decoded values. The result
// counts as modified because it is not yet saved to a file.
void KeypadMainWindow::decodeBlock(const KeypadBlock& block) {
    params::ParameterAccess access(form_);
    {
        form::Form::Batch batch(form_);
        decodeKeypadBlock(block, access);  // the engine has told of a missing marker
    }
    applyEnablingRules();
    modified_ = true;
}

void KeypadMainWindow::enableExchangeCommands(bool enable) {
    form_.menuItem("Read1").setEnabled(enable);
    form_.menuItem("Zapsat1").setEnabled(enable);
    // The form entry and the file commands are locked whenever the exchange commands are disabled.
    lockDuringExchange(!enable);
}

void KeypadMainWindow::showMessage(const std::string& text) {
    services_.ui.showMessage(text, kApplicationTitle, form::MessageIcon::None);
}

}  // namespace ostil::keypad
