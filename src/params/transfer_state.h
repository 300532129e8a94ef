#pragma once
// What the protocol and the codecs share during transfers: the bytes of the current
// reply, the images to write, and the decoded status of the door phone.
#include <array>
#include <string>

namespace ostil::params {

struct TransferState {
    // Bytes of the current reply, one char per byte, raw values.
    std::string ReceiveBuffer;
    // Slots 1-256 of the parameter block to write (index 0 unused); the low byte goes on the wire.
    std::array<int, 257> OutgoingImage{};
    // Slots 1-24 of the number record to write (index 0 unused).
    std::array<int, 25> NumberImage{};

    // Decoded from the status record.
    std::string FirmwareVersionText;
    std::string DeviceClockText;
    std::string ResetCount;
    // The reset count of the last status reply. The status bar's ResetCount is blanked
    // every second until the next reply; a parameter write uses this one, so that a
    // write started in that gap does not set the door phone's counter to 0.
    std::string LastResetCount;
    bool DayModeFlag = false;
    bool FirmwareNeedsF = false;
};

}  // namespace ostil::params
