/*
 * Turns the bytes of a RIFF/WAVE file into a PcmFormat and a buffer of whole sample frames, or
 * into a reason the file is refused. readWavFile reads the file under a size cap through
 * readOutsideFile, passes the bytes to parseWav and puts the path in front of any refusal.
 * parseWav walks the chunk list once, keeping the last format chunk and the first data chunk. It
 * then picks a SampleEncoding from the tag and bit depth and checks channels, rate and frame size
 * before it copies the data.
 */
#include "platform/wav_file.h"

#include "platform/outside_file.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ostil {
namespace {

// The thirteen samples are a few seconds of 8 kHz sound; this leaves room for any
// sample a user puts in their place.
constexpr std::size_t kLongestWavFile = std::size_t{32} << 20;

constexpr int kFormatPcm = 1;
constexpr int kFormatALaw = 6;
constexpr int kFormatMuLaw = 7;
constexpr int kFormatExtensible = 0xFFFE;
constexpr int kMostChannels = 8;
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 192000;

// Little-endian reads: bytes 0x34 0x12 give 0x1234. The caller must keep at+1 (at+3 for le32)
// inside b; the chunk loop ensures this for headers, and the format-chunk size check does so for
// its fields.
std::uint32_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t le32(const std::string& b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

WavReading refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// Fields as read below: tag at body+0, channels +2, rate +4, blockAlign +12, bits +14.
struct FormatChunk {
    int tag, channels, bits, blockAlign;
    std::uint32_t rate;
};

}  // namespace

WavReading parseWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return refuse("It is not a WAV file.");

    std::optional<FormatChunk> fmt;
    std::optional<std::string_view> data;
    // A chunk header needs 8 bytes; fewer trailing bytes end the walk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t declared = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A chunk is clipped to the bytes present: declared 1000 with 600 left gives size 600.
        const std::size_t size = std::min(declared, bytes.size() - body);
        if (id == "fmt ") {
            if (size < 16) return refuse("Its format chunk is too short.");
            fmt = FormatChunk{static_cast<int>(le16(bytes, body)), static_cast<int>(le16(bytes, body + 2)),
                              static_cast<int>(le16(bytes, body + 14)), static_cast<int>(le16(bytes, body + 12)),
                              le32(bytes, body + 4)};
            // The extensible header names the real format in the first two bytes of its GUID.
            if (fmt->tag == kFormatExtensible && size >= 26) fmt->tag = static_cast<int>(le16(bytes, body + 24));
        } else if (id == "data" && !data) {
            // Only a view into bytes; it is copied into sound.samples before parseWav returns.
            data = std::string_view(bytes).substr(body, size);
        }
        if (declared > bytes.size() - body) break;  // a chunk cut short is the last one
        // An odd size is padded: declared 3 puts the next chunk at body+4. If at+8 then runs past
        // the end, the loop stops.
        at = body + declared + (declared & 1);        // chunks start on even offsets
    }
    if (!fmt) return refuse("It has no format chunk.");
    if (!data) return refuse("It holds no sound data.");

    // PCM with another bit depth gets its own message naming the bits; any other tag names the
    // format number.
    PcmFormat format;
    if (fmt->tag == kFormatPcm && fmt->bits == 8) format.encoding = SampleEncoding::Unsigned8;
    else if (fmt->tag == kFormatPcm && fmt->bits == 16) format.encoding = SampleEncoding::Signed16;
    else if (fmt->tag == kFormatALaw && fmt->bits == 8) format.encoding = SampleEncoding::ALaw;
    else if (fmt->tag == kFormatMuLaw && fmt->bits == 8) format.encoding = SampleEncoding::MuLaw;
    else if (fmt->tag == kFormatPcm)
        return refuse("Its samples have " + std::to_string(fmt->bits) + " bits; only 8 and 16 bits can be played.");
    else
        return refuse("Its sound is stored in format " + std::to_string(fmt->tag) +
                      ", which cannot be played; save it as PCM WAV (8 or 16 bits).");
    // Accepted ranges: 1 to kMostChannels channels and kLowestRate to kHighestRate Hz.
    if (fmt->channels < 1 || fmt->channels > kMostChannels)
        return refuse("It has " + std::to_string(fmt->channels) + " channels; 1 to 8 can be played.");
    if (fmt->rate < kLowestRate || fmt->rate > kHighestRate)
        return refuse("Its sample rate of " + std::to_string(fmt->rate) + " Hz cannot be played.");
    format.channels = fmt->channels;
    format.sampleRate = static_cast<int>(fmt->rate);
    // The header's block align must equal the frame size the chosen format computes, or the header
    // is refused.
    if (static_cast<std::size_t>(fmt->blockAlign) != format.frameBytes())
        return refuse("Its header does not agree with itself (the frame size does not fit the format).");

    WavSound sound{format, {}};
    // A trailing partial frame is dropped: 1001 bytes with 4-byte frames keeps 1000.
    const std::size_t whole = data->size() - data->size() % format.frameBytes();
    sound.samples.assign(data->begin(), data->begin() + static_cast<std::ptrdiff_t>(whole));
    return {std::move(sound), {}};
}

WavReading readWavFile(const std::string& path) {
    // kLongestWavFile is 32 MiB; a read failure passes on readOutsideFile's own reason.
    const OutsideFile file = readOutsideFile(path, kLongestWavFile);
    WavReading reading = file.ok() ? parseWav(file.bytes) : refuse(file.reason);
    // Only failed readings get the path; a good reading keeps an empty problem.
    if (!reading.sound) reading.problem = "The sound file cannot be played:\n" + path + "\n" + reading.problem;
    return reading;
}

}  // namespace ostil
