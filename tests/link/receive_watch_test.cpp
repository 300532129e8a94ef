// The link's wait in virtual time: the simulated channel wakes at the arrival of
// each new byte or at the deadline, and a ReceiveWatch turns that into one-shot wakes.
#include "link/receive_watch.h"

#include "sim/simulated_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ostil::link {
namespace {

// Answers every byte with "A" at once and "B" 10 ms later: one reply in two arrivals.
class SplitReplyDevice : public sim::SimulatedDevice {
public:
    SplitReplyDevice() : SimulatedDevice("VRDK", "SPLIT") {}
    void received(std::uint8_t, std::int64_t now) override {
        send('A', now);
        send('B', now + 10'000);
    }
};

struct Line {
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    std::unique_ptr<TFT232> port;
    Line() {
        bus.attach(std::make_shared<SplitReplyDevice>());
        port = std::make_unique<TFT232>(bus, clock, "SPLIT");
    }
    std::int64_t byteMicros() const { return bus.devices()[0]->byteMicros(); }
};

TEST(LinkWait, WakesAtEachArrivalAndAtTheDeadline) {
    Line line;
    const std::int64_t b = line.byteMicros();
    ASSERT_TRUE(line.port->WriteByte('V'));  // on the wire until b; "A" arrives b later

    EXPECT_EQ(line.port->WaitRxQueue(0, 1'000'000), 1u);
    EXPECT_EQ(line.clock.nowMicros(), 2 * b);
    // Nothing new is counted twice: the wait is for more than the one byte seen.
    EXPECT_EQ(line.port->WaitRxQueue(1, 1'000'000), 2u);
    EXPECT_EQ(line.clock.nowMicros(), b + 10'000 + b);
    // Nothing else comes: the wait ends at its deadline, to the microsecond.
    EXPECT_EQ(line.port->WaitRxQueue(2, 3'126'000), 2u);
    EXPECT_EQ(line.clock.nowMicros(), 3'126'000);
    // A deadline already past only looks.
    EXPECT_EQ(line.port->WaitRxQueue(2, 0), 2u);
    EXPECT_EQ(line.clock.nowMicros(), 3'126'000);
}

TEST(LinkWait, ADeadPortIsASilentLineThatWaitsOutItsDeadline) {
    Line line;
    line.bus.devices()[0]->setPlugged(false);
    EXPECT_EQ(line.port->WaitRxQueue(0, 500'000), 0u);
    EXPECT_EQ(line.clock.nowMicros(), 500'000);
    line.port->Close();
    EXPECT_EQ(line.port->WaitRxQueue(0, 800'000), 0u);
    EXPECT_EQ(line.clock.nowMicros(), 800'000);
}

TEST(ReceiveWatch, FiresOnceForNewBytesOrItsDeadline) {
    Line line;
    TFT232* current = line.port.get();
    std::vector<std::int64_t> wakes;
    ReceiveWatch watch([&] { return current; }, [&] { wakes.push_back(line.clock.nowMicros()); });
    int changes = 0;
    watch.changed = [&] { ++changes; };

    // Stopped: waits out the limit, never fires.
    EXPECT_FALSE(watch.wait(line.clock, 1'000));
    EXPECT_EQ(line.clock.nowMicros(), 1'000);

    ASSERT_TRUE(line.port->WriteByte('V'));
    const std::int64_t firstByte = line.clock.nowMicros() + 2 * line.byteMicros();
    watch.arm(0, 3'000'000);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(watch.due(line.clock.nowMicros()));
    ASSERT_TRUE(watch.wait(line.clock, 5'000'000));
    EXPECT_EQ(line.clock.nowMicros(), firstByte);
    watch.fire();
    EXPECT_FALSE(watch.enabled());  // one-shot: the handler re-arms if it wants more
    ASSERT_EQ(wakes.size(), 1u);

    // A limit before the deadline: not due yet.
    watch.arm(2, 3'000'000);
    EXPECT_FALSE(watch.wait(line.clock, 2'000'000));
    EXPECT_EQ(line.clock.nowMicros(), 2'000'000);
    EXPECT_TRUE(watch.wait(line.clock, 5'000'000));
    EXPECT_EQ(line.clock.nowMicros(), 3'000'000);

    // The port went away meanwhile: only the deadline wakes.
    current = nullptr;
    watch.arm(0, 3'500'000);
    EXPECT_TRUE(watch.wait(line.clock, 9'000'000));
    EXPECT_EQ(line.clock.nowMicros(), 3'500'000);

    // A plain deadline, whatever arrives.
    current = line.port.get();
    ASSERT_TRUE(line.port->WriteByte('V'));
    watch.armAt(3'600'000);
    EXPECT_EQ(watch.port(), nullptr);
    EXPECT_TRUE(watch.wait(line.clock, 9'000'000));
    EXPECT_EQ(line.clock.nowMicros(), 3'600'000);
}

}  // namespace
}  // namespace ostil::link
