#pragma once
// The host's sound output as the sample player uses it: a stream opened for one
// sample's format, fed in pieces and drained. The desktop's sound server stands
// behind it in the programs; tests put a recording sink in its place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ostil {

enum class SampleEncoding {
    Unsigned8,  // PCM, 8 bits, silence at 128
    Signed16,   // PCM, 16 bits little-endian
    ALaw,       // G.711, 8 bits
    MuLaw,      // G.711, 8 bits
};

struct PcmFormat {
    SampleEncoding encoding = SampleEncoding::Signed16;
    int channels = 1;
    int sampleRate = 8000;
    std::size_t frameBytes() const { return static_cast<std::size_t>(channels) * (encoding == SampleEncoding::Signed16 ? 2 : 1); }
    bool operator==(const PcmFormat&) const = default;
};

// One playback stream. Destroying it ends the sound at once, dropping what is queued.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Queues the bytes, waiting while the output's buffer is full. False with the
    // reason when the output failed.
    virtual bool write(const std::uint8_t* data, std::size_t size, std::string& problem) = 0;
    // Waits until everything queued has been heard.
    virtual bool drain(std::string& problem) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A stream in the format; nullptr with the reason when none can be had (no
    // sound server, a format it refuses).
    virtual std::unique_ptr<AudioSink> open(const PcmFormat& format, std::string& problem) = 0;
    // Whether a stream could be opened now; the reason when not. May wait for the server.
    virtual bool reachable(std::string& problem) = 0;
};

// The desktop's sound server (PulseAudio, or PipeWire in its place).
std::shared_ptr<AudioOutput> makeSoundServerOutput(const std::string& applicationName);

}  // namespace ostil
