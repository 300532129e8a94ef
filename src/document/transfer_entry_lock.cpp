/*
 * Freezes the window's values during a transfer by setting the form's entry lock and disabling
 * each listed value-changing command, remembering each one's enabled state so unlock can put it
 * back exactly.
 */
#include "document/transfer_entry_lock.h"

namespace ostil::document {

const char* const TransferEntryLock::kValueCommands[8] = {"New1", "Open1", "Importphonenumbers1", "Copy1", "Paste1", "Pasteall1", "Delete1", "Deleteall1"};

void TransferEntryLock::lock(form::Form& form) {
    // A lock while already locked returns at once, so the remembered states are not overwritten by
    // the disabled ones.
    if (form.entryLocked()) return;
    form.setEntryLocked(true);
    enabledBefore_.clear();
    for (const char* name : kValueCommands) {
        form::Control* command = form.find(name);
        if (!command) continue;
        enabledBefore_[name] = command->enabled();
        command->setEnabled(false);
    }
}

void TransferEntryLock::unlock(form::Form& form) {
    if (!form.entryLocked()) return;
    form.setEntryLocked(false);
    for (const auto& [name, enabled] : enabledBefore_)
        if (form::Control* command = form.find(name)) command->setEnabled(enabled);
    enabledBefore_.clear();
}

}  // namespace ostil::document
