// The WAV reader: the samples' own format and the usual variants are taken apart;
// anything it cannot play is refused with a reason, never played as noise.
#include "platform/wav_file.h"

#include "support/recording_audio_output.h"
#include "support/temp_dir.h"

#include <fstream>

#include <gtest/gtest.h>

namespace ostil {
namespace {

// Replaces `count` bytes at `at` with a little-endian value.
std::string patched(std::string bytes, std::size_t at, std::uint32_t value, int count) {
    // The value is written low byte first. For example, 0xFFFE with count 2 puts 0xFE at `at` and
    // 0xFF at `at + 1`.
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Offsets in the files wavBytes makes.
constexpr std::size_t kFormatTag = 20, kChannels = 22, kRate = 24, kBlockAlign = 32, kBits = 34, kDataSize = 40;

TEST(WavFile, PlayableHeadersGiveTheirFormatAndWholeFrames) {
    // mono16 is 100 frames of 16-bit mono, so its data is 200 bytes.
    const std::string mono16 = wavBytes(100);
    // A LIST chunk of odd size (with its pad byte) before the format chunk.
    const std::string withList = "RIFF" + mono16.substr(4, 8) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + mono16.substr(12);
    // The extensible header that names PCM in its GUID.
    std::string extensible = wavBytes(10);
    extensible = patched(extensible, kFormatTag, 0xFFFE, 2);
    // The format chunk's size field becomes 40, which is 16 original bytes plus the 24 inserted
    // just after them at offset 36.
    extensible.replace(16, 4, std::string("\x28\0\0\0", 4));
    extensible.insert(36, std::string("\x16\0\x10\0\x04\0\0\0\x01\0\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 24));
    const struct {
        const char* name;
        std::string bytes;
        SampleEncoding encoding;
        int channels, rate;
        std::size_t sampleBytes;
    } cases[] = {
        {"16-bit mono 8 kHz", mono16, SampleEncoding::Signed16, 1, 8000, 200},
        {"8-bit stereo", wavBytes(50, 1, 2, 22050, 8), SampleEncoding::Unsigned8, 2, 22050, 100},
        {"A-law", wavBytes(30, 6, 1, 8000, 8), SampleEncoding::ALaw, 1, 8000, 30},
        {"mu-law", wavBytes(30, 7, 1, 8000, 8), SampleEncoding::MuLaw, 1, 8000, 30},
        {"other chunks first", withList, SampleEncoding::Signed16, 1, 8000, 200},
        {"extensible PCM", extensible, SampleEncoding::Signed16, 1, 8000, 20},
        {"data cut short mid-frame", mono16.substr(0, mono16.size() - 3), SampleEncoding::Signed16, 1, 8000, 196},
        {"data size of a stream (0xFFFFFFFF)", patched(mono16, kDataSize, 0xFFFFFFFF, 4), SampleEncoding::Signed16, 1, 8000, 200},
        {"no sound at all", wavBytes(0), SampleEncoding::Signed16, 1, 8000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WavReading r = parseWav(c.bytes);
        ASSERT_TRUE(r.sound) << r.problem;
        EXPECT_EQ(r.sound->format, (PcmFormat{c.encoding, c.channels, c.rate}));
        EXPECT_EQ(r.sound->samples.size(), c.sampleBytes);
    }
    // This checks content as well as size: data byte 1 must come through as 1.
    EXPECT_EQ(parseWav(mono16).sound->samples[1], 1);
}

TEST(WavFile, RefusesWhatItCannotPlayAndSaysWhy) {
    const std::string good = wavBytes(10);
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "It is not a WAV file."},
        {"another RIFF kind", "RIFF" + good.substr(4, 4) + "AVI " + good.substr(12), "It is not a WAV file."},
        {"text", "Hello, this is no sound at all", "It is not a WAV file."},
        {"format chunk too short", patched(good, 16, 12, 4), "format chunk is too short"},
        {"no format chunk", good.substr(0, 12) + good.substr(36), "no format chunk"},
        {"no data chunk", good.substr(0, 36), "no sound data"},
        {"24-bit PCM", patched(patched(good, kBits, 24, 2), kBlockAlign, 3, 2), "24 bits; only 8 and 16"},
        {"MP3 inside", patched(good, kFormatTag, 0x55, 2), "format 85, which cannot be played; save it as PCM WAV"},
        {"16-bit A-law", patched(good, kFormatTag, 6, 2), "format 6"},
        {"no channels", patched(good, kChannels, 0, 2), "0 channels"},
        {"rate 0", patched(good, kRate, 0, 4), "sample rate of 0 Hz"},
        {"frame size wrong", patched(good, kBlockAlign, 4, 2), "does not agree with itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WavReading r = parseWav(c.bytes);
        EXPECT_FALSE(r.sound);
        EXPECT_NE(r.problem.find(c.says), std::string::npos) << r.problem;
    }
}

TEST(WavFile, AFileThatCannotBeReadNamesItself) {
    TempDir dir;
    const WavReading missing = readWavFile(dir.file("Allert.WAV"));
    EXPECT_FALSE(missing.sound);
    // rfind at position 0 is a prefix test: the message must begin with the sentence, a newline,
    // the path and a newline.
    EXPECT_EQ(missing.problem.rfind("The sound file cannot be played:\n" + dir.file("Allert.WAV") + "\n", 0), 0u)
        << missing.problem;
    // A folder opens no sound, just as a missing file does.
    EXPECT_FALSE(readWavFile(dir.path()).sound);  // a folder

    std::ofstream(dir.file("Tick.WAV"), std::ios::binary) << wavBytes(8);
    EXPECT_TRUE(readWavFile(dir.file("Tick.WAV")).sound);
}

}  // namespace
}  // namespace ostil
