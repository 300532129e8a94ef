/*
 * Runs the File menu's settings-file commands against DocumentCore's current file name. Open sets
 * the chosen name first, then checks its length and its BVS extension, and loads; a failed load
 * restores the previous name. Save writes to the current name or falls back to Save as, which
 * loops on the save dialog until a name is accepted or the dialog is cancelled. Each path ends by
 * refreshing the status bar, and only a successful load or save clears the modified flag.
 */
#include "document/settings_file_commands.h"

#include "files/settings_file.h"
#include "document/document_core.h"
#include "platform/codepage.h"
#include "platform/host.h"

#include <cctype>
#include <sys/stat.h>

namespace ostil::document {
namespace {

// Caption of the program's own message boxes.
constexpr const char* kExtension = "BVS";
// Names this short cannot be a settings file (a cancelled dialog gives an empty one).
constexpr size_t kShortestName = 7;

bool exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// Length is counted by cp1250Length, and 7 or fewer is refused: "abc.BVS" (7) counts as not
// selected, while "abcd.BVS" (8) passes.
bool tooShort(const std::string& name) { return cp1250Length(name) <= kShortestName; }

void show(DocumentCore& w, const std::string& text, MessageIcon icon = MessageIcon::Information) {
    w.ui().showMessage(text, DocumentCore::kApplicationTitle, icon);
}

// The filter's caption is message 2 of the language texts, with a built-in English fallback.
std::string filterName(DocumentCore& w) { return w.text("Message", 2, " OstilSet - DoorPhone"); }

}  // namespace

bool SaveSettingsFile(DocumentCore& w) {
    const std::string path = w.settingsFileName();
    w.log().WriteLogLine("Write file: " + path);
    files::SaveResult result = files::SaveSettingsFile(w.form(), path);
    // A failed save keeps the modified flag; the status bar refreshes either way.
    if (!result.ok) show(w, result.error + "\n" + path, MessageIcon::Error);
    else w.setModified(false);
    w.refreshStatusBar();
    return result.ok;
}

bool LoadSettingsFile(DocumentCore& w, const std::string& previousName) {
    const std::string path = w.settingsFileName();
    w.log().WriteLogLine("Read file: " + path);
    files::LoadResult result = files::LoadSettingsFile(w.form(), path);
    if (!result.ok()) {
        // The window stays as it was, the file name in the status bar too.
        w.setSettingsFileName(previousName);
        show(w, files::loadFailureText(result, path), MessageIcon::Error);
    } else {
        w.setModified(false);
    }
    w.refreshStatusBar();
    return result.ok();
}

void New1Click(DocumentCore& w) {
    if (!w.mayDiscardChanges()) return;
    // The file name is not touched, so a later Save writes the defaults over the current file.
    w.applyModelDefaults();
    w.setModified(false);
}

void Open1Click(DocumentCore& w) {
    if (!w.mayDiscardChanges()) return;
    openSettingsFileFrom(w, w.settingsFolder());
}

void openSettingsFileFrom(DocumentCore& w, const std::string& folder) {
    // A cancelled dialog leaves an empty name, which is then refused as too short.
    std::optional<std::string> chosen = w.ui().chooseFileToOpen(
        w.text("Message", 1, "Open file with DoorPhone settings"),
        filterName(w) + " |*.BVS|     *.*|*.*", folder);
    openChosenSettingsFile(w, chosen.value_or(std::string()));
}

void openChosenSettingsFile(DocumentCore& w, const std::string& chosen) {
    const std::string previousName = w.settingsFileName();
    // The name is set before it is checked. A too-short name stays current, a wrong extension
    // clears it, and only a failed load restores previousName.
    w.setSettingsFileName(chosen);
    if (tooShort(w.settingsFileName())) {
        show(w, w.text("Message", 3, "File not selected"));
    } else if (upperExtension(w.settingsFileName()) != kExtension) {
        show(w, w.text("Message", 4, "File not for OstilSet"));
        w.setSettingsFileName("");
    } else {
        LoadSettingsFile(w, previousName);
    }
    w.refreshStatusBar();
}

void Save1Click(DocumentCore& w) {
    if (!tooShort(w.settingsFileName())) SaveSettingsFile(w);
    else Saveas1Click(w);
}

bool Saveas1Click(DocumentCore& w) {
    // When proposesFileName is false, the dialog starts in the settings folder.
    std::string proposed = w.proposesFileName() ? w.settingsFileName() : std::string();
    bool saved = false;
    for (;;) {
        // An empty proposal opens the dialog in the folder of the last settings file.
        std::optional<std::string> chosen = w.ui().chooseFileToSave(
            w.text("Message", 5, "Save file with OstilSet settings"), filterName(w) + " |*.BVS",
            proposed.empty() ? w.settingsFolder() : proposed);
        if (!chosen || chosen->empty()) break;
        // The name is passed through withFileKindExtension with "BVS" before it is stored.
        w.setSettingsFileName(withFileKindExtension(*chosen, kExtension));
        if (!exists(w.settingsFileName()) ||
            w.ui().askYesNo({w.text("Message", 6, "Replace file ?"), w.text("Message", 7, "File is exists"),
                             MessageIcon::None, Answer::No})) {
            saved = SaveSettingsFile(w);
            break;
        }
        // No: the dialog comes back with the name the user gave.
        proposed = w.settingsFileName();
        // The name is cleared after a No, so cancelling on the next round leaves no current file.
        w.setSettingsFileName("");
    }
    w.refreshStatusBar();
    return saved;
}

void installSettingsFileCommands(DocumentCore& w) {
    auto& form = w.form();
    // The rules capture w by reference, so the DocumentCore must outlive them.
    form.setClickRule("New1", [&w](form::Control&) { New1Click(w); });
    form.setClickRule("Open1", [&w](form::Control&) { Open1Click(w); });
    form.setClickRule("Save1", [&w](form::Control&) { Save1Click(w); });
    form.setClickRule("Saveas1", [&w](form::Control&) { Saveas1Click(w); });
}

}  // namespace ostil::document
