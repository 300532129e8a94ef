#include "link/link_state.h"

#include "link/cable_kinds.h"

namespace ostil::link {

void TLinkState::DetectCables() {
    ZemiCableFound = false;
    VrdkCableFound = false;
    DeviceListText.clear();
    // A failed count keeps the previous one, and a failed description the previous
    // text, exactly as the detection has always behaved.
    list_.GetFTDeviceCount();
    for (std::uint32_t i = 0; i < list_.DeviceCount; ++i) {
        list_.GetFTDeviceDescription(i);
        if (list_.Description == kZemiCable.description) ZemiCableFound = true;
        if (list_.Description == kVrdkCable.description) VrdkCableFound = true;
        DeviceListText += list_.Description + "---";
    }
}

void TLinkState::ConnectLink() {
    DetectCables();
    if (onDeviceList) onDeviceList(DeviceListText);
    const bool seen = UseZemiCable ? ZemiCableFound : VrdkCableFound;
    const bool opened = seen && openCable(UseZemiCable ? kZemiCable : kVrdkCable);
    // A refused open is no loss while our own port is open on the cable (the device
    // refuses a second open); with none open, the cable listed is not there to use.
    cableMissing_ = !seen || (!opened && !(Port && Port->isOpen() && !Port->lost()));
}

void TLinkState::ReopenCable() { openCable(UseZemiCable ? kZemiCable : kVrdkCable); }

std::string TLinkState::cableDescription(const CableKind& kind) {
    // The bus opens the first listed device with the kind's serial number.
    std::vector<SerialDeviceInfo> devices;
    bus_.listDevices(devices);
    for (const SerialDeviceInfo& d : devices) {
        if (d.serialNumber != kind.serialNumber) continue;
        return d.portLocation.empty() ? d.path : d.path + " (port " + d.portLocation + ")";
    }
    return {};
}

bool TLinkState::openCable(const CableKind& kind) {
    std::unique_ptr<TFT232> port;
    try {
        port = std::make_unique<TFT232>(bus_, clock_, kind.serialNumber);
    } catch (...) {
        // Normal when the port is already open: the device refuses a second open.
        return false;
    }
    Port = std::move(port);
    Port->SetBitMode(0, 0);
    Port->DropDtr(false);
    Port->DropRts(true);
    Port->SetBaudRate(kLinkBaudRate);
    LinkText = kind.linkText;
    Connected = true;
    CableInUse = cableDescription(kind);
    return true;
}

void TLinkState::SetCableKind(bool zemi) {
    if (zemi == UseZemiCable) return;
    UseZemiCable = zemi;
    LinkText = kNoLinkText;
    Connected = false;
    cableMissing_ = false;
    if (Port) Port->Close();
}

}  // namespace ostil::link
