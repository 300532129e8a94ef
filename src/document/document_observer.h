#pragma once
// What the door-phone document tells those who follow it (the window layer, ostilctl,
// tests): what the transfers take in and send out, after the codecs have run; how
// a transfer ended; the settings as a document; the language. Every method does
// nothing by default. Observers are added to the window and removed before they go.
#include "link/engine_events.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ostil::document {

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    // ---- Transfers ----------------------------------------------------------------
    virtual void statusReceived() {}
    // Only a block the decoder accepted.
    virtual void paramBlockDecoded() {}
    virtual void numberRecordDecoded(int numberIndex) {}
    virtual void numberRecordEncoded(int numberIndex) {}
    // A transfer a user started has begun (Read all and Write all once).
    virtual void transferStarted() {}
    // A transfer has ended well, with its note ("Read all: OK (12.3 s)"); Read all
    // and Write all once, at the end of their number half.
    virtual void transferSucceeded(const std::string& note) {}
    // The user stopped a transfer; the note says what went through ("Read all:
    // cancelled (5.8 s) - parameters read, phone numbers read: 41 of 198").
    virtual void transferCancelled(const std::string& note) {}
    // How a transfer ended, as the engine tells it (Read all and Write all once;
    // a parameter write whose block does not encode ends Failed/Rejected at once).
    virtual void transferEnded(const link::TransferOutcome& outcome) {}
    // A later word on the transfer that ended, which takes its note's place: the
    // verdict of the read-back after a write ("Write all: OK (12.3 s), verified").
    virtual void transferNoted(const std::string& note) {}

    // ---- The window ------------------------------------------------------------------
    // Start-up: the model's defaults and template are in the controls; the cable is
    // not open yet and no file is loaded.
    virtual void modelApplied() {}
    // The settings file's name, the unsaved-changes flag or the status bar may have changed.
    virtual void documentChanged() {}
    // A language file has been applied.
    virtual void languageApplied() {}
};

// The window's observers, told in the order they came.
class DocumentObservers {
public:
    void add(DocumentObserver& observer) { observers_.push_back(&observer); }
    void remove(DocumentObserver& observer) { std::erase(observers_, &observer); }
    template <class Event>
    void notify(Event event) const {
        for (DocumentObserver* o : observers_) event(*o);
    }

private:
    std::vector<DocumentObserver*> observers_;
};

}  // namespace ostil::document
