/*
 * Keeps the keypad window's two write safeguards as flags, mirrors them in the Option menu's check
 * marks and in KeypadConfig, and runs them on either side of a write. The constructor's click
 * rules flip a flag and redraw both marks, and takeFrom and storeIn move the flags to and from the
 * config. beforeWrite clears the last verdict and, when a copy is wanted, reads the keypad through
 * the engine and saves the decoded values as a keypad file in the copies folder. A false result
 * means nothing may be written. afterWrite reads the block back, compares it with what was
 * written, and reports the result in the status bar and, on differences, in a box.
 */
#include "keypad/keypad_write_safeguards.h"

#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_image.h"
#include "keypad/keypad_window_form.h"
#include "lang/door_phone_texts.h"
#include "link/backup_path.h"
#include "link/cable_kinds.h"
#include "params/differing_values.h"
#include "params/parameter_access.h"

#include <algorithm>

namespace ostil::keypad {
namespace {

using lang::doorphone::ProvisioningText;

// A code field's label is its number: the group around it names it ("Hesla spinac v
// klávesnici 3"); every other setting is named by its label.
std::string settingCaption(const form::Form& f, const params::Parameter& row) {
    // The row's control name leads to its keypad parameter and then to that parameter's caption
    // control on the form. When either is missing, the row's own caption is used.
    const KeypadParameter* p = findKeypadParameter(row.control());
    const form::Control* label = p ? f.find(keypadCaptionControl(*p)) : nullptr;
    if (!label) return row.caption;
    const std::string caption = params::bareCaption(label->caption());
    // Only text rows, which are the codes, get the group's caption in front of their label's
    // number. Every other kind is named by its label alone.
    if (row.kind != params::ValueKind::Text) return caption;
    // When the label's parent is not found on the form, the bare label caption is all that is
    // left.
    const form::Control* group = f.find(label->parent());
    return group ? params::bareCaption(group->caption()) + " " + caption : caption;
}

}  // namespace

// Each switch flips its flag and then redraws both check marks, so the menu shows the flags as
// they now stand.
KeypadWriteSafeguards::KeypadWriteSafeguards(KeypadSafeguardServices services) : s_(std::move(services)) {
    s_.form.setClickRule(kVerifyAfterWritingItem, [this](form::Control&) {
        verify_ = !verify_;
        refreshChecks();
    });
    s_.form.setClickRule(kKeepCopyItem, [this](form::Control&) {
        keepCopy_ = !keepCopy_;
        refreshChecks();
    });
}

// Loading the flags also redraws the check marks. storeIn only copies them back and leaves the
// menu alone.
void KeypadWriteSafeguards::takeFrom(const KeypadConfig& config) {
    verify_ = config.VerifyAfterWriting;
    keepCopy_ = config.KeepCopyBeforeWriting;
    refreshChecks();
}

void KeypadWriteSafeguards::storeIn(KeypadConfig& config) const {
    config.VerifyAfterWriting = verify_;
    config.KeepCopyBeforeWriting = keepCopy_;
}

void KeypadWriteSafeguards::refreshChecks() {
    s_.form.menuItem(kVerifyAfterWritingItem).setChecked(verify_);
    s_.form.menuItem(kKeepCopyItem).setChecked(keepCopy_);
}

std::string KeypadWriteSafeguards::copiesFolder() const { return link::copiesFolder(s_.workingFolder()); }

// Looks the provisioning text up in the window's current language table and passes `insert` along
// for texts that carry a count or a reason.
std::string KeypadWriteSafeguards::text(ProvisioningText which, const std::string& insert) const {
    return lang::doorphone::ownText(s_.language.table(), lang::doorphone::provisioningText(which), insert);
}

void KeypadWriteSafeguards::showVerdict(const std::string& verdict) {
    // The write command as its menu names it, without the mnemonic's mark.
    std::string write = s_.form.menuItem("Zapsat1").caption();
    // A caption such as "&Write" becomes "Write".
    write.erase(std::remove(write.begin(), write.end(), '&'), write.end());
    // An empty verdict clears the panel instead of leaving the command's name followed by ": ".
    s_.form.panel(statusPanelName(kWriteResultPanel)).setCaption(verdict.empty() ? verdict : write + ": " + verdict);
}

bool KeypadWriteSafeguards::beforeWrite() {
    // Both the verdict and the copy path are cleared first, so a verdict or path from an earlier
    // write does not outlive this one, even when no copy is kept.
    showVerdict({});
    lastCopy_.clear();
    if (!keepCopy_) return true;
    std::string problem;
    const std::string folder = copiesFolder();
    // An empty folder means it could not be created, and the message names the path it would have
    // had.
    if (folder.empty()) {
        problem = "the folder " + link::copiesFolderPath(s_.workingFolder()) + " cannot be made";
    } else {
        // The engine's own message has said why a read failed.
        const KeypadReadResult read = s_.engine.read();
        if (!read.outcome.ok()) {
            problem = "the keypad could not be read";
        } else {
            // The path is built from the folder, the bus, the cable kind, the clock and the keypad
            // file extension. The raw block is decoded into values before it is saved.
            const std::string path = link::backupPath(folder, s_.bus, link::kZemiCable, s_.clock, kKeypadFileExtension);
            const files::SaveResult saved = SaveKeypadFile(decodedKeypadValues(read.block), path);
            // lastCopy_ is set only when the save succeeded.
            if (saved.ok) lastCopy_ = path;
            else problem = saved.error + ": " + path;
        }
    }
    // Each failure above ends here with one error box and false.
    if (problem.empty()) return true;
    s_.ui.showMessage(text(ProvisioningText::KeypadCopyFailed, problem), s_.messageCaption,
                      form::MessageIcon::Error);
    return false;
}

void KeypadWriteSafeguards::afterWrite(const params::ValueSnapshot& written) {
    if (!verify_) return;
    // A read-back that fails shows NotVerified in the status bar and opens no box.
    const KeypadReadResult back = s_.engine.read();
    if (!back.outcome.ok()) {
        showVerdict(text(ProvisioningText::NotVerified));
        return;
    }
    const params::ParameterAccess window(s_.form);
    // The `written` snapshot is compared with the decoded read-back over the window's parameters,
    // and each differing row is named through settingCaption.
    const std::vector<params::DifferingValue> differing = params::differingValues(
        window, written, decodedKeypadValues(back.block), {},
        [this](const params::Parameter& row) { return settingCaption(s_.form, row); });
    if (differing.empty()) {
        showVerdict(text(ProvisioningText::Verified));
        return;
    }
    // The status bar gets only the count, so 3 differing values give VerifyDiffers with "3". The
    // full list goes into a warning box.
    showVerdict(text(ProvisioningText::VerifyDiffers, std::to_string(differing.size())));
    s_.ui.showMessage(params::differencesText(text(ProvisioningText::KeypadDifferencesHeading), differing),
                      s_.messageCaption, form::MessageIcon::Warning);
}

}  // namespace ostil::keypad
