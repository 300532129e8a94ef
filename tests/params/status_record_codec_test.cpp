/*
 * Decodes the door phone's status record: a string of letter-and-value byte pairs that the decoder
 * writes into fields of a TransferState. The first test feeds the decoder the whole record from
 * the simulated phone and checks the version text, loader flag, clock, reset count and day mode.
 * The second test feeds single pairs and checks that each letter changes only its own field. The
 * third test pins which firmware versions set the loader flag.
 */
#include "params/status_record_codec.h"

#include "link/cable_kinds.h"
#include "sim/simulated_door_phone.h"

#include <gtest/gtest.h>

#include <string>

namespace ostil::params {
namespace {

// Each int becomes one char, so values above 127 go in as raw bytes.
std::string record(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

TEST(StatusRecordCodec, DecodesTheSimulatedDoorPhonesRecord) {
    // The simulator is given a fixed date and time so the decoded clock text can be compared
    // exactly.
    sim::SimulatedDoorPhone phone(link::kVrdkCable, sim::DeviceDateTime{2026, 3, 7, 9, 5, 4, 6});
    phone.setFirmwareVersionByte(252);
    phone.setResetCount(1234);
    phone.setDayMode(false);
    // After the 'V' request and time to reply, the phone's queued bytes form one full record.
    phone.received('V', 0);
    const std::int64_t later = 100'000;
    phone.advanceTo(later);
    TransferState s;
    // The flag starts true, so the decoder must clear it to match the phone's night mode.
    s.DayModeFlag = true;
    for (std::uint8_t b; phone.take(later, b);) s.ReceiveBuffer += static_cast<char>(b);
    ASSERT_EQ(s.ReceiveBuffer.size(), static_cast<size_t>(kStatusRecordLength));

    DecodeStatusRecord(s);
    EXPECT_EQ(s.FirmwareVersionText, "2.52");
    EXPECT_TRUE(s.FirmwareNeedsF);
    EXPECT_EQ(s.DeviceClockText, "07.03.2026 / 09:05:04");
    EXPECT_EQ(s.ResetCount, "1234");
    EXPECT_FALSE(s.DayModeFlag);
}

TEST(StatusRecordCodec, SinglePairs) {
    struct Case {
        std::string record;
        const char* version;  // nullptr: untouched
        bool needsF;          // starts true
        const char* clock;    // starts "x"
        const char* resets;   // starts ""
        bool day;             // starts true
    };
    // Worked cases: version byte 152 gives "1.52", 25 gives "2.5" and 5 gives "5.". 0xD9 under 'S'
    // loses bit 7 and reads "59". 'J' 1 adds 256, and an 'I' counts only when it comes before the
    // 'J': 'I' 5 then 'J' 1 gives 261. A letter without its value byte is ignored.
    const Case cases[] = {
        {record({'V', 152}), "1.52", true, "x", "", true},
        {record({'V', 200}), "2.00", false, "x", "", true},
        {record({'V', 25}), "2.5", true, "x", "", true},
        {record({'V', 49}), "4.9", false, "x", "", true},
        {record({'V', 5}), "5.", true, "x", "", true},  // below 10 the loader flag is left alone
        {record({'G', 'N'}), nullptr, true, "x", "", false},
        {record({'G', 'D'}), nullptr, true, "x", "", true},
        {record({'S', 0x80 | 0x59}), nullptr, true, "59", "", true},  // bit 7 is dropped
        {record({'N', 0x07}), nullptr, true, "07:x", "", true},
        {record({'J', 1}), nullptr, true, "x", "256", true},  // no "I" before it: low byte 0
        {record({'J', 1, 'I', 5}), nullptr, true, "x", "256", true},
        {record({'I', 5, 'J', 1, 'X', 1, 'v', 1}), nullptr, true, "x", "261", true},  // other letters ignored
        {record({'S', 0x10, 'G'}), nullptr, true, "10", "", true},  // a letter without its value byte
        {"", nullptr, true, "x", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.record));
        TransferState s;
        s.FirmwareVersionText = "old";
        s.FirmwareNeedsF = true;
        s.DeviceClockText = "x";
        s.DayModeFlag = true;
        s.ReceiveBuffer = c.record;
        DecodeStatusRecord(s);
        // A null version in the table means the decoder must leave the preset "old" text.
        EXPECT_EQ(s.FirmwareVersionText, c.version ? c.version : "old");
        EXPECT_EQ(s.FirmwareNeedsF, c.needsF);
        EXPECT_EQ(s.DeviceClockText, c.clock);
        EXPECT_EQ(s.ResetCount, c.resets);
        EXPECT_EQ(s.DayModeFlag, c.day);
    }
}

TEST(StatusRecordCodec, LoaderFlagByVersion) {
    for (int v = 10; v <= 255; ++v) {
        // The flag follows these version ranges. For example, 152 sets it, while 49 and 200 leave
        // it clear.
        const bool expected = (v >= 23 && v <= 48) || (v >= 51 && v <= 68) || (v >= 123 && v <= 198) || v >= 251;
        EXPECT_EQ(firmwareNeedsF(v), expected) << v;
    }
}

}  // namespace
}  // namespace ostil::params
