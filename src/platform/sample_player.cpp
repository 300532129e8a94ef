/*
 * Plays WAV files on one worker thread that shares a reference-counted State with the player. play
 * stores a single pending request stamped with a raised generation and wakes the worker. stop and
 * any newer play raise the generation again, and playFile checks it before each 20 ms piece, so an
 * older sample stops between pieces. The worker calls ended only while the generation still equals
 * the request's, checked under the mutex. Destruction sets quit, waits up to a second for the
 * worker to report finished and otherwise detaches it, which works because the thread holds its
 * own share of State.
 */
#include "platform/sample_player.h"

#include "platform/wav_file.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace ostil {
namespace {

// Pieces of 20 ms: a stopped sample goes quiet within about one piece and the
// output's own short buffer.
constexpr int kPiecesPerSecond = 50;
// The destructor waits at most this long before detaching the worker.
constexpr auto kThreadEndWait = std::chrono::seconds(1);

struct Request {
    std::string path;
    SamplePlayer::Ended ended;
    std::uint64_t generation = 0;
};

}  // namespace

struct SamplePlayer::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable threadEnded;
    std::shared_ptr<AudioOutput> output;
    std::optional<Request> pending;
    // Raised by every play and stop: a sample of an older generation stops.
    std::uint64_t generation = 0;
    bool quit = false;
    // Set by the worker only after its loop ends; the destructor waits on it instead of joining
    // blindly.
    bool finished = false;

    // Locks on every call, so a stop from another thread takes effect at the next piece.
    bool current(std::uint64_t g) {
        std::lock_guard lock(mutex);
        return !quit && generation == g;
    }
};

namespace {

// Plays the file to its end unless `current` turns false; the reason when it cannot.
std::string playFile(const std::string& path, AudioOutput& output, const std::function<bool()>& current) {
    const WavReading reading = readWavFile(path);
    if (!reading.sound) return reading.problem;
    const WavSound& sound = *reading.sound;
    std::string problem;
    std::unique_ptr<AudioSink> sink = output.open(sound.format, problem);
    if (!sink) return problem;
    const std::size_t frame = sound.format.frameBytes();
    // For 44100 Hz 16-bit stereo, frame is 4 bytes and piece is 882 frames, 3528 bytes; rates
    // below 50 Hz still give one frame, and the last piece is cut short by min.
    const std::size_t piece = std::max<std::size_t>(1, sound.format.sampleRate / kPiecesPerSecond) * frame;
    for (std::size_t at = 0; at < sound.samples.size(); at += piece) {
        // A stopped sample returns no problem; its ended is suppressed by the worker anyway.
        if (!current()) return {};
        if (!sink->write(sound.samples.data() + at, std::min(piece, sound.samples.size() - at), problem)) return problem;
    }
    // Drain is skipped once stopped, so a stop does not wait for the buffered sound.
    if (current() && !sink->drain(problem)) return problem;
    return {};
}

}  // namespace

SamplePlayer::SamplePlayer(std::shared_ptr<AudioOutput> output) : state_(std::make_shared<State>()) {
    state_->output = std::move(output);
    // The lambda holds its own copy of the shared pointer, keeping State alive for a detached
    // thread.
    worker_ = std::thread([state = state_] { run(state); });
}

SamplePlayer::~SamplePlayer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->quit = true;
        // Raising the generation makes a playing sample's current() false at its next piece.
        ++state_->generation;
        state_->pending.reset();
    }
    state_->wake.notify_all();
    std::unique_lock lock(state_->mutex);
    // Waiting on finished with a timeout rather than joining lets the destructor return even when
    // the worker is stuck in the output.
    const bool ended = state_->threadEnded.wait_for(lock, kThreadEndWait, [this] { return state_->finished; });
    lock.unlock();
    // The thread holds its own share of the state, so it may outlive the player.
    if (ended) worker_.join();
    else worker_.detach();
}

void SamplePlayer::setOutput(std::shared_ptr<AudioOutput> output) {
    std::lock_guard lock(state_->mutex);
    // A sample already playing keeps the output it took; the next request uses this one.
    state_->output = std::move(output);
}

void SamplePlayer::play(const std::string& path, Ended ended) {
    {
        std::lock_guard lock(state_->mutex);
        // A request not yet started is replaced without its ended being called; the same increment
        // stops the playing sample and stamps the new one.
        state_->pending = Request{path, std::move(ended), ++state_->generation};
    }
    state_->wake.notify_all();
}

void SamplePlayer::stop() {
    // No wake-up is needed: there is nothing to start, and a playing sample notices the new
    // generation itself.
    std::lock_guard lock(state_->mutex);
    ++state_->generation;
    state_->pending.reset();
}

bool SamplePlayer::outputReachable(std::chrono::milliseconds wait, std::string& problem) {
    struct Probe {
        std::mutex mutex;
        std::condition_variable done;
        bool answered = false;
        bool reachable = false;
        std::string problem;
    };
    // The probe is shared so the detached thread can still write into it after a timeout has
    // returned.
    auto probe = std::make_shared<Probe>();
    std::shared_ptr<AudioOutput> output;
    {
        std::lock_guard lock(state_->mutex);
        output = state_->output;
    }
    if (!output) {
        problem = "This program has no sound output.";
        return false;
    }
    // Asked on a thread of its own: a server that never answers leaves only that thread waiting.
    std::thread([probe, output] {
        std::string why;
        const bool reachable = output->reachable(why);
        std::lock_guard lock(probe->mutex);
        probe->answered = true;
        probe->reachable = reachable;
        probe->problem = why;
        probe->done.notify_all();
    }).detach();
    std::unique_lock lock(probe->mutex);
    // On timeout the detached thread may answer later; it only writes into the probe, which it
    // still holds.
    if (!probe->done.wait_for(lock, wait, [&] { return probe->answered; })) {
        problem = "The sound server does not answer. Check that the desktop's sound service is running.";
        return false;
    }
    problem = probe->problem;
    return probe->reachable;
}

void SamplePlayer::run(const std::shared_ptr<State>& state) {
    for (;;) {
        Request request;
        std::shared_ptr<AudioOutput> output;
        {
            std::unique_lock lock(state->mutex);
            // quit is tested first, so a pending request is dropped during destruction.
            state->wake.wait(lock, [&] { return state->quit || state->pending; });
            if (state->quit) break;
            request = std::move(*state->pending);
            state->pending.reset();
            output = state->output;
        }
        const std::uint64_t g = request.generation;
        // The mutex is not held while playing, so play and stop never wait for a sample.
        const std::string problem = output ? playFile(request.path, *output, [&] { return state->current(g); })
                                           : "This program has no sound output.";
        std::lock_guard lock(state->mutex);
        // Told only for the sample still wanted; a stopped one ends without a word.
        if (!state->quit && state->generation == g && request.ended) request.ended(problem);
    }
    std::lock_guard lock(state->mutex);
    // finished is set under the mutex before notifying, so the destructor's predicate cannot miss
    // it.
    state->finished = true;
    state->threadEnded.notify_all();
}

}  // namespace ostil
