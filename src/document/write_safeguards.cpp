/*
 * Runs a user's write to the door phone as a chain of transfers: startWrite snapshots the window's
 * values and starts either the copy read or the write itself. Each transferEnded then moves the
 * stage on, and runNextStep, called from the supervisor tick when no transfer runs, starts the
 * next transfer or shows the result. Reads that fill the window are always followed by
 * restoreWritten, so the values written and the unsaved-changes flag come back. The two switches
 * are toggled from the Option menu and saved through takeFrom and storeIn.
 */
#include "document/write_safeguards.h"

#include "files/settings_file.h"
#include "lang/door_phone_texts.h"
#include "link/cable_kinds.h"
#include "link/backup_path.h"
#include "document/document_core.h"
#include "document/settings_file_commands.h"
#include "document/written_values_check.h"
#include "params/parameter_access.h"


namespace ostil::document {
namespace {

using doorphone::TransferCommand;
using lang::doorphone::ProvisioningText;
using lang::doorphone::provisioningText;


// The read that takes back what a write sent.
TransferCommand readBackOf(TransferCommand write) {
    // Any other command, Write all included, is read back with Read all.
    switch (write) {
        case TransferCommand::WriteParameters: return TransferCommand::ReadParameters;
        case TransferCommand::WriteNumbers: return TransferCommand::ReadNumbers;
        default: return TransferCommand::ReadAll;
    }
}

WrittenPart partOf(TransferCommand write) {
    switch (write) {
        case TransferCommand::WriteParameters: return WrittenPart::Parameters;
        case TransferCommand::WriteNumbers: return WrittenPart::PhoneNumbers;
        default: return WrittenPart::All;
    }
}

}  // namespace

// Registers as an observer so the engine's transfer ends reach transferEnded; the destructor
// unregisters. Each toggle click flips its switch and re-syncs the menu check.
WriteSafeguards::WriteSafeguards(DocumentCore& w) : w_(w) {
    w_.addObserver(*this);
    auto on = [this](const std::string& item, std::function<void()> handler) {
        w_.form().setClickRule(item, [handler = std::move(handler)](form::Control&) { handler(); });
    };
    on(kVerifyAfterWritingItem, [this] {
        verify_ = !verify_;
        refreshChecks();
    });
    on(kKeepCopyItem, [this] {
        keepCopy_ = !keepCopy_;
        refreshChecks();
    });
    on(kOpenCopyItem, [this] { openCopy(); });
}

WriteSafeguards::~WriteSafeguards() { w_.removeObserver(*this); }

void WriteSafeguards::takeFrom(const TProgramConfig& config) {
    // Only the value 1 turns a switch on; any other stored value means off.
    verify_ = config.VerifyAfterWriting == 1;
    keepCopy_ = config.KeepCopyBeforeWriting == 1;
    refreshChecks();
}

void WriteSafeguards::storeIn(TProgramConfig& config) const {
    config.VerifyAfterWriting = verify_ ? 1 : 0;
    config.KeepCopyBeforeWriting = keepCopy_ ? 1 : 0;
}

void WriteSafeguards::refreshChecks() {
    w_.form().menuItem(kVerifyAfterWritingItem).setChecked(verify_);
    w_.form().menuItem(kKeepCopyItem).setChecked(keepCopy_);
}

std::string WriteSafeguards::copiesFolder() const { return link::copiesFolder(w_.programFolder()); }

bool WriteSafeguards::startWrite(TransferCommand command) {
    // The snapshot and the unsaved-changes flag are taken before anything starts, since the copy
    // read and the read-back overwrite the window and restoreWritten needs them.
    const params::ParameterAccess window(w_.form());
    written_ = params::ValueSnapshot::of(window);
    modifiedBefore_ = w_.modified();
    command_ = command;
    writeNote_.clear();
    if (keepCopy_ && doorphone::writesParameters(command)) {
        stage_ = Stage::ReadingCopy;
        // When the engine refuses to start, the stage goes back to Idle so a later tick does
        // nothing.
        if (w_.doorPhone().start(TransferCommand::ReadAll)) return true;
        stage_ = Stage::Idle;
        return false;
    }
    stage_ = Stage::Writing;
    if (w_.doorPhone().start(command)) return true;
    stage_ = Stage::Idle;
    return false;
}

void WriteSafeguards::transferEnded(const link::TransferOutcome& outcome) {
    switch (stage_) {
        case Stage::ReadingCopy:
            if (outcome.ok()) {
                saveCopy();
            } else {
                // The read's own message or note says why; nothing is written.
                restoreWritten();
                stage_ = Stage::Idle;
            }
            return;
        // A write moves on to a read-back only when it succeeded and verification is on; otherwise
        // the chain ends here.
        case Stage::Writing: stage_ = outcome.ok() && verify_ ? Stage::ReadBackDue : Stage::Idle; return;
        case Stage::ReadingBack: compareReadBack(outcome.ok()); return;
        default: return;
    }
}

void WriteSafeguards::transferSucceeded(const std::string& note) {
    // The note is kept only while a read-back is due, so it becomes the start of the verification
    // verdict.
    if (stage_ == Stage::ReadBackDue) writeNote_ = note;
}

void WriteSafeguards::saveCopy() {
    // What the door phone held is in the window now: saved first, then the values
    // to write go back.
    const std::string folder = copiesFolder();
    // The cable kind in use is passed on to the backup path builder.
    const link::CableKind& cable = w_.link().UseZemiCable ? link::kZemiCable : link::kVrdkCable;
    copyProblem_.clear();
    // An empty folder means copiesFolder could not create it; the copy then counts as failed and
    // the write is not started.
    if (folder.empty()) {
        copyProblem_ = "the folder " + link::copiesFolderPath(w_.programFolder()) + " cannot be made";
    } else {
        const std::string path = link::backupPath(folder, w_.bus(), cable, w_.clock(), "BVS");
        const files::SaveResult saved = files::SaveSettingsFile(w_.form(), path);
        if (saved.ok) w_.log().WriteLogLine("Copy before writing: " + path);
        else copyProblem_ = saved.error + ": " + path;
    }
    // Restored whether the save worked or not, so the window shows the values to write before the
    // next tick decides.
    restoreWritten();
    stage_ = copyProblem_.empty() ? Stage::CopyTaken : Stage::CopyFailed;
}

void WriteSafeguards::restoreWritten() {
    params::ParameterAccess window(w_.form());
    written_.applyTo(window);
    w_.setModified(modifiedBefore_);
}

void WriteSafeguards::compareReadBack(bool readOk) {
    // With a write note "Write all: OK (12.3 s)", the verdict follows as "Write all: OK (12.3 s),
    // " and the verified or differing text.
    const std::string noteStart = writeNote_.empty() ? std::string() : writeNote_ + ", ";
    reportBox_.clear();
    if (!readOk) {
        reportNote_ = noteStart + w_.text(provisioningText(ProvisioningText::NotVerified));
    } else {
        const params::ParameterAccess window(w_.form());
        // The read-back has just filled the window, so a fresh snapshot of it is compared with
        // what was written, limited to the part the command sent.
        const std::vector<DifferingValue> differing =
            differingValues(w_.form(), written_, params::ValueSnapshot::of(window), partOf(command_));
        if (differing.empty()) {
            reportNote_ = noteStart + w_.text(provisioningText(ProvisioningText::Verified));
        } else {
            reportNote_ = noteStart + w_.text(provisioningText(ProvisioningText::VerifyDiffers), std::to_string(differing.size()));
            reportBox_ = params::differencesText(w_.text(provisioningText(ProvisioningText::DifferencesHeading)), differing);
        }
    }
    restoreWritten();
    stage_ = Stage::Report;
}

// Each stage is consumed once; false means no transfer was started, so the chain ends or waits for
// a later tick.
bool WriteSafeguards::runNextStep() {
    switch (stage_) {
        case Stage::CopyTaken:
            stage_ = Stage::Writing;
            if (w_.doorPhone().start(command_)) return true;
            stage_ = Stage::Idle;
            return false;
        case Stage::CopyFailed:
            stage_ = Stage::Idle;
            w_.showMessage(w_.text(provisioningText(ProvisioningText::CopyFailed), copyProblem_), form::MessageIcon::Error);
            return false;
        case Stage::ReadBackDue:
            stage_ = Stage::ReadingBack;
            if (w_.doorPhone().start(readBackOf(command_))) return true;
            // A read-back that cannot start reports "not verified"; the stage is then Report,
            // shown on the next tick.
            compareReadBack(false);
            return false;
        case Stage::Report:
            stage_ = Stage::Idle;
            w_.noteTransfer(reportNote_);
            if (!reportBox_.empty()) w_.showMessage(reportBox_, form::MessageIcon::Warning);
            return false;
        default: return false;
    }
}

void WriteSafeguards::openCopy() {
    // Nothing opens when the user keeps unsaved changes; when the copies folder cannot be made,
    // the settings folder is offered instead.
    if (!w_.mayDiscardChanges()) return;
    const std::string copies = copiesFolder();
    openSettingsFileFrom(w_, copies.empty() ? w_.settingsFolder() : copies);
}

}  // namespace ostil::document
