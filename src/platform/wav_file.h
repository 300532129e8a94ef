#pragma once
// WAV files as the tone samples come: RIFF/WAVE with PCM (8 or 16 bits), A-law or
// mu-law samples. Anything else is refused with a reason a user can act on.
#include "platform/audio_output.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostil {

struct WavSound {
    PcmFormat format;
    std::vector<std::uint8_t> samples;  // whole frames only
};

struct WavReading {
    std::optional<WavSound> sound;
    std::string problem;  // why the file cannot be played; empty when read
};

// The file's bytes taken apart; a data chunk cut short plays what is there.
WavReading parseWav(const std::string& bytes);
// Reads the file (an ordinary file of sensible size only) and parses it; the
// problem then names the file.
WavReading readWavFile(const std::string& path);

}  // namespace ostil
