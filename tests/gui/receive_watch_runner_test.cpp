// The window's event loop wakes a ReceiveWatch when bytes reach the tty (socket
// notifier) and at its deadline, and never while it is stopped.
#include "gui/receive_watch_runner.h"

#include "platform/tty_bus.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace ostil::gui {
namespace {

struct PtyPort {
    TempDir empty;
    int master = -1;
    SystemClock clock;
    std::unique_ptr<TtyBus> bus;
    std::unique_ptr<link::TFT232> port;
    PtyPort() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        bus = std::make_unique<TtyBus>(std::string("VRDK;PTY-W;") + ::ptsname(master), empty.path(), empty.path());
        port = std::make_unique<link::TFT232>(*bus, clock, "PTY-W");
    }
    ~PtyPort() {
        port.reset();
        if (master >= 0) ::close(master);
    }
};

TEST(ReceiveWatchRunner, WakesForBytesOnTheTtyAndAtTheDeadline) {
    PtyPort line;
    ASSERT_TRUE(line.port);
    int wakes = 0;
    link::ReceiveWatch watch([&] { return line.port.get(); }, [&] { ++wakes; });
    ReceiveWatchRunner runner(line.clock, watch);

    // A byte long before the deadline wakes the watch.
    watch.arm(0, line.clock.nowMicros() + 60'000'000);
    ASSERT_EQ(::write(line.master, "D", 1), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wakes == 1; }, 5000));
    EXPECT_FALSE(watch.enabled());

    // The byte already counted does not wake it again; the deadline does.
    watch.arm(1, line.clock.nowMicros() + 30'000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wakes == 2; }, 5000));
    EXPECT_GE(line.port->RxQueueCount(), 1u);

    // Stopped: neither bytes nor time wake it.
    watch.arm(1, line.clock.nowMicros() + 10'000);
    watch.stop();
    ASSERT_EQ(::write(line.master, "Z", 1), 1);
    QTest::qWait(50);
    EXPECT_EQ(wakes, 2);
}

}  // namespace
}  // namespace ostil::gui
