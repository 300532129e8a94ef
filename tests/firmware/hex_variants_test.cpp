// What HEX writers put around the records: each variant of one file gives the same
// packets as the plain file, and a damaged record is still refused in every one.
#include "firmware/hex_file.h"

#include "support/hex_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostil::firmware {
namespace {

std::string withLineEnds(const std::string& crlf, const std::string& end) {
    std::string out;
    for (std::size_t at = 0; at < crlf.size();) {
        const std::size_t next = std::min(crlf.find("\r\n", at), crlf.size());
        out += crlf.substr(at, next - at) + end;
        at = next + 2;
    }
    return out;
}

TEST(HexVariants, WhatWritersAddAroundTheRecordsIsAccepted) {
    const std::string plain = hexFileFor(sampleProgram(64));
    const HexReadResult expected = readFirmwareHex(plain);
    ASSERT_TRUE(expected.ok);
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"LF line ends", withLineEnds(plain, "\n")},
        {"CR line ends", withLineEnds(plain, "\r")},
        {"no line end after the last record", plain.substr(0, plain.size() - 2)},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + plain},
        {"Ctrl-Z after the records", plain + "\x1A"},
        {"Ctrl-Z and what follows it", plain + "\x1A" + std::string("\0\0garbage", 9)},
        {"mark, CR line ends and Ctrl-Z", "\xEF\xBB\xBF" + withLineEnds(plain, "\r") + "\x1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HexReadResult r = readFirmwareHex(c.text);
        ASSERT_TRUE(r.ok) << r.fault.text();
        EXPECT_EQ(r.image.packets, expected.image.packets);
        EXPECT_EQ(r.image.hasEndPacket, expected.image.hasEndPacket);
    }

    // A damaged third record is named by its line whatever ends the lines.
    std::string damaged = plain;
    damaged[damaged.find('\n', damaged.find('\n') + 1) + 2] = 'G';
    for (const std::string& end : {std::string("\r"), std::string("\n"), std::string("\r\n")}) {
        const HexReadResult r = readFirmwareHex("\xEF\xBB\xBF" + withLineEnds(damaged, end));
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.fault.line, 3);
    }
    // A mark or a Ctrl-Z inside a record is no record.
    EXPECT_FALSE(readFirmwareHex(":10\x1A" + plain).ok);
    EXPECT_FALSE(readFirmwareHex(plain + "\xEF\xBB\xBF" + hexEndOfFile()).ok);
}

TEST(HexVariants, TheNameRuleOfEveryFace) {
    struct Case {
        const char* path;
        const char* fault;
    };
    const Case cases[] = {
        {"/tmp/firmware.HEX", ""},
        {"/tmp/firmware.hex", ""},
        {"/tmp/firmware.Hex ", ""},
        {"/tmp/firmware.TXT", "the name does not end in .HEX"},
        {"/tmp/firmware", "the name does not end in .HEX"},
        {"/tmp/HEX", "the name does not end in .HEX"},
        {"/a.hex", "the name is shorter than 8 characters"},
    };
    for (const Case& c : cases) EXPECT_EQ(hexFileNameFault(c.path), c.fault) << c.path;
}

}  // namespace
}  // namespace ostil::firmware
