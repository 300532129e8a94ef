#include "sim/pty_bridge.h"

#include "link/link_state.h"
#include "platform/tty_bus.h"
#include "sim/simulated_door_phone.h"

#include <gtest/gtest.h>

#include <thread>

namespace ostil::sim {
namespace {

// The real serial path: the tty backend opens the simulated door phone through a
// pseudo-terminal, as OstilSet does with OSTIL_EXTRA_DEVICES.
TEST(PtyBridge, TheTtyBackendReadsTheStatusRecord) {
    SystemClock clock;
    auto phone = std::make_shared<SimulatedDoorPhone>(link::kVrdkCable, clock);
    phone->setResetCount(7);
    PtyBridge bridge(phone);
    ASSERT_TRUE(bridge.open()) << bridge.error();
    bridge.start();

    TtyBus bus(bridge.extraDevicesEntry());
    link::TLinkState link(bus, clock);
    link.ConnectLink();
    ASSERT_TRUE(link.Connected);
    EXPECT_EQ(link.LinkText, "OK-Ostil");
    ASSERT_TRUE(link.Port->WriteByte('V'));

    // Waits for the reply, giving up after five seconds; no timing is asserted.
    std::string reply;
    for (int i = 0; i < 500 && reply.size() < 20; ++i) {
        std::uint8_t b;
        while (link.Port->RxQueueCount() > 0 && link.Port->ReadByte(b)) reply.push_back(static_cast<char>(b));
        if (reply.size() < 20) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(reply.size(), 20u);
    EXPECT_EQ(reply[0], 'V');
    EXPECT_EQ(static_cast<std::uint8_t>(reply[1]), 252);  // firmware 2.52
    EXPECT_EQ(reply[14], 'I');
    EXPECT_EQ(static_cast<std::uint8_t>(reply[15]), 7);  // reset count, low byte
    link.Port->Close();
    bridge.stop();
}

}  // namespace
}  // namespace ostil::sim
