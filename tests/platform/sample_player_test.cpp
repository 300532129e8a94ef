// The sample player: the file's sound reaches the output whole and in its format on
// the player's own thread, a new sample stops the one still playing, and every way
// a sample cannot be heard is reported instead of hanging or passing silently.
#include "platform/sample_player.h"

#include "support/recording_audio_output.h"
#include "support/temp_dir.h"

#include <condition_variable>
#include <fstream>
#include <mutex>

#include <gtest/gtest.h>

namespace ostil {
namespace {

// The ends the player reports, by sample name, waited for from the test's thread.
class Ends {
public:
    // Each call makes a callback that records its end under `name`, whatever thread runs it. The
    // callback holds `this`, so these Ends must outlive the player. In PlayerFixture it does,
    // because each test declares the player after the fixture, so the player is destroyed first.
    SamplePlayer::Ended of(const std::string& name) {
        return [this, name](const std::string& problem) {
            std::lock_guard lock(mutex_);
            ends_.push_back({name, problem});
            changed_.notify_all();
        };
    }
    // Waits (10 s at most) for `count` ends and returns all of them so far.
    std::vector<std::pair<std::string, std::string>> wait(std::size_t count) {
        std::unique_lock lock(mutex_);
        // On timeout, wait_for returns with fewer ends. The callers' size checks then fail instead
        // of the test hanging. The vector is copied while the lock is held.
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ends_.size() >= count; });
        return ends_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<std::string, std::string>> ends_;
};

// Members are destroyed in reverse order, so `ends` goes before `output` and `dir`. A player made
// after the fixture is gone before all three.
struct PlayerFixture {
    TempDir dir;
    std::shared_ptr<RecordingAudioOutput> output = std::make_shared<RecordingAudioOutput>();
    Ends ends;
    std::string sample(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    }
};

TEST(SamplePlayer, PlaysTheWholeFileInItsFormatAndTellsTheEnd) {
    PlayerFixture f;
    SamplePlayer player(f.output);
    const std::string wav = wavBytes(4000, 1, 1, 8000, 16);  // half a second
    player.play(f.sample("Tick.WAV", wav), f.ends.of("tick"));

    const auto ends = f.ends.wait(1);
    ASSERT_EQ(ends.size(), 1u);
    // An empty problem string is how a clean, fully played end is told apart from a failed one.
    EXPECT_EQ(ends[0], (std::pair<std::string, std::string>{"tick", ""}));
    const auto streams = f.output->streams();
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].format, (PcmFormat{SampleEncoding::Signed16, 1, 8000}));
    // The stream must get every byte after the 44-byte header, with nothing added or cut.
    EXPECT_EQ(streams[0].bytes, std::vector<std::uint8_t>(wav.begin() + 44, wav.end()));
    EXPECT_TRUE(streams[0].drained);
}

TEST(SamplePlayer, ASampleThatCannotBeHeardIsReportedWithItsReason) {
    const struct {
        const char* name;
        std::string fileBytes;  // empty: no file
        std::string refusal;    // the output's
        const char* says;
    } cases[] = {
        {"missing file", "", "", "The sound file cannot be played:"},
        {"not a WAV file", "plain text", "", "It is not a WAV file."},
        {"no sound server", wavBytes(10), "No sound server can be reached (Connection refused).",
         "No sound server can be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f;
        // An empty refusal lets the output accept the stream; a text makes it refuse with exactly
        // that text.
        f.output->refusal = c.refusal;
        SamplePlayer player(f.output);
        // When there are no bytes, the path is named but never written, so the player meets a
        // missing file.
        const std::string path = c.fileBytes.empty() ? f.dir.file("Lock.WAV") : f.sample("Lock.WAV", c.fileBytes);
        player.play(path, f.ends.of("lock"));
        const auto ends = f.ends.wait(1);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NE(ends[0].second.find(c.says), std::string::npos) << ends[0].second;
        // A refused sample must not open any stream.
        EXPECT_TRUE(f.output->streams().empty());
    }
}

TEST(SamplePlayer, ANewSampleStopsTheOneStillPlayingWhichEndsWithoutAWord) {
    PlayerFixture f;
    f.output->holdWrites = true;
    SamplePlayer player(f.output);
    player.play(f.sample("Long.WAV", wavBytes(80000)), f.ends.of("long"));
    // This blocks until one write is held, so the long sample is surely mid-playback before the
    // second play.
    ASSERT_TRUE(f.output->waitFor([](const auto&, int held) { return held == 1; }));

    player.play(f.sample("Short.WAV", wavBytes(400)), f.ends.of("short"));
    f.output->release();

    const auto ends = f.ends.wait(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, "short");
    const auto streams = f.output->streams();
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_TRUE(streams[0].closed);
    EXPECT_FALSE(streams[0].drained);
    // wavBytes(80000) is 16-bit mono, so 160000 data bytes. Less than that proves the first stream
    // was cut off.
    EXPECT_LT(streams[0].bytes.size(), 160000u);
    // 400 frames times 2 bytes is 800: the short sample arrived whole.
    EXPECT_EQ(streams[1].bytes.size(), 800u);
}

TEST(SamplePlayer, StopEndsTheSampleWithoutAWord) {
    PlayerFixture f;
    f.output->holdWrites = true;
    SamplePlayer player(f.output);
    player.play(f.sample("Long.WAV", wavBytes(80000)), f.ends.of("long"));
    ASSERT_TRUE(f.output->waitFor([](const auto&, int held) { return held == 1; }));
    // Stop comes while a write is still held, then release lets the player see it.
    player.stop();
    f.output->release();
    ASSERT_TRUE(f.output->waitFor([](const auto& streams, int) { return streams.size() == 1 && streams[0].closed; }));
    EXPECT_FALSE(f.output->streams()[0].drained);
    // A later sample still plays and is the only one told of.
    player.play(f.sample("Short.WAV", wavBytes(10)), f.ends.of("short"));
    const auto ends = f.ends.wait(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, "short");
}

// An output that never answers whether it is there, until the test lets it go.
struct SilentOutput : RecordingAudioOutput {
    std::mutex mutex;
    std::condition_variable released;
    bool answer = false;
    // This blocks until letGo and then answers true, so only a caller's own time limit can end the
    // wait.
    bool reachable(std::string&) override {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return answer; });
        return true;
    }
    void letGo() {
        std::lock_guard lock(mutex);
        answer = true;
        released.notify_all();
    }
};

TEST(SamplePlayer, TheOutputIsAskedForWithoutWaitingLongerThanSaid) {
    PlayerFixture f;
    SamplePlayer player(f.output);
    std::string problem;
    EXPECT_TRUE(player.outputReachable(std::chrono::seconds(10), problem));
    EXPECT_EQ(problem, "");

    f.output->refusal = "No sound server can be reached (Connection refused).";
    EXPECT_FALSE(player.outputReachable(std::chrono::seconds(10), problem));
    EXPECT_EQ(problem, f.output->refusal);

    auto silent = std::make_shared<SilentOutput>();
    player.setOutput(silent);
    // With a 1 ms limit, the player must give up and report "does not answer" while reachable is
    // still blocked.
    EXPECT_FALSE(player.outputReachable(std::chrono::milliseconds(1), problem));
    EXPECT_NE(problem.find("does not answer"), std::string::npos) << problem;
    // This releases the reachable call still blocked inside SilentOutput, so it does not wait
    // forever.
    silent->letGo();
}

}  // namespace
}  // namespace ostil
