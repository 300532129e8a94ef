#pragma once
// The keypad window's safeguards around a write, each a switch of the Option menu
// kept in Config.ini: "Keep a copy before writing" reads the keypad into a keypad
// settings file in the per-user backups folder first, and nothing is written when
// that copy cannot be made; "Verify after writing" reads the block back after a
// write and compares it value by value, with the verdict in the status bar and the
// differing settings in a box. The window's values stay what was written throughout.
#include "form/form.h"
#include "form/user_interface.h"
#include "keypad/keypad_config.h"
#include "keypad/keypad_engine.h"
#include "keypad/keypad_language.h"
#include "lang/door_phone_texts.h"
#include "params/value_snapshot.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <functional>
#include <string>

namespace ostil::keypad {

struct KeypadSafeguardServices {
    form::Form& form;
    KeypadEngine& engine;
    DeviceBus& bus;
    Clock& clock;
    form::UserInterface& ui;
    const KeypadLanguage& language;
    std::function<std::string()> workingFolder;
    std::string messageCaption;
};

class KeypadWriteSafeguards {
public:
    // Registers the click rules of the two switches on the form.
    explicit KeypadWriteSafeguards(KeypadSafeguardServices services);

    bool verifies() const { return verify_; }
    bool keepsCopies() const { return keepCopy_; }
    void takeFrom(const KeypadConfig& config);
    void storeIn(KeypadConfig& config) const;

    // Before a write: the last verdict goes, and with a copy to keep the keypad is
    // read into the copies folder. False, after a message saying why, when the copy
    // could not be made: then nothing may be written.
    bool beforeWrite();
    // After a write that went through: with verifying on, the block is read back and
    // compared with `written`.
    void afterWrite(const params::ValueSnapshot& written);

    // The per-user folder of the copies (created when missing; empty when it cannot be).
    std::string copiesFolder() const;
    // The copy the last write made (empty when none).
    const std::string& lastCopy() const { return lastCopy_; }

private:
    void refreshChecks();
    void showVerdict(const std::string& verdict);
    std::string text(lang::doorphone::ProvisioningText which, const std::string& insert = {}) const;

    KeypadSafeguardServices s_;
    bool verify_ = false;
    bool keepCopy_ = false;
    std::string lastCopy_;
};

}  // namespace ostil::keypad
