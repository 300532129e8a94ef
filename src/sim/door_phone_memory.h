#pragma once
// The simulated door phone's EEPROM: the 256-byte parameter block (positions 1 to
// 256) and the 198 number records of 24 dial codes. The block is also where the
// door phone keeps its day/night flag and its reset counter, so a parameter read
// shows them and a parameter write sets them, as on the device.
#include <array>
#include <cstdint>

namespace ostil::sim {

class DoorPhoneMemory {
public:
    static constexpr int kParamCount = 256;
    static constexpr int kMarkerPosition = 32;
    static constexpr std::uint8_t kMarker = 85;
    static constexpr int kDayFlagPosition = 28;
    static constexpr int kResetHighPosition = 30;
    static constexpr int kResetLowPosition = 31;
    static constexpr int kRecordSize = 24;
    static constexpr int kRecordCount = 198;
    static constexpr std::uint8_t kNoDialCode = 255;

    // Element [0] is position 1.
    using ParamBlock = std::array<std::uint8_t, kParamCount>;
    using NumberRecord = std::array<std::uint8_t, kRecordSize>;

    // Factory state: the factory parameter image and every number blank.
    DoorPhoneMemory();

    static ParamBlock factoryImage();
    static NumberRecord blankRecord();
    // Number indexes on the wire: 1-99 (first numbers), 101-199 (second numbers).
    static bool isNumberIndex(int index);

    const ParamBlock& params() const { return params_; }
    void setParams(const ParamBlock& block) { params_ = block; }
    // Positions outside 1..256 read as 0 and are not written.
    std::uint8_t param(int position) const;
    bool setParam(int position, std::uint8_t value);

    // An index outside the two ranges reads as a blank record and is not written.
    const NumberRecord& numberRecord(int index) const;
    bool setNumberRecord(int index, const NumberRecord& record);
    void clearNumbers();
    // A blank EEPROM, as a door phone leaves the factory before it is programmed:
    // every parameter and number byte 0xFF.
    void erase();

    bool dayMode() const { return param(kDayFlagPosition) == 1; }
    void setDayMode(bool day) { setParam(kDayFlagPosition, day ? 1 : 0); }
    int resetCount() const { return param(kResetHighPosition) * 256 + param(kResetLowPosition); }
    // Kept to 16 bits, as the two bytes hold it.
    void setResetCount(int count);

private:
    static int slotOf(int index);

    ParamBlock params_{};
    std::array<NumberRecord, kRecordCount> numbers_{};
};

}  // namespace ostil::sim
