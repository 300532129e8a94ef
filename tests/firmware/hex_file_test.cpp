/*
 * Checks readFirmwareHex, which turns Intel HEX text into loader packets. Each packet holds the
 * little-endian word address in its first two bytes, then eight data bytes, with FF where there is
 * no data. Helpers build the expected packets and the HEX lines. Build cases compare the packet
 * list and the end-packet flag. Fault cases check the line and wording of each refusal, and that a
 * refused file leaves no packets.
 */
#include "firmware/hex_file.h"

#include "support/hex_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace ostil::firmware {
namespace {

using loader::Packet;

// Gives count consecutive byte values from from, wrapping past 0xFF through the uint8_t cast;
// run(0x40, 8) is 0x40 to 0x47.
std::vector<std::uint8_t> run(int from, int count) {
    std::vector<std::uint8_t> v;
    for (int i = 0; i < count; ++i) v.push_back(std::uint8_t(from + i));
    return v;
}

// Every record, the last one included, gets a CR LF after it.
std::string lines(std::initializer_list<std::string> records) {
    std::string text;
    for (const auto& r : records) text += r + "\r\n";
    return text;
}

// Starts all FF so bytes past the data stay FF, then puts the word address low byte first:
// packet(0x0100, ...) begins 00 01. Callers pass at most eight data bytes.
Packet packet(int word, std::vector<std::uint8_t> data) {
    Packet p;
    p.fill(0xFF);
    p[0] = std::uint8_t(word & 0xFF);
    p[1] = std::uint8_t(word >> 8);
    std::copy(data.begin(), data.end(), p.begin() + 2);
    return p;
}

// The packets are expected in this order, and endPacket says whether the image should report an
// end packet.
struct BuildCase {
    const char* name;
    std::string text;
    std::vector<Packet> packets;
    bool endPacket;
};

TEST(FirmwareHex, BuildsPacketsAsTheLoaderTakesThem) {
    const std::string eof = hexEndOfFile();
    const std::vector<BuildCase> cases = {
        {"a first record at 0 is skipped whole",
         lines({hexDataRecord(0x0000, run(0x10, 16)), hexDataRecord(0x0010, run(0x40, 8)), eof}),
         {packet(0x0008, run(0x40, 8))},
         false},
        {"a record at 0x3E00 or above is the end packet and the rest is ignored",
         lines({hexDataRecord(0x0010, run(1, 4)), hexDataRecord(0x400E, {0x3F, 0x3F}), hexDataRecord(0x0020, run(9, 4)), eof}),
         {packet(0x0008, run(1, 4)), loader::kEndPacket},
         true},
        {"without an end record there is no end packet",
         lines({hexDataRecord(0x0010, run(1, 2)), eof}),
         {packet(0x0008, run(1, 2))},
         false},
        {"6 bytes at word 0x100 fill one packet with FF FF",
         lines({hexDataRecord(0x0200, run(0xD1, 6)), eof}),
         {packet(0x0100, run(0xD1, 6))},
         false},
        {"16 bytes at word 0x0FC give packets at 0x0FC and 0x100",
         lines({hexDataRecord(0x01F8, run(0xA0, 16)), eof}),
         {packet(0x00FC, run(0xA0, 8)), packet(0x0100, run(0xA8, 8))},
         false},
        {"lower-case hex digits read as their values",
         [] {
             // Byte address 0x01AC, so the packet's word address is 0x01AC / 2 = 0x00D6.
             std::string r = hexDataRecord(0x01AC, {0xAB, 0xCD});
             // The leading colon has no lower case, so only the hex digits change.
             std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
             // This text has no end-of-file record, so the case also shows a good read does not
             // need one.
             return lines({r});
         }(),
         {packet(0x00D6, {0xAB, 0xCD})},
         false},
        {"packets keep the file's order; extended address 0 is ignored",
         lines({hexRecord(4, 0, {0, 0}), hexDataRecord(0x0100, run(1, 2)), hexDataRecord(0x0020, run(3, 2)), eof}),
         {packet(0x0080, run(1, 2)), packet(0x0010, run(3, 2))},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexReadResult r = readFirmwareHex(c.text);
        // ASSERT leaves the whole test at the first case that fails to read, and the later cases
        // do not run; the fault text is printed to show why.
        ASSERT_TRUE(r.ok) << r.fault.text();
        // The whole list is compared, so order and FF padding both count: records at 0x0100 then
        // 0x0020 must give word 0x0080 before 0x0010.
        EXPECT_EQ(r.image.packets, c.packets);
        EXPECT_EQ(r.image.hasEndPacket, c.endPacket);
    }
}

TEST(FirmwareHex, AFullImageIsAbout2000Packets) {
    HexReadResult r = readFirmwareHex(hexFileFor(fullProgram()));
    ASSERT_TRUE(r.ok) << r.fault.text();
    // fullProgram gives 1983 packets, under the 2100 limit among the fault cases.
    EXPECT_EQ(r.image.packets.size(), 1983u);
    // For 1983 packets the estimate is 41.3 + 1983 × 0.004 ≈ 49.23 seconds, allowed 0.1 either
    // way.
    EXPECT_NEAR(estimatedUpgradeSeconds(1983), 41.3 + 1983 * 0.004, 0.1);
}

struct FaultCase {
    const char* name;
    std::string text;
    int line;
    // line is 0 where the fault belongs to the whole file rather than to one line.
    const char* what;  // a part of the fault's text
};

TEST(FirmwareHex, RefusesADamagedFileNamingTheLine) {
    const std::string good = hexDataRecord(0x0010, run(1, 8));
    std::string badSum = hexDataRecord(0x0020, run(1, 8));
    // Sets the checksum's low digit to a different digit whatever it was.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    std::string tooMany;
    // Each 16-byte record gives two packets, so 1050 records make exactly 2100 and record 1051
    // goes over, which is the line named. Addresses repeat every 900 records, the highest being
    // 0x10 + 16 × 899 = 0x3840, so repeated addresses still count.
    for (int i = 0; i < 1051; ++i) tooMany += hexDataRecord(0x10 + 16 * (i % 900), run(0, 16)) + "\n";
    const std::vector<FaultCase> cases = {
        {"a wrong checksum", lines({good, badSum}), 2, "checksum"},
        {"a character that is no hex digit", lines({good, ":02002000G1020000"}), 2, "'G' is not a hex digit"},
        {"a record cut short", lines({good, good.substr(0, 20)}), 2, "cut short"},
        {"a record longer than its byte count", lines({good + "00"}), 1, "longer than its byte count"},
        {"a data record over 16 bytes", lines({hexDataRecord(0x0010, run(0, 17))}), 1, "17 bytes"},
        {"a line that is no record", lines({good, "garbage"}), 2, "not a record"},
        {"data beyond the 16-bit range", lines({hexRecord(4, 0, {0x00, 0x01}), good}), 2, "beyond the 16-bit"},
        {"data at an odd address", lines({hexDataRecord(0x0011, run(1, 2))}), 1, "odd address"},
        {"more than 2100 packets", tooMany, 1051, "more than 2100 packets"},
        {"an empty file", "", 0, "no program data"},
        {"only the reset vector and the end", lines({hexDataRecord(0, run(1, 8)), hexDataRecord(0x400E, {1, 2}), hexEndOfFile()}),
         0, "no program data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexReadResult r = readFirmwareHex(c.text);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.fault.line, c.line);
        EXPECT_NE(r.fault.text().find(c.what), std::string::npos) << r.fault.text();
        // Nothing read before the bad line is kept.
        EXPECT_TRUE(r.image.packets.empty());
    }
}

}  // namespace
}  // namespace ostil::firmware
