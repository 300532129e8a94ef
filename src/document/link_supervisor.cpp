#include "document/link_supervisor.h"

#include "link/door_phone_protocol.h"
#include "document/document_core.h"
#include "params/door_phone_controls.h"

#include <algorithm>
#include <cctype>

namespace ostil::document {
namespace {

// "2.52" and later of the 2.x line: the number after "2." is above 51.
bool offersSilentCall(const std::string& version) {
    if (version.size() <= 2 || version[0] != '2') return false;
    std::string rest = version.substr(2);
    if (rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    return std::stoi(rest) > 51;
}

}  // namespace

std::vector<std::string> LinkSupervisor::allSignallingItems() { return {"Off", "Type 1", "Type 2", "Silent call"}; }

std::vector<std::string> LinkSupervisor::signallingItems(const std::string& firmwareVersion) {
    std::vector<std::string> items = allSignallingItems();
    if (!offersSilentCall(firmwareVersion)) items.pop_back();
    return items;
}

void LinkSupervisor::Timer2Timer() {
    namespace protocol = link::protocol;
    form::Form& form = w_.form();
    // The minimum window size is kept by the window layer itself.

    // The phone-number half of Read all / Write all, once the parameter half has
    // ended (Button1 enabled again means no transfer runs).
    bool idle = form.has(params::controls::kSetClockButton) ? form.find(params::controls::kSetClockButton)->enabled() : true;
    if (idle && engine_.startNumberHalf()) return;

    // Keep the cable open.
    try {
        w_.link().ConnectLink();
    } catch (...) {
        w_.replyWatch().stop();
    }
    w_.EnableLinkCommands(w_.link().Connected);

    if (engine_.pollEnabled() && w_.link().Connected && w_.link().Port) {
        engine_.pollStatus();
        noteVersionChange();
    }

    showStatus();

    // The decoded status shows only while replies keep coming.
    w_.supervisorTimer().setInterval(protocol::kSupervisorPeriodMs);
    w_.transferState().FirmwareVersionText.clear();
    w_.transferState().DeviceClockText.clear();
    w_.transferState().ResetCount.clear();
}

void LinkSupervisor::noteVersionChange() {
    const params::TransferState& t = w_.transferState();
    if (t.FirmwareVersionText == lastVersionSeen_) return;
    // Status replies have begun (again) or report another version.
    if (!t.FirmwareVersionText.empty()) {
        TCommLog& log = w_.log();
        log.WriteLogLine("Connect to communicator");
        log.WriteLogLine("Version: " + t.FirmwareVersionText);
        log.WriteLogLine("No. of resets: " + t.ResetCount);
        log.WriteLogLine("Time in communicator: " + t.DeviceClockText);
        log.WriteLogLine(std::string("Mode : ") + (t.DayModeFlag ? "Day" : "Night"));
        // The list follows the door phone's firmware whether or not the log is on:
        // a block read from a 2.52 door phone may select "Silent call".
        rebuildSignallingList(t.FirmwareVersionText);
    }
    lastVersionSeen_ = t.FirmwareVersionText;
}

void LinkSupervisor::rebuildSignallingList(const std::string& firmwareVersion) {
    if (!w_.form().has(params::controls::kSignallingList)) return;
    form::ComboBox& box = w_.form().combo(params::controls::kSignallingList);
    int remembered = box.itemIndex();
    std::vector<std::string> items = signallingItems(firmwareVersion);
    const int last = static_cast<int>(items.size()) - 1;
    box.setItems(std::move(items));
    // Without "Silent call" a selected "Silent call" becomes "Type 2".
    box.setItemIndex(remembered <= last ? remembered : remembered - 1);
}

void LinkSupervisor::showStatus() {
    form::Form& form = w_.form();
    const params::TransferState& t = w_.transferState();
    w_.refreshStatusBar();
    form.label(params::controls::kPcClock).setCaption(w_.pcClockText());
    form.label(params::controls::kDeviceClock).setCaption(t.DeviceClockText);
    form.image(params::controls::kDayImage).setVisible(t.DayModeFlag);
    form.image(params::controls::kNightImage).setVisible(!t.DayModeFlag);
}

}  // namespace ostil::document
