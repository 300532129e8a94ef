/*
 * Turns Intel HEX text into loader packets while checking every line. readFirmwareHex splits the
 * text into lines, parseRecord decodes and verifies each record, and data records become packets
 * through makePacket or the fixed end packet. Any fault empties the image and reports the 1-based
 * line. hexFileNameFault checks a name alone, and estimatedUpgradeSeconds gives a run's wire time.
 */
#include "firmware/hex_file.h"

#include "link/cable_kinds.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace ostil::firmware {
namespace {

using loader::Packet;

enum RecordType : int { kData = 0, kEndOfFile = 1, kSegmentAddress = 2, kStartSegment = 3, kLinearAddress = 4, kStartLinear = 5 };

std::string hex2(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

std::string addressText(long address) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04lX", address);
    return buf;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Record {
    int count = 0;
    int address = 0;
    int type = 0;
    std::vector<std::uint8_t> data;
};

// One record line (without its line end); a fault text when it is not a sound record.
std::optional<std::string> parseRecord(std::string_view line, Record& r) {
    if (line.empty() || line[0] != ':') return "the line is not a record (it does not start with ':')";
    std::vector<std::uint8_t> bytes;
    // Digits are taken in pairs after the colon, and an odd digit left over means the record is
    // cut short.
    for (std::size_t i = 1; i < line.size(); i += 2) {
        const int hi = hexDigit(line[i]);
        if (hi < 0) return "'" + std::string(1, line[i]) + "' is not a hex digit";
        if (i + 1 >= line.size()) return "the record is cut short";
        const int lo = hexDigit(line[i + 1]);
        if (lo < 0) return "'" + std::string(1, line[i + 1]) + "' is not a hex digit";
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    // A record has at least five bytes: the count, two address bytes, the type and the checksum.
    if (bytes.size() < 5) return "the record is cut short";
    r.count = bytes[0];
    const std::size_t needed = 5 + std::size_t(r.count);
    if (bytes.size() < needed) return "the record is cut short";
    if (bytes.size() > needed) return "the record is longer than its byte count " + std::to_string(r.count);
    int sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    // The checksum makes all bytes sum to zero modulo 256: 01 00 00 00 FF sums to 0x100, so its
    // checksum is 00.
    const int expected = (0x100 - (sum & 0xFF)) & 0xFF;
    if (bytes.back() != expected) return "checksum is " + hex2(bytes.back()) + ", the record needs " + hex2(expected);
    r.address = bytes[1] << 8 | bytes[2];
    r.type = bytes[3];
    r.data.assign(bytes.begin() + 4, bytes.end() - 1);
    if (r.type > kStartLinear) return "unknown record type " + hex2(r.type);
    // The data limit holds for data records only; the caller checks address records for two bytes.
    if (r.type == kData && r.count > loader::kMaxRecordData)
        return "a data record of " + std::to_string(r.count) + " bytes (at most " + std::to_string(loader::kMaxRecordData) + ")";
    return std::nullopt;
}

// Packet with the word address and the data bytes from `from` (8 of them, 0xFF where the record has none).
Packet makePacket(int wordAddress, const std::vector<std::uint8_t>& data, std::size_t from) {
    Packet p;
    p.fill(0xFF);
    // The word address goes low byte first, so word 0x1A05 gives 05 then 1A.
    p[0] = static_cast<std::uint8_t>(wordAddress & 0xFF);
    p[1] = static_cast<std::uint8_t>(wordAddress >> 8 & 0xFF);
    // Copies at most 2*kWordsPerPacket bytes from `from` and stops at the data's end; the rest
    // keep the 0xFF fill.
    for (std::size_t i = 0; i < 2 * loader::kWordsPerPacket && from + i < data.size(); ++i) p[2 + i] = data[from + i];
    return p;
}

}  // namespace

std::string hexFileNameFault(const std::string& path) {
    if (path.size() < 8) return "the name is shorter than 8 characters";
    const std::size_t dot = path.rfind('.');
    // The extension follows the last dot and is trimmed and upper-cased, so "prog.hex " passes; a
    // name with no dot is refused.
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    while (!extension.empty() && std::isspace(static_cast<unsigned char>(extension.back()))) extension.pop_back();
    while (!extension.empty() && std::isspace(static_cast<unsigned char>(extension.front()))) extension.erase(0, 1);
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (dot == std::string::npos || extension != "HEX") return "the name does not end in .HEX";
    return {};
}

std::string HexFault::text() const { return line > 0 ? "line " + std::to_string(line) + ": " + what : what; }

HexReadResult readFirmwareHex(std::string_view text) {
    HexReadResult result;
    FirmwareImage& image = result.image;
    auto fail = [&](int line, std::string what) {
        result.fault = {line, std::move(what)};
        image = {};
        return result;
    };
    // The address an extended record sets; the loader ignores it, so data it moves must not exist.
    long extended = 0;
    int programPackets = 0;
    bool ended = false;
    int lineNo = 0;
    // What tools write around the records: a UTF-8 byte-order mark before them, a
    // Ctrl-Z (the old end-of-file mark) after them, lines ended by CR alone.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    text = text.substr(0, text.find('\x1A'));
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        // Blank lines are counted too, so fault numbers match the file's own lines.
        ++lineNo;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) continue;
        Record r;
        if (auto fault = parseRecord(line, r)) return fail(lineNo, *fault);
        if (r.type == kSegmentAddress || r.type == kLinearAddress) {
            if (r.count != 2) return fail(lineNo, "an address record of " + std::to_string(r.count) + " bytes (it needs 2)");
            const long value = r.data[0] << 8 | r.data[1];
            // Segment values move by 4 bits and linear ones by 16. A linear record of 0001 gives
            // 0x10000, so any data after it fails the range check.
            extended = r.type == kSegmentAddress ? value << 4 : value << 16;
            continue;
        }
        // End-of-file and start records are passed over, so lines after an end-of-file record are
        // still read and checked.
        if (r.type != kData || r.count == 0) continue;
        const long first = extended + r.address;
        // For example, 16 bytes at 0xFFF8 reach 0x10008 and are refused.
        if (first + r.count > 0x10000)
            return fail(lineNo, "data at address " + addressText(first) + " lies beyond the 16-bit address range");
        if (r.address % 2 != 0) return fail(lineNo, "data starts at the odd address " + addressText(r.address));
        if (ended) continue;  // everything after the end packet is ignored, but still checked
        if (r.address >= loader::kEndByteAddress) {
            // The end packet is a fixed constant, and the record's own data is not used.
            image.packets.push_back(loader::kEndPacket);
            image.hasEndPacket = true;
            ended = true;
        } else if (r.address >= loader::kFirstSentByteAddress) {
            const int word = r.address / 2;
            image.packets.push_back(makePacket(word, r.data, 0));
            ++programPackets;
            // A record longer than one packet gives a second packet kWordsPerPacket words on,
            // holding the remaining bytes.
            if (r.count > 2 * loader::kWordsPerPacket) {
                image.packets.push_back(makePacket(word + loader::kWordsPerPacket, r.data, 2 * loader::kWordsPerPacket));
                ++programPackets;
            }
        }
        if (int(image.packets.size()) > loader::kMaxPackets)
            return fail(lineNo, "more than " + std::to_string(loader::kMaxPackets) + " packets: the image is too large for the door phone");
    }
    // The end packet does not count, so a file whose only data lies at or above the end address is
    // refused.
    if (programPackets == 0) return fail(0, "the file holds no program data");
    result.ok = true;
    return result;
}

double estimatedUpgradeSeconds(int packets) {
    const double byteSeconds = 10.0 / link::kLinkBaudRate;
    // Each byte counts as 10 bit times, and 2*kPacketSize covers every byte sent and its one-byte
    // answer; the flash time is added once per packet.
    return packets * (2 * loader::kPacketSize * byteSeconds + loader::kAssumedFlashWriteMicros / 1e6);
}

}  // namespace ostil::firmware
