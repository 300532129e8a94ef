/*
 * Wraps a door-phone session for the commands that talk to a device. The constructor makes the
 * bus, starts the session, registers as an observer so that status replies are counted, and makes
 * a timer loop that drives the document's timers in every wait. A command first awaits start-up:
 * it claims the cable, polls for a status and waits for the firmware version. It then runs a menu
 * item as a transfer, which the loop runs until its outcome arrives, a signal cancels it or the
 * limit passes. When no answer comes, the cause is worked out from the cable's holder, the serial
 * numbers and the link state.
 */
#include "cli/cli_device_session.h"
#include "platform/interrupt_watch.h"

#include "cli/cli_output.h"
#include "cli/cli_cable_check.h"
#include "cli/cli_progress.h"
#include "link/cable_kinds.h"

#include <ostream>

namespace ostil::cli {
// session_ is given *bus_, so bus_ must be declared before session_: members are initialised in
// their declared order, not the order written here.
DeviceSession::DeviceSession(const Invocation& inv, Streams& io)
    : io_(io), bus_(inv.env->makeBus(inv.global)), session_(inv, io, *bus_, inv.env->clock) {
    session_.start();
    document::DoorPhoneDocument& w = document();
    // Counts what the transfers take in and send out.
    w.addObserver(*this);
    // The timer loop is made over the started document; the waits below advance the session only
    // through it.
    timers_ = std::make_unique<document::TimerLoop>(inv.env->clock, w);
}

// Removing the observer keeps the document from calling back into a destroyed session.
DeviceSession::~DeviceSession() { document().removeObserver(*this); }

// The count only grows. Each wait compares it with the value taken before the wait, so replies
// that came earlier never satisfy a new wait.
void DeviceSession::statusReceived() { ++statusReplies_; }

std::string DeviceSession::cableName() {
    return document().link().UseZemiCable ? link::kZemiCable.description : link::kVrdkCable.description;
}

// Setting the supervisor timer's interval to 0 makes the next status poll due at once rather than
// after the timer's usual interval.
void DeviceSession::superviseNow() { document().supervisorTimer().setInterval(0); }

// Returns false only when the first device with the kind's serial number is held by another
// process; the user is told unless quiet is set. Later devices of the kind are never tried.
bool DeviceSession::claimCable(bool quiet) {
    const link::CableKind& kind = document().link().UseZemiCable ? link::kZemiCable : link::kVrdkCable;
    std::vector<SerialDeviceInfo> devices;
    bus_->listDevices(devices);
    for (const SerialDeviceInfo& d : devices) {
        // The one the link opens: the first with the kind's serial number.
        if (d.serialNumber != kind.serialNumber) continue;
        DeviceHolder holder;
        if (bus_->claim(d.path, holder) == port_status::Ok) return true;
        if (!quiet)
            tell(io_, "the \"", kind.description, "\" cable ", d.path, " is in use by ", holderText(holder),
             "; wait until it has finished, then try again");
        return false;
    }
    return true;  // no cable: the answer that does not come tells it
}

// Two polls are needed. The first proves that a door phone answers. The second, counted from a
// fresh base, must come together with a firmware version seen by the supervisor. For example, with
// statusReplies_ at 3 after the first wait, the second wait needs 4 or more and a non-empty
// version.
bool DeviceSession::awaitStartUp() {
    if (!claimCable()) return false;
    superviseNow();
    if (!awaitStatus()) return false;
    const int before = statusReplies_;
    superviseNow();
    return awaitAnswer([&] { return !document().supervisor().versionSeen().empty() && statusReplies_ > before; });
}

bool DeviceSession::awaitStatus() {
    const int before = statusReplies_;
    return awaitAnswer([&] { return statusReplies_ > before; });
}

// Unlike awaitStartUp, nothing is told on failure: the claim is quiet and runUntil is called
// without tellNoAnswer, so the caller decides what to say.
bool DeviceSession::awaitFirstStatus() {
    if (!claimCable(true)) return false;
    superviseNow();
    const int before = statusReplies_;
    return timers_->runUntil([&] { return statusReplies_ > before; }, kAnswerLimitMs);
}

bool DeviceSession::awaitAnswer(const std::function<bool()>& answered) {
    if (timers_->runUntil(answered, kAnswerLimitMs)) return true;
    tellNoAnswer();
    return false;
}

// Claims the cable again first, so a cable taken in the meantime is reported as in use rather than
// as giving no answer. Three cases follow: the link is not connected and an adapter is listed
// under another serial number; the link is not connected and no such adapter is listed; or the
// link is connected but silent.
void DeviceSession::tellNoAnswer() {
    if (!claimCable()) return;
    const std::string cable = "the \"" + cableName() + "\" cable";
    std::vector<SerialDeviceInfo> devices;
    bus_->listDevices(devices);
    const std::string mismatch =
        serialMismatch(devices, document().link().UseZemiCable ? link::kZemiCable : link::kVrdkCable);
    if (!document().link().Connected && !mismatch.empty())
        tell(io_, "no door phone answers: ", mismatch);
    else if (!document().link().Connected)
        tell(io_, "no door phone answers on ", cable, ": the cable is not found; check that it is plugged in and that the model (--model) uses it"
                   " (ostilctl devices lists the cables found)");
    else
        tell(io_, "no door phone answers on ", cable, ": check the cable and that the door phone is powered, then try again");
}

// Messages the interface raises during the transfer are held back and kept in transferMessages_,
// so the caller can print them after the outcome.
DeviceSession::Outcome DeviceSession::runTransfer(const std::string& menuItem) {
    TerminalUserInterface& ui = session_.ui();
    ui.holdMessages();
    const Outcome outcome = transfer(menuItem);
    transferMessages_ = ui.releaseMessages();
    return outcome;
}

DeviceSession::Outcome DeviceSession::transfer(const std::string& menuItem) {
    document::DoorPhoneDocument& w = document();
    TerminalUserInterface& ui = session_.ui();
    // A rise in this count during the click shows that a question was answered no, which tells
    // Declined apart from NotStarted.
    const int declinedBefore = ui.declinedCount();
    // Clearing outcome_ keeps the previous transfer's outcome from ending this one.
    outcome_.reset();
    auto failed = [&] { return outcome_ && outcome_->kind == link::OutcomeKind::Failed; };

    // progress lives for the whole transfer, including the wait below.
    TransferProgress progress(session_, io_);
    w.form().userClick(menuItem);
    // When the click did not start a transfer, a Failed outcome already given takes precedence
    // over a declined question.
    if (!w.doorPhone().inTransferMode()) {
        if (failed()) return Outcome::Failed;
        return ui.declinedCount() > declinedBefore ? Outcome::Declined : Outcome::NotStarted;
    }
    bool cancelled = false;
    // cancelled makes sure cancel() is called at most once, however many times the condition is
    // checked while the signal stays set.
    const bool ended = timers_->runUntil(
        [&] {
            // A signal stops the transfer as the window's Cancel does: at its next safe point.
            if (InterruptWatch::signal() && !cancelled && w.doorPhone().inTransferMode()) {
                w.doorPhone().cancel();
                cancelled = true;
            }
            // A block that did not decode left the model's defaults in the window: a
            // script must not take them for the door phone's, so the command fails
            // here, without the number half.
            if (w.doorPhone().wentThrough().blockRejected) {
                w.doorPhone().dropNumberHalf();
                if (!w.doorPhone().inTransferMode()) return true;
            }
            return outcome_.has_value() && !w.doorPhone().inTransferMode();
        },
        kTransferLimitMs);
    // The kTransferLimitMs limit passed without an end.
    if (!ended) return Outcome::Stuck;
    // Checked before outcome_ is used, because the loop can end on a rejected block while outcome_
    // is still empty.
    if (w.doorPhone().wentThrough().blockRejected) return Outcome::Failed;
    // Reached only with outcome_ set, since the loop's last condition needs it. A Warning outcome
    // counts as Done.
    switch (outcome_->kind) {
        case link::OutcomeKind::Ok:
        case link::OutcomeKind::Warning: return Outcome::Done;
        case link::OutcomeKind::Cancelled: return Outcome::Interrupted;
        case link::OutcomeKind::Failed: break;
    }
    return Outcome::Failed;
}

}  // namespace ostil::cli
