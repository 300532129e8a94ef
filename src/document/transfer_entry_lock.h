#pragma once
// While a transfer runs, the values in the window stay as they are: what a write
// sends is what the window showed when it began, and what a read brings is not
// typed over. The fields take no input (the focus may stay in them) and the
// commands that would change values are disabled; at the end every one of them
// comes back as it was.
#include "form/form.h"

#include <map>
#include <string>

namespace ostil::document {

class TransferEntryLock {
public:
    void lock(form::Form& form);
    void unlock(form::Form& form);

    // The menu commands that change values: New and Open, and the timetable's
    // Paste, Paste all, Delete and Delete all (with Copy, which enables the pastes).
    static const char* const kValueCommands[8];

private:
    // Each command's enabled state before the lock (Paste waits for a Copy).
    std::map<std::string, bool> enabledBefore_;
};

}  // namespace ostil::document
