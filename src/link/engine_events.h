#pragma once
// What every device engine (door phone, keypad, loader) tells its face: the
// window, ostilctl, the benchmarks and the tests. An engine runs a transfer on
// the clock and the port and never touches a control; the face turns these
// events into widgets, terminal lines or assertions.
//
// One shape for every device: a new device is a new engine that reports through
// EngineEvents and ends with a TransferOutcome.
#include <string>

namespace ostil::link {

enum class OutcomeKind {
    Ok,         // everything went through
    Warning,    // went through, with something the user must be told (messageId)
    Failed,     // stopped; `reason` says why, `done` what went through first
    Cancelled,  // the user stopped it at a safe point; `done` says what went through
};

// Why a transfer failed.
enum class FailReason {
    None,
    NoCable,        // the device's cable is not there, or could not be opened
    NoAnswer,       // the device did not answer in time
    Refused,        // the device answered with its error reply
    Garbled,        // a reply that is not one of the protocol's
    RetriesUsedUp,  // a record refused again after its retries
    WrongDevice,    // something else answers on the cable
    CableLost,      // writes stopped reaching the cable
    Rejected,       // what was read or is to be sent does not decode / encode
};

struct TransferOutcome {
    OutcomeKind kind = OutcomeKind::Ok;
    FailReason reason = FailReason::None;
    // The language file's "Message" key of the text that tells the user (0: none),
    // and what follows that text (a code such as "  D"), in the device's own terms.
    int messageId = 0;
    std::string detail;
    // What went through before the end, in the engine's units (records, bytes,
    // packets), out of `total`.
    int done = 0;
    int total = 0;
    // How long the transfer took, from its start to this outcome.
    long long elapsedMs = 0;

    bool ok() const { return kind == OutcomeKind::Ok || kind == OutcomeKind::Warning; }
};

// What an engine reports while it runs. Every member has an empty default, so a
// face overrides only what it shows.
class EngineEvents {
public:
    virtual ~EngineEvents() = default;
    // A transfer began (transfer mode entered: commands and fields are the face's to lock).
    virtual void started() {}
    // How far the transfer is, on the engine's own scale 0..maximum.
    virtual void progress(int /*position*/, int /*maximum*/) {}
    // The device's status came in (the engine holds the decoded values).
    virtual void statusReceived() {}
    // One unit went through (a record, a block byte, a packet); index in the engine's numbering.
    virtual void stepDone(int /*index*/) {}
    // The transfer is over; nothing more is reported for it.
    virtual void finished(const TransferOutcome& /*outcome*/) {}
};

}  // namespace ostil::link
