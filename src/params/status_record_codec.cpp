/*
 * Turns the door phone's status reply in the transfer state's receive buffer into display texts
 * and flags, reading it two bytes at a time. The version text and its loader flag come from the
 * two helpers below, and the clock text is built front-first as its pairs arrive.
 */
#include "params/status_record_codec.h"

#include "params/dial_codes.h"

namespace ostil::params {

std::string firmwareVersionText(int versionByte) {
    const std::string digits = std::to_string(versionByte);
    // substr(1) of a one-digit string is empty, so a single digit is shown with a bare trailing
    // dot.
    return digits.substr(0, 1) + "." + digits.substr(1);
}

bool firmwareNeedsF(int versionByte) {
    const int v = versionByte;
    return (v >= 23 && v <= 48) || (v >= 51 && v <= 68) || (v >= 123 && v <= 198) || (v >= 251 && v <= 255);
}

void DecodeStatusRecord(TransferState& state) {
    const std::string& record = state.ReceiveBuffer;
    std::string& clock = state.DeviceClockText;
    int resetLow = 0;  // from the "I" pair, for the "J" pair
    for (size_t i = 0; i + 1 < record.size(); i += 2) {
        const char letter = record[i];
        // The cast through unsigned char makes value bytes above 127 read as 128-255 rather than
        // as negatives.
        const int value = static_cast<unsigned char>(record[i + 1]);
        switch (letter) {
            case 'V':
                state.FirmwareVersionText = firmwareVersionText(value);
                // A version byte below 10 leaves the flag as it was.
                if (value >= 10) state.FirmwareNeedsF = firmwareNeedsF(value);
                break;
            case 'S': clock = decodeBcd(value & 0x7F); break;
            case 'N': clock = decodeBcd(value) + ":" + clock; break;
            case 'H': clock = decodeBcd(value) + ":" + clock; break;
            case 'R': clock = "20" + decodeBcd(value) + " / " + clock; break;
            case 'M': clock = decodeBcd(value) + "." + clock; break;
            case 'D': clock = decodeBcd(value) + "." + clock; break;
            case 'I': resetLow = value; break;
            case 'J':
                state.ResetCount = std::to_string(resetLow + 256 * value);
                state.LastResetCount = state.ResetCount;
                break;
            // The value byte is compared with the character 'D', not with a number.
            case 'G': state.DayModeFlag = value == 'D'; break;
            default: break;
        }
    }
}

}  // namespace ostil::params
