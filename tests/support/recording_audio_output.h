#pragma once
// A sound output for tests: records each stream's format and bytes, can refuse to
// open with a reason, and can hold a stream part-way until the test lets it go, so
// that a sample is still playing when the next is asked for.
#include "platform/audio_output.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace ostil {

class RecordingAudioOutput : public AudioOutput {
public:
    struct Stream {
        PcmFormat format;
        std::vector<std::uint8_t> bytes;
        bool drained = false;
        bool closed = false;
    };

    // Set before use.
    std::string refusal;      // open() and reachable() fail with it when not empty
    bool holdWrites = false;  // writes after the first wait until release()

    std::unique_ptr<AudioSink> open(const PcmFormat& format, std::string& problem) override {
        std::lock_guard lock(mutex_);
        if (!refusal.empty()) {
            problem = refusal;
            return nullptr;
        }
        streams_.push_back({format, {}, false, false});
        return std::make_unique<Sink>(*this, streams_.size() - 1);
    }
    bool reachable(std::string& problem) override {
        std::lock_guard lock(mutex_);
        problem = refusal;
        return refusal.empty();
    }

    // Lets held writes go on.
    void release() {
        std::lock_guard lock(mutex_);
        holdWrites = false;
        changed_.notify_all();
    }
    // Waits (10 s at most, so that a fault fails the test instead of hanging it)
    // until ready(streams, writes held now) holds.
    template <class Ready>
    bool waitFor(Ready ready) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ready(streams_, held_); });
    }
    std::vector<Stream> streams() {
        std::lock_guard lock(mutex_);
        return streams_;
    }

private:
    class Sink : public AudioSink {
    public:
        Sink(RecordingAudioOutput& out, std::size_t index) : out_(out), index_(index) {}
        ~Sink() override {
            std::lock_guard lock(out_.mutex_);
            out_.streams_[index_].closed = true;
            out_.changed_.notify_all();
        }
        bool write(const std::uint8_t* data, std::size_t size, std::string&) override {
            std::unique_lock lock(out_.mutex_);
            if (!out_.streams_[index_].bytes.empty() && out_.holdWrites) {
                ++out_.held_;
                out_.changed_.notify_all();
                out_.changed_.wait(lock, [&] { return !out_.holdWrites; });
                --out_.held_;
            }
            Stream& s = out_.streams_[index_];
            s.bytes.insert(s.bytes.end(), data, data + size);
            out_.changed_.notify_all();
            return true;
        }
        bool drain(std::string&) override {
            std::lock_guard lock(out_.mutex_);
            out_.streams_[index_].drained = true;
            out_.changed_.notify_all();
            return true;
        }

    private:
        RecordingAudioOutput& out_;
        std::size_t index_;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Stream> streams_;
    int held_ = 0;
};

// A WAV file's bytes: a format chunk with the values given and `frames` frames of
// a ramp in a data chunk.
inline std::string wavBytes(int frames, int formatTag = 1, int channels = 1, int rate = 8000, int bits = 16) {
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    const int frameBytes = channels * bits / 8;
    std::string data;
    for (int i = 0; i < frames * frameBytes; ++i) data += static_cast<char>(i & 0xFF);
    const std::string fmt = le(formatTag, 2) + le(channels, 2) + le(rate, 4) + le(rate * frameBytes, 4) +
                            le(frameBytes, 2) + le(bits, 2);
    const std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" + le(data.size(), 4) + data;
    return "RIFF" + le(body.size(), 4) + body;
}

}  // namespace ostil
