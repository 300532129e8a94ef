#pragma once
// The link supervisor of the door-phone document (Timer2, once a second): keeps the cable
// open, enables the link commands, polls the door phone's status and shows it in
// the header and the status bar. It also starts the phone-number half of Read all
// and Write all once the parameter half has ended.
#include "doorphone/door_phone_engine.h"

#include <string>
#include <vector>

namespace ostil::document {

class DocumentCore;

class LinkSupervisor {
public:
    LinkSupervisor(DocumentCore& window, doorphone::DoorPhoneEngine& engine) : w_(window), engine_(engine) {}

    void Timer2Timer();

    // The items of the line signalling list for a firmware version text: "Silent
    // call" only for versions 2.52 and later of the 2.x line.
    static std::vector<std::string> signallingItems(const std::string& firmwareVersion);
    // Every item the list can have, for work on files without a door phone to ask:
    // a file from a 2.52 door phone may hold "Silent call".
    static std::vector<std::string> allSignallingItems();

    // The firmware version of the status replies this supervisor has taken in (logged,
    // signalling list rebuilt); empty before the first, or after replies stopped.
    const std::string& versionSeen() const { return lastVersionSeen_; }

private:
    void noteVersionChange();
    void rebuildSignallingList(const std::string& firmwareVersion);
    void showStatus();

    DocumentCore& w_;
    doorphone::DoorPhoneEngine& engine_;
    // The firmware version of the last status logged; a change is logged again.
    std::string lastVersionSeen_;
};

}  // namespace ostil::document
