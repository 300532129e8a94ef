// The door-phone engine waits for its reply bytes, not on a tick: in virtual time a record is
// taken the moment its last byte arrives, however it is split, and a record that
// never completes times out exactly at the reply time-out. The bytes of a record are
// paced from its first byte, so sleeps that overshoot do not add up.
#include "link/door_phone_protocol.h"
#include "mainwindow/main_window.h"
#include "sim/simulated_door_phone.h"
#include "support/main_window_fixture.h"
#include "support/text_helpers.h"
#include "support/window_timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

namespace protocol = link::protocol;

// Answers "R" "T" n with a number record in parts: parts[i] bytes, each part ready
// gaps[i] after the command; bytes short of 24 never come.
class SplitRecordPhone : public sim::SimulatedDevice {
public:
    SplitRecordPhone(std::vector<int> parts, std::vector<std::int64_t> gaps)
        : SimulatedDevice(link::kVrdkCable.description, link::kVrdkCable.serialNumber),
          parts_(std::move(parts)), gaps_(std::move(gaps)) {}
    void received(std::uint8_t byte, std::int64_t now) override {
        if (command_.empty() && byte != 'R') return;  // status polls go unanswered
        command_.push_back(byte);
        if (command_.size() < 3) return;
        if (command_[0] == 'R' && command_[1] == 'T') {
            for (std::size_t i = 0; i < parts_.size(); ++i)
                for (int k = 0; k < parts_[i]; ++k) send(0xFF, now + gaps_[i]);
            if (completeAt < 0) completeAt = lastArrival(now);
        }
        command_.clear();
    }
    std::int64_t completeAt = -1;  // when the last byte of the first reply arrives

private:
    std::vector<std::uint8_t> command_;
    std::vector<int> parts_;
    std::vector<std::int64_t> gaps_;
};

// When each number record reached the decoder.
struct DecodeTimes : DocumentObserver {
    explicit DecodeTimes(Clock& clock) : clock(clock) {}
    void numberRecordDecoded(int) override { at.push_back(clock.nowMicros()); }
    Clock& clock;
    std::vector<std::int64_t> at;
};

struct SplitLine : MainWindowFixture {
    std::shared_ptr<SplitRecordPhone> phone;
    std::unique_ptr<WindowTimers> timers;
    DecodeTimes decoded{clock};
    std::vector<std::int64_t>& decodedAt = decoded.at;
    std::int64_t clickedAtMs = 0;

    SplitLine(std::vector<int> parts, std::vector<std::int64_t> gaps) {
        phone = std::make_shared<SplitRecordPhone>(std::move(parts), std::move(gaps));
        bus.attach(phone);
        startWithModel(kVrdkModel);
        recreate();
        window->Forw({});
        window->addObserver(decoded);
        timers = std::make_unique<WindowTimers>(clock, *window);
        timers->runFor(2100);  // connected; the status poll goes unanswered
        clickedAtMs = clock.nowMs();
        window->form().userClick("Readphonenumbers1");
    }
    ~SplitLine() { window->removeObserver(decoded); }
};

TEST(ReplyWait, ARecordIsTakenTheMomentItsLastByteArrives) {
    // One piece, two pieces half a second apart, and many small pieces.
    const std::pair<std::vector<int>, std::vector<std::int64_t>> replies[] = {
        {{24}, {0}},
        {{12, 12}, {0, 500'000}},
        {{5, 1, 7, 11}, {0, 40'000, 90'000, 2'000'000}},
    };
    for (const auto& [parts, gaps] : replies) {
        SplitLine f(parts, gaps);
        f.timers->runUntil([&] { return !f.decodedAt.empty(); }, 10'000);
        ASSERT_EQ(f.decodedAt.size(), 1u) << gaps.back();
        EXPECT_EQ(f.decodedAt[0], f.phone->completeAt) << gaps.back();
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

TEST(ReplyWait, ARecordThatNeverCompletesTimesOutAtTheReplyTimeOut) {
    SplitLine f({20, 3}, {0, 100'000});
    // The reply wait begins once transfer mode is entered.
    const std::int64_t waitBegan =
        f.clickedAtMs + protocol::kTransferModeFirstPauseMs + protocol::kTransferModeSecondPauseMs;
    ASSERT_TRUE(f.timers->runUntil([&] { return !f.ui.messages.empty(); }, 10'000));
    EXPECT_EQ(firstParagraph(f.ui.messages[0].text), "Communication error - Ostil DoorPhone is not connect");
    EXPECT_TRUE(f.decodedAt.empty());
    // The wake that shows the message comes when the wait is longer than the time-out
    // (to the millisecond); then the pauses out of transfer mode.
    const std::int64_t out = protocol::kTransferEndPauseMs + protocol::kTransferModeFirstPauseMs +
                             protocol::kTransferModeSecondPauseMs;
    EXPECT_EQ(f.clock.nowMs() - out - waitBegan, protocol::kReplyTimeoutMs + 1);
}

// Records the time each byte from the host finished on the wire.
class RecordingPhone : public sim::SimulatedDoorPhone {
public:
    using SimulatedDoorPhone::SimulatedDoorPhone;
    void received(std::uint8_t byte, std::int64_t now) override {
        arrivals.push_back(now);
        SimulatedDoorPhone::received(byte, now);
    }
    std::vector<std::int64_t> arrivals;
};

TEST(ReplyWait, RecordBytesArePacedFromTheRecordsFirstByte) {
    MainWindowFixture f;
    auto phone = std::make_shared<RecordingPhone>(link::kVrdkCable, sim::DeviceDateTime{2026, 5, 14, 9, 30, 0, 4});
    f.bus.attach(phone);
    f.startWithModel(MainWindowFixture::kVrdkModel);
    f.recreate();
    f.window->Forw({});
    WindowTimers timers(f.clock, *f.window);
    timers.runFor(2100);
    // Every pause ends 0.2 ms late, as sleeps on a busy computer do.
    constexpr std::int64_t kOvershoot = 200;
    f.clock.setPauseOvershootMicros(kOvershoot);
    f.window->form().userClick("Writephonenumbers1");
    timers.runUntil([&] { return phone->arrivals.size() >= 1 + 2 * 27; }, 10'000);
    // "W" "T" n and 24 bytes: the 27th byte leaves 26 pauses after the first, and only
    // the last pause's overshoot shows, for the first record and the next alike.
    for (std::size_t record : {0, 1}) {
        const std::size_t first = phone->arrivals.size() - (2 - record) * 27;
        EXPECT_EQ(phone->arrivals[first + 26] - phone->arrivals[first], 26 * protocol::kBytePauseMs * 1000 + kOvershoot)
            << record;
    }
}

}  // namespace
}  // namespace ostil::mainwindow
