// The sound output through the desktop's sound server, with the PulseAudio simple
// API (PipeWire serves it as well).
#include "platform/audio_output.h"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace ostil {
namespace {

// A short buffer: a sample that is stopped goes quiet at once.
constexpr pa_usec_t kBufferedSound = 100 * 1000;

// Signed16 maps to the little-endian format; a value outside the four encodings falls through to
// PA_SAMPLE_INVALID.
pa_sample_format_t serverFormat(SampleEncoding encoding) {
    switch (encoding) {
        case SampleEncoding::Unsigned8: return PA_SAMPLE_U8;
        case SampleEncoding::Signed16: return PA_SAMPLE_S16LE;
        case SampleEncoding::ALaw: return PA_SAMPLE_ALAW;
        case SampleEncoding::MuLaw: return PA_SAMPLE_ULAW;
    }
    return PA_SAMPLE_INVALID;
}

// Connection, access and timeout codes get advice to start the sound service, and any other code
// gets only the library's text.
std::string serverProblem(int error) {
    const std::string why = pa_strerror(error);
    switch (error) {
        case PA_ERR_CONNECTIONREFUSED:
        case PA_ERR_CONNECTIONTERMINATED:
        case PA_ERR_INVALIDSERVER:
        case PA_ERR_ACCESS:
        case PA_ERR_TIMEOUT:
            return "No sound server can be reached (" + why +
                   "). Start the desktop's sound service (PulseAudio or PipeWire) and try again.";
        default: return "The sound server could not play the sample (" + why + ").";
    }
}

// Owns one playback stream from pa_simple_new for its whole life; it cannot be copied, so the
// stream is freed exactly once.
class ServerSink : public AudioSink {
public:
    explicit ServerSink(pa_simple* stream) : stream_(stream) {}
    ~ServerSink() override {
        // Flushing first drops the sound still queued, so ending a sink silences it at once
        // instead of playing out the buffer.
        pa_simple_flush(stream_, nullptr);
        pa_simple_free(stream_);
    }
    ServerSink(const ServerSink&) = delete;
    ServerSink& operator=(const ServerSink&) = delete;

    bool write(const std::uint8_t* data, std::size_t size, std::string& problem) override {
        int error = 0;
        // The simple API waits until the server has taken the data, so a write returns only after
        // its bytes are queued.
        if (pa_simple_write(stream_, data, size, &error) == 0) return true;
        problem = serverProblem(error);
        return false;
    }
    bool drain(std::string& problem) override {
        int error = 0;
        // Waits until everything written has been played.
        if (pa_simple_drain(stream_, &error) == 0) return true;
        problem = serverProblem(error);
        return false;
    }

private:
    pa_simple* stream_;
};

class ServerOutput : public AudioOutput {
public:
    explicit ServerOutput(std::string applicationName) : applicationName_(std::move(applicationName)) {}

    std::unique_ptr<AudioSink> open(const PcmFormat& format, std::string& problem) override {
        const pa_sample_spec sampleFormat{serverFormat(format.encoding), static_cast<std::uint32_t>(format.sampleRate),
                                        static_cast<std::uint8_t>(format.channels)};
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        // The target buffer holds 100 ms of sound: at 8000 Hz, one channel and U8 that is 800
        // bytes. The -1 fields leave the other sizes to the server.
        buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kBufferedSound, &sampleFormat));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        // The null server and device name pick the default server and its default sink; a failed
        // connection leaves stream null and sets error.
        pa_simple* stream = pa_simple_new(nullptr, applicationName_.c_str(), PA_STREAM_PLAYBACK, nullptr, "Tone sample",
                                          &sampleFormat, nullptr, &buffer, &error);
        if (!stream) {
            problem = serverProblem(error);
            return nullptr;
        }
        return std::make_unique<ServerSink>(stream);
    }

    // Tests reachability by opening a stream with the default format; the sink is freed again at
    // once.
    bool reachable(std::string& problem) override { return open(PcmFormat{}, problem) != nullptr; }

private:
    std::string applicationName_;
};

}  // namespace

// No connection is made here; each open connects anew.
std::shared_ptr<AudioOutput> makeSoundServerOutput(const std::string& applicationName) {
    return std::make_shared<ServerOutput>(applicationName);
}

}  // namespace ostil
