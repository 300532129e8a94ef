#pragma once
// The door-phone link held by the main window: the port, whether a cable port has
// been opened, the cable kind the model needs, the last detection and the status
// bar text. Driver failures never escape: they leave the state as it was.
#include "link/device_list.h"
#include "link/cable_kinds.h"
#include "link/ft232.h"

#include <functional>
#include <memory>
#include <string>

namespace ostil::link {

class TLinkState {
public:
    TLinkState(DeviceBus& bus, Clock& clock) : bus_(bus), clock_(clock), list_(bus) {}

    // Looks at every attached device and notes which cable kinds are present.
    void DetectCables();
    // Detects, then opens the cable the model needs when it is present and not
    // already open. Returns the detection's list text for the hidden label.
    void ConnectLink();
    // Opens the cable of the current kind anew, without a detection (a lost cable
    // during a firmware upgrade). A refused open leaves the state as it was.
    void ReopenCable();
    // The model decides the cable kind; a change closes the link.
    void SetCableKind(bool zemi);
    // Whether the cable the model needs is there to use: the last detection saw it,
    // the port has not lost its device since, and with no port of ours open the
    // last try to open it succeeded. True until the first detection and after a
    // change of the cable kind. Connected and LinkText do not change with it.
    bool cableAvailable() const { return !cableMissing_ && !(Port && Port->lost()); }

    std::unique_ptr<TFT232> Port;
    bool Connected = false;
    bool UseZemiCable = false;
    bool ZemiCableFound = false;
    bool VrdkCableFound = false;
    std::string DeviceListText;
    std::string LinkText;
    // Which cable the port was last opened on, for the status bar's hint: its path,
    // and its USB port location when it has one ("/dev/ttyUSB0 (port 1-2.3)").
    std::string CableInUse;

    // Called by ConnectLink with DeviceListText (the window puts it into Label254).
    std::function<void(const std::string&)> onDeviceList;

    DeviceBus& bus() { return bus_; }
    Clock& clock() { return clock_; }

private:
    // True when the port is open on the cable now.
    bool openCable(const CableKind& kind);
    // The cable of the kind the bus opens, as CableInUse names it.
    std::string cableDescription(const CableKind& kind);

    DeviceBus& bus_;
    Clock& clock_;
    DeviceList list_;
    bool cableMissing_ = false;
};

}  // namespace ostil::link
