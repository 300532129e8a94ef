// The shipped tone samples: every file the tone window asks for is there, is a
// WAV file the system can play, and is a sample rather than silence or a song.
#include "about/tone_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace ostil::about {
namespace {

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

TEST(ToneFiles, EverySampleIsAShortPcmWave) {
    int sounds = 0;
    for (const PlacedControl& c : ToneWindow::layout().controls) {
        const std::string name = ToneWindow::soundFileOf(c.name);
        if (name.empty()) continue;
        ++sounds;
        SCOPED_TRACE(name);
        std::ifstream in(std::string(OSTIL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        const std::string b{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le16(b, 20), 1);  // PCM
        EXPECT_EQ(le16(b, 22), 1);  // mono
        const uint32_t rate = le32(b, 24);
        EXPECT_TRUE(rate == 8000 || rate == 16000);
        ASSERT_EQ(b.substr(36, 4), "data");
        const double seconds = double(le32(b, 40)) / le32(b, 28);
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 5.0);
    }
    EXPECT_EQ(sounds, 13);
}

}  // namespace
}  // namespace ostil::about
