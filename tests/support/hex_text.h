#pragma once
// Intel HEX texts for the firmware tests, written from a known program image so
// that what a loader flashed can be compared with what the file holds.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ostil {

// One record line (without its line end), with its checksum.
inline std::string hexRecord(int type, int address, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes = {std::uint8_t(data.size()), std::uint8_t(address >> 8), std::uint8_t(address),
                                       std::uint8_t(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    int sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    bytes.push_back(std::uint8_t(-sum));
    std::string line = ":";
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        line += buf;
    }
    return line;
}

inline std::string hexDataRecord(int address, const std::vector<std::uint8_t>& data) { return hexRecord(0, address, data); }
inline std::string hexEndOfFile() { return hexRecord(1, 0, {}); }

// A program of `size` bytes from byte address 0, each byte telling its address apart.
inline std::vector<std::uint8_t> sampleProgram(int size) {
    std::vector<std::uint8_t> p(std::size_t(size), 0);
    for (int i = 0; i < size; ++i) p[std::size_t(i)] = std::uint8_t((i * 7 + i / 256) & 0xFF);
    return p;
}

// The program in 16-byte records from address 0, then (when asked) the configuration
// word at 0x400E, then the end-of-file record; lines ended by CR LF.
inline std::string hexFileFor(const std::vector<std::uint8_t>& program, bool configWord = true) {
    std::string text;
    for (std::size_t at = 0; at < program.size(); at += 16) {
        std::vector<std::uint8_t> chunk(program.begin() + long(at), program.begin() + long(std::min(program.size(), at + 16)));
        text += hexDataRecord(int(at), chunk) + "\r\n";
    }
    if (configWord) text += hexDataRecord(0x400E, {0x3F, 0x3F}) + "\r\n";
    return text + hexEndOfFile() + "\r\n";
}

// The bytes a loader should hold after flashing hexFileFor(program): every record
// from byte 8 on (the first record lies below it and is skipped whole).
inline std::map<int, std::uint8_t> expectedFlash(const std::vector<std::uint8_t>& program) {
    std::map<int, std::uint8_t> out;
    for (int i = 16; i < int(program.size()); ++i) out[i] = program[std::size_t(i)];
    return out;
}

// A full image: program words up to 0x3DFF and the configuration word, 1983 packets.
inline std::vector<std::uint8_t> fullProgram() { return sampleProgram(0x3E00); }

}  // namespace ostil
