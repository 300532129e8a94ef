// ostilctl keypad status / read / write: the keypad engine on the line, with no
// window. The exit status comes from the engine's outcome: a warning is told and
// is no failure.
#include "document/backup_path.h"
#include "cli/cli_cable_check.h"
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_json.h"
#include "cli/cli_keypad_captions.h"
#include "cli/cli_settings.h"

#include "keypad/keypad_config.h"
#include "keypad/keypad_engine.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_image.h"
#include "keypad/keypad_language.h"
#include "keypad/keypad_protocol.h"
#include "lang/file_notices.h"
#include "lang/translating_user_interface.h"
#include "params/value_snapshot.h"
#include "platform/host.h"
#include "platform/interrupt_watch.h"
#include "platform/program_file.h"
#include "sim/simulated_keypad_bus.h"

#include <algorithm>
#include <ostream>

namespace ostil::cli {
namespace {

using link::FailReason;
using link::OutcomeKind;

// Messages go to standard error; no question is asked.
class KeypadTerminal : public form::UserInterface {
public:
    explicit KeypadTerminal(Streams& io) : io_(io) {}
    void showMessage(const std::string& text, const std::string&, form::MessageIcon) override { tell(io_, text); }
    form::Answer ask(const form::Question&) override { return form::Answer::No; }
    std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFileToSave(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }

private:
    Streams& io_;
};

// The keypad program's words, as Klavin says them in the same folder: the language
// of its Config.ini (made at the first start in a folder, as Klavin makes it).
class KeypadWords {
public:
    KeypadWords(const std::string& folder, Streams& io) : terminal_(io) {
        keypad::KeypadConfig config;
        const std::string configPath = configFilePath(folder, keypad::KeypadConfig::kFileName);
        std::string languageFile = programFilePath(folder, config.Lang);
        if (config.read(configPath)) {
            languageFile = programFilePath(folder, config.Lang);
        } else if (std::string reason; !config.create(configPath, &reason)) {
            say(lang::configNotSavedText(configPath, reason));
        }
        if (languageFile.size() > 8) language_.apply(languageFile, folder, [this](const std::string& text) { say(text); });
    }
    // A text of our own, in the language in use.
    void say(const std::string& text) { ui_.showMessage(text, {}, form::MessageIcon::None); }
    const std::string& message(int key) const { return language_.message(key); }

private:
    KeypadTerminal terminal_;
    keypad::KeypadLanguage language_{lang::FormSet{}};
    lang::TranslatingUserInterface ui_{terminal_, [this]() -> const lang::TLanguageTable& { return language_.table(); }};
};

// The engine's face on the line: waits on the clock and the port, stops at the next
// safe point after SIGINT or SIGTERM, and notes whether a keypad answered.
class LineFace : public link::EngineEvents, public keypad::WaitingExchangeRunner {
public:
    explicit LineFace(Clock& clock) : WaitingExchangeRunner(clock) {}
    void statusReceived() override { keypadAnswered_ = true; }
    bool keypadAnswered() const { return keypadAnswered_; }

protected:
    bool stopRequested() override { return InterruptWatch::signal() != 0; }

private:
    bool keypadAnswered_ = false;
};

// One keypad command on the line.
class KeypadLine {
public:
    KeypadLine(const Invocation& inv, Streams& io)
        : io_(io),
          bus_(inv.global.simulate.empty() ? inv.env->makeBus(inv.global) : sim::makeSimulatedKeypadBus(inv.env->clock)),
          words_(inv.global.folder.empty() ? executableFolder() : inv.global.folder, io),
          face_(inv.env->clock),
          engine_(*bus_, inv.env->clock, face_, face_) {
        // Like Klavin's first query, a query that is not answered is told once, by report().
        engine_.startUp();
    }
    keypad::KeypadEngine& engine() { return engine_; }
    DeviceBus& bus() { return *bus_; }

