// The commands that talk to the door phone: status, read, write, day-night and
// set-clock. Each starts the door-phone document as OstilSet starts its window,
// waits for the door phone to answer a status poll, then runs the document's own
// menu command.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "link/backup_path.h"
#include "cli/cli_device_session.h"
#include "cli/cli_json.h"
#include "cli/cli_settings.h"
#include "document/written_values_check.h"
#include "params/parameter_access.h"
#include "params/parameter_catalogue.h"
#include "params/door_phone_controls.h"
#include "platform/interrupt_watch.h"

#include <cctype>
#include <ostream>

namespace ostil::cli {
namespace {

const char* modeName(bool day) { return day ? "day" : "night"; }

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// One line for each outcome that is not success: what failed, what the core said in
// the transfer (which tells what to do), what became of the file or the door phone,
// and what to do only where the core said nothing; returns the exit status.
int reportTransfer(const DeviceSession& d, DeviceSession::Outcome outcome, const std::string& what,
                   const std::string& consequence, Streams& io) {
    using Outcome = DeviceSession::Outcome;
    const std::string said = d.transferMessages().empty() ? std::string() : ": " + d.transferMessages();
    const std::string afterwards =
        consequence + (said.empty() ? "; check the cable and run the command again" : std::string());
    switch (outcome) {
    case Outcome::Done: return kExitOk;
    case Outcome::Declined:
        tell(io, "nothing was written: the number of buttons on the basic module was not confirmed"
                  " (answer y, or give --yes once it is right)");
        return kExitDiffers;
    case Outcome::NotStarted:
        tell(io, what, " did not start: the selected model does not offer it or the link is closed;"
                  " check --model and the cable");
        return kExitDevice;
    case Outcome::Stuck:
        tell(io, what, " did not end within ", kTransferLimitMs / 60000, " minutes", said, "; ", afterwards);
        return kExitDevice;
    case Outcome::Failed:
        tell(io, what, " failed", said, "; ", afterwards);
        return kExitDevice;
    case Outcome::Interrupted: {
        const int signal = InterruptWatch::signal();
        // The window's warning after a stopped write tells how far it got; else its note does.
        tell(io, what, " stopped by ", InterruptWatch::name(signal),
             said.empty() && !d.cancelNote().empty() ? ": " + d.cancelNote() : said, "; ", consequence);
        return 128 + signal;
    }
    }
    return kExitDevice;
}

// --backup DIR: what the door phone holds now goes into a settings file in DIR
// before anything is written; a copy that cannot be made stops the write.
int backUpDoorPhone(const Invocation& inv, DeviceSession& d, Streams& io) {
    const link::CableKind& cable = d.document().link().UseZemiCable ? link::kZemiCable : link::kVrdkCable;
    const std::string copy = link::backupPath(inv.value("--backup"), d.bus(), cable, inv.env->clock, "BVS");
    const std::string nothingWritten = "nothing was written to the door phone";
    if (!checkFileToSave(copy, nothingWritten, io)) return kExitDiffers;
    const int status = reportTransfer(d, d.runTransfer("Readall1"), "reading the copy for --backup", nothingWritten, io);
    if (status != kExitOk) return status;
    if (!saveSettings(d.session(), copy, io)) {
        tell(io, "the copy was not saved; ", nothingWritten);
        return kExitDiffers;
    }
    say(io.out, "Copy: ", copy);
    return kExitOk;
}

// Reads everything back after a write (Read all) and compares it value by value
// with what was written: the parameters and the 198 phone numbers.
int verifyWritten(DeviceSession& d, Streams& io) {
    const params::ParameterAccess window(d.document().form());
    const params::ValueSnapshot written = params::ValueSnapshot::of(window);
    const int status = reportTransfer(d, d.runTransfer("Readall1"), "reading back for --verify",
                                      "the write went through but is not verified", io);
    if (status != kExitOk) return status;
    const std::vector<document::DifferingValue> differing =
        document::differingValues(d.document().form(), written, params::ValueSnapshot::of(window));
    for (const document::DifferingValue& v : differing)
        tell(io, v.key, "  ", v.caption, ": written ", v.written, ", read ", v.read);
    if (differing.empty()) return kExitOk;
    tell(io, "verifying failed: ", differing.size(), " of ", written.rows().size(),
         " settings read back differ from what was written; write the file again, and check the door phone when they"
         " still differ");
    return kExitDevice;
}

}  // namespace

int commandStatus(const Invocation& inv, Streams& io) {
    DeviceSession d(inv, io);
    if (!d.awaitStartUp()) return kExitDevice;
    const params::TransferState& t = d.document().transferState();
    if (inv.hasFlag("--json")) {
        io.out << "{\"firmwareVersion\": " << jsonString(t.FirmwareVersionText)
               << ", \"resetCount\": " << (allDigits(t.ResetCount) ? t.ResetCount : std::string("null"))
               << ", \"clock\": " << jsonString(t.DeviceClockText) << ", \"clockIso\": " << jsonIsoClock(t.DeviceClockText) << ", \"mode\": " << jsonString(modeName(t.DayModeFlag))
               << "}\n";
        return kExitOk;
    }
    say(io.out, "Firmware version: ", t.FirmwareVersionText, "\n", "Reset count: ", t.ResetCount, "\n", "Door-phone clock: ", t.DeviceClockText, "\n", "Mode: ", modeName(t.DayModeFlag));
    return kExitOk;
}

int commandRead(const Invocation& inv, Streams& io) {
    const std::string& path = inv.args[0];
    if (!checkSettingsName(path, io) || !checkFileToSave(path, "nothing was read", io)) return kExitDiffers;
    InterruptWatch interrupts;
    DeviceSession d(inv, io);
    if (!d.awaitStartUp()) return kExitDevice;
    // The file is written only after the whole Read all has succeeded, and then
    // replaced in one step: a failed read leaves it as it was.
    const int status = reportTransfer(d, d.runTransfer("Readall1"), "reading",
                                      path + " was left as it was", io);
    if (status != kExitOk) return status;
    return saveSettings(d.session(), path, io) ? kExitOk : kExitDiffers;
}

int commandWrite(const Invocation& inv, Streams& io) {
    const std::string& path = inv.args[0];
    if (!checkSettingsName(path, io)) return kExitDiffers;
    InterruptWatch interrupts;
    DeviceSession d(inv, io);
    // The file goes into a window that has taken in the door phone's status, as in
    // OstilSet: the signalling list then offers what the firmware offers.
    if (!d.awaitStartUp()) return kExitDevice;
    // The whole file is read and encoded before anything goes to the door phone.
    auto loadChecked = [&] {
        if (!loadSettings(d.session(), path, io)) return false;
        if (doorphone::OutgoingBlock check = d.document().transferRecords().paramBlockToSend(); !check.ok) {
            d.document().showMessage(check.message, form::MessageIcon::Error);
            return false;
        }
        return true;
    };
    if (!loadChecked()) return kExitDiffers;
    if (inv.hasFlag("--backup")) {
        if (const int status = backUpDoorPhone(inv, d, io); status != kExitOk) return status;
        // The copy was read into the window: the file goes in again.
        if (!loadChecked()) return kExitDiffers;
    }
    // Writing right after a status reply, as the window does, carries the door
    // phone's own day/night flag and reset count in the block.
    const int status = reportTransfer(d, d.runTransfer("Writeall1"), "writing",
                                      "the door phone may hold part of the settings", io);
    if (status != kExitOk || !inv.hasFlag("--verify")) return status;
    return verifyWritten(d, io);
}

int commandDayNight(const Invocation& inv, Streams& io) {
    DeviceSession d(inv, io);
    if (!d.awaitStartUp()) return kExitDevice;
    document::DoorPhoneDocument& w = d.document();
    const bool wasDay = w.transferState().DayModeFlag;
    // Either picture switches; the window shows the one of the mode in force.
    w.form().userClick(wasDay ? params::controls::kDayImage : params::controls::kNightImage);
    if (w.transferState().DayModeFlag == wasDay) {
        tell(io, "the day/night switch did not start: the selected model does not offer it; check --model");
        return kExitDevice;
    }
    // The next status reply tells the mode in force.
    if (!d.awaitStatus()) return kExitDevice;
    if (w.transferState().DayModeFlag == wasDay) {
        tell(io, "the door phone stayed in ", modeName(wasDay), " mode; check the cable and run the command again");
        return kExitDevice;
    }
    say(io.out, "Mode: ", modeName(w.transferState().DayModeFlag));
    return kExitOk;
}

int commandSetClock(const Invocation& inv, Streams& io) {
    DeviceSession d(inv, io);
    if (!d.awaitStartUp()) return kExitDevice;
    document::DoorPhoneDocument& w = d.document();
    // The status reply has just come in ("VER"); the command makes it "CAS".
    w.form().userClick(params::controls::kSetClockButton);
    if (w.doorPhone().pendingCommand() != doorphone::PendingCommand::ClockSet) {
        tell(io, "setting the clock did not start: the selected model does not offer it; check --model");
        return kExitDevice;
    }
    if (!w.doorPhone().lastWriteOk()) {
        tell(io, "the time could not be sent; check the cable and run the command again");
        return kExitDevice;
    }
    // The door phone does not answer the command; its next status shows the clock.
    if (!d.awaitStatus()) return kExitDevice;
    say(io.out, "Door-phone clock: ", w.transferState().DeviceClockText);
    return kExitOk;
}

}  // namespace ostil::cli