    // Tells how the command ended and gives the exit status. `unfinished` says what a
    // transfer that began and did not end left; `stopped` what a signal left.
    int report(const link::TransferOutcome& outcome, const std::string& unfinished = {}, const std::string& stopped = {}) {
        if (outcome.kind == OutcomeKind::Warning) words_.say(outcome.detail);
        if (outcome.ok()) return kExitOk;
        if (outcome.kind == OutcomeKind::Cancelled) {
            const int signal = InterruptWatch::signal();
            tell(io_, stopped, InterruptWatch::name(signal), unfinished);
            return 128 + signal;
        }
        // The keypad program's own message first; a missing cable is said better below.
        if (outcome.messageId != 0 && outcome.reason != FailReason::NoCable)
            tell(io_, words_.message(outcome.messageId), outcome.detail);
        const std::string cable = std::string("the \"") + keypad::protocol::kCableDescription + "\" cable";
        if (outcome.reason == FailReason::WrongDevice) {
            tell(io_, "the device on ", cable, " is not a keypad");
        } else if (engine_.linkText() == keypad::protocol::kNoCableText) {
            std::vector<SerialDeviceInfo> devices;
            bus_->listDevices(devices);
            const std::string mismatch = serialMismatch(devices, link::kZemiCable);
            if (const auto holder = holderOfCable(devices))
                tell(io_, cable, " is in use by ", holderText(*holder), "; wait until it has finished, then try again");
            else if (!mismatch.empty()) tell(io_, "no keypad answers: ", mismatch);
            else
                tell(io_, "no keypad answers: ", cable,
                     " is not found; check that it is plugged in (ostilctl devices lists the cables found)");
        } else if (!unfinished.empty()) {
            tell(io_, unfinished, "; check the cable and try again");
        } else {
            tell(io_, "no keypad answers on ", cable, ": check the cable and that the keypad is powered, then try again");
        }
        return kExitDevice;
    }
    bool keypadAnswered() const { return face_.keypadAnswered(); }

    // Another process on the keypad's cable (the first with its serial number, the one the link opens).
    std::optional<DeviceHolder> holderOfCable(const std::vector<SerialDeviceInfo>& devices) {
        for (const SerialDeviceInfo& d : devices)
            if (d.serialNumber == link::kZemiCable.serialNumber) return bus_->holderOf(d.path);
        return std::nullopt;
    }

private:
    Streams& io_;
    // From here on SIGINT and SIGTERM stop the command at its next safe point.
    InterruptWatch interrupts_;
    std::unique_ptr<DeviceBus> bus_;
    KeypadWords words_;
    LineFace face_;
    keypad::KeypadEngine engine_;
};

bool isKeypadFile(const std::string& path, Streams& io) {
    if (upperExtension(path) == keypad::kKeypadFileExtension) return true;
    tell(io, path, ": a keypad settings file ends in .KDI");
    return false;
}

// The values a block read gives, as Klavin's window decodes it over the defaults of New.
params::ValueSnapshot decodedValues(const keypad::KeypadBlock& block) {
    params::ValueSnapshot values(keypad::keypadRows());
    for (const keypad::KeypadParameter& p : keypad::keypadParameters()) params::setFileValue(values, p.row, p.row.defaultValue);
    keypad::decodeKeypadBlock(block, values);
    return values;
}

// --backup DIR: the keypad's block goes into a keypad settings file in DIR before
// anything is written; a copy that cannot be made stops the write.
int backUpKeypad(const Invocation& inv, KeypadLine& line, Streams& io) {
    const std::string copy = document::backupPath(inv.value("--backup"), line.bus(), link::kZemiCable, inv.env->clock,
                                        keypad::kKeypadFileExtension);
    const std::string nothingWritten = "nothing was written to the keypad";
    if (!checkFileToSave(copy, nothingWritten, io)) return kExitDiffers;
    const keypad::KeypadReadResult read = line.engine().read();
    if (read.outcome.kind == OutcomeKind::Cancelled)
        return line.report(read.outcome, "; " + nothingWritten, "reading the copy stopped by ");
    if (!read.outcome.ok()) {
        const int status = line.report(read.outcome, line.keypadAnswered() ? "reading the copy did not end" : std::string());
        tell(io, "no copy was made; ", nothingWritten);
        return status;
    }
    if (files::SaveResult saved = keypad::SaveKeypadFile(decodedValues(read.block), copy); !saved.ok) {
        tell(io, copy, ": ", saved.error, "; ", nothingWritten);
        return kExitDiffers;
    }
    if (const int status = line.report(read.outcome); status != kExitOk) return status;
    say(io.out, "Copy: ", copy);
    return kExitOk;
}

// Reads the block back after a write and compares it record by record with the file.
int verifyKeypadWritten(KeypadLine& line, const params::ValueSnapshot& written, Streams& io) {
    const keypad::KeypadReadResult read = line.engine().read();
    if (read.outcome.kind == OutcomeKind::Cancelled)
        return line.report(read.outcome, "; the write went through but is not verified", "reading back stopped by ");
    if (!read.outcome.ok())
        return line.report(read.outcome, "reading back did not end; the write went through but is not verified");
    const params::ValueSnapshot back = decodedValues(read.block);
    const params::Rows differing = written.differingRows(back);
    const KeypadCaptions captions;
    const auto& rows = written.rows();
    for (const params::Parameter* p : differing) {
        const size_t record = static_cast<size_t>(std::find(rows.begin(), rows.end(), p) - rows.begin());
        tell(io, p->key.substr(0, p->key.find(':')), "  ", captions.of(record), ": written ", written.value(*p), ", read ",
             back.value(*p));
    }
    if (differing.empty()) return kExitOk;
    tell(io, "verifying failed: ", differing.size(), " of ", rows.size(),
         " records read back differ from what was written; write the file again, and check the keypad when they still"
         " differ");
    return kExitDevice;
}

}  // namespace

int commandKeypadStatus(const Invocation& inv, Streams& io) {
    KeypadLine line(inv, io);
    const link::TransferOutcome outcome = line.engine().queryVersion();
    if (!outcome.ok()) return line.report(outcome, {}, "the query stopped by ");
    const std::string& version = line.engine().versionText();
    if (inv.hasFlag("--json")) io.out << "{\n  \"firmware\": " << jsonString(version) << "\n}\n";
    else say(io.out, "Firmware: ", version);
    return kExitOk;
}

int commandKeypadRead(const Invocation& inv, Streams& io) {
    const std::string& path = inv.args[0];
    if (!isKeypadFile(path, io) || !checkFileToSave(path, "nothing was read", io)) return kExitDiffers;
    KeypadLine line(inv, io);
    const keypad::KeypadReadResult read = line.engine().read();
    const std::string notWritten = terminalText(path) + " was not written";
    if (read.outcome.kind == OutcomeKind::Cancelled) return line.report(read.outcome, "; " + notWritten, "reading stopped by ");
    if (!read.outcome.ok())
        return line.report(read.outcome, line.keypadAnswered() ? "the read did not end; " + notWritten : std::string());
    // The block is saved before anything is said of it; a warning then follows.
    files::SaveResult saved = keypad::SaveKeypadFile(decodedValues(read.block), path);
    if (!saved.ok) {
        tell(io, path, ": ", saved.error);
        return kExitDiffers;
    }
    return line.report(read.outcome);
}

int commandKeypadWrite(const Invocation& inv, Streams& io) {
    const std::string& path = inv.args[0];
    if (!isKeypadFile(path, io)) return kExitDiffers;
    // A file that cannot be written to the keypad is refused before the line is used.
    params::ValueSnapshot values(keypad::keypadRows());
    if (files::LoadResult loaded = keypad::LoadKeypadFile(values, path); !loaded.ok()) {
        std::string text = keypad::keypadLoadFailureText(loaded, path);
        for (char& c : text)
            if (c == '\n') c = ' ';
        tell(io, text);
        return kExitDiffers;
    }
    KeypadLine line(inv, io);
    if (inv.hasFlag("--backup")) {
        if (const int status = backUpKeypad(inv, line, io); status != kExitOk) return status;
    }
    const link::TransferOutcome outcome = line.engine().write(keypad::encodeKeypadBlock(values));
    if (outcome.ok() && inv.hasFlag("--verify")) {
        line.report(outcome);
        return verifyKeypadWritten(line, values, io);
    }
    if (outcome.kind == OutcomeKind::Cancelled) {
        const std::string left =
            outcome.done > 0 ? " after " + std::to_string(outcome.done) + " of " + std::to_string(outcome.total) +
                                   " bytes of the block; the keypad may hold part of the block only: run keypad write "
                                   "again to make it whole"
                             : " before the block was sent; the keypad keeps its settings";
        return line.report(outcome, left, "writing stopped by ");
    }
    return line.report(outcome, outcome.done > 0 ? "the write did not end; the keypad may hold part of the block only"
                                                 : std::string());
}

}  // namespace ostil::cli
