/*
 * Checks the clock-setting command. The moment to send is the PC time plus a short lead, cut to
 * whole seconds and carrying a weekday. setClockBytes turns that moment into a 17-byte command
 * whose BCD fields each follow a letter byte. Button1 and the SendtimefromPC1 menu item send the
 * command through a ClockSender, between begin and end calls, and then log the moment sent. The
 * fixture acts as that sender and moves its virtual clock on by each byte's pause, so the time
 * read depends on how many bytes go out before it.
 */
#include "document/clock_setting.h"

#include "mainwindow/main_window.h"
#include "support/text_helpers.h"
#include "support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace ostil::document;

namespace ostil::mainwindow {
namespace {

using namespace std::chrono;

// Saturday 31 December 2022, half a second before midnight.
const system_clock::time_point kLastHalfSecondOf2022 = localTime(2022, 12, 31, 23, 59, 59, 500);
const ClockMoment kNewYearSunday{2023, 1, 1, 0, 0, 0, 0};

// The two checks bound the lead. 23:59:59.5 reaches 00:00:00, and weekday 6 becomes 0.
// 23:59:59.135 stays in second 59. So the lead is at least 0.5 s and under 0.865 s.
TEST(ClockSetting, TheLeadRollsSaturdayNightIntoSunday) {
    EXPECT_EQ(clockMomentToSend(kLastHalfSecondOf2022), kNewYearSunday);
    // 0.365 s earlier the lead still ends before midnight.
    EXPECT_EQ(clockMomentToSend(kLastHalfSecondOf2022 - milliseconds(365)), (ClockMoment{2022, 12, 31, 23, 59, 59, 6}));
}

TEST(ClockSetting, BytesAreBcdWithAPlainWeekday) {
    const std::vector<std::uint8_t> expected = {'W', 'C', 'S', 0x37, 'N', 0x59, 'H', 0x23, 'R', 0x09,
                                                'M', 0x12, 'D', 0x31, 'W', 6, '~'};
    EXPECT_EQ(setClockBytes({2009, 12, 31, 23, 59, 37, 6}), expected);
    // The log puts day-month-year, then hours-minutes-seconds, with no zero padding.
    EXPECT_EQ(clockLogLine({2009, 2, 3, 4, 5, 6, 2}), "3-2-2009 - 4-5-6");
}

struct ClockFixture : MainWindowFixture, ClockSender {
    std::vector<std::string> events;
    std::vector<std::uint8_t> sent;
    // Lets the tests pass the fixture itself wherever a ClockSender is wanted.
    ClockSender& sender = *this;
    void beginClockSetting() override { events.push_back("begin"); }
    void send(std::uint8_t b, int pauseMs) override {
        sent.push_back(b);
        EXPECT_EQ(pauseMs, 10);
        // Sleeping moves the shared virtual clock on, so the pauses of the bytes sent before the
        // time is read count towards it.
        clock.sleepMs(pauseMs);
    }
    void endClockSetting() override { events.push_back("end " + std::to_string(sent.size())); }
};

TEST(ClockSetting, Button1SendsTheCommandAndLogsTheTimeSent) {
    ClockFixture f;
    f.attachVrdk();
    f.window->link().ConnectLink();
    ASSERT_TRUE(f.window->link().Port);
    ASSERT_TRUE(f.window->log().open(f.folder.file("log.txt")));
    // The time is read after "W" "C" "S" and their pauses: at 23:59:59.5.
    f.clock.setWallBase(kLastHalfSecondOf2022 - microseconds(f.clock.nowMicros()) - milliseconds(30));
    installClockCommands(*f.window, f.sender);
    f.window->form().userClick("Button1");

    EXPECT_EQ(f.sent, setClockBytes(kNewYearSunday));
    // The end call sees all 17 bytes already sent.
    EXPECT_EQ(f.events, (std::vector<std::string>{"begin", "end 17"}));
    EXPECT_EQ(f.window->form().progressBar("pbPB").position(), 250);
    f.window->log().close();
    const std::string log = f.read("log.txt");
    EXPECT_NE(log.find("\r\n>>> Time <<<\r\n1-1-2023 - 0-0-0\r\n"), std::string::npos) << log;

    // The clock labels' menu item does the same.
    f.sent.clear();
    f.window->form().userClick("SendtimefromPC1");
    EXPECT_EQ(f.sent.size(), 17u);
}

// No ConnectLink was made, so the sender is never reached, not even its begin call.
TEST(ClockSetting, NothingIsSentBeforeAPortWasOpened) {
    ClockFixture f;
    Button1Click(*f.window, f.sender);
    EXPECT_TRUE(f.sent.empty());
    EXPECT_TRUE(f.events.empty());
}

}  // namespace
}  // namespace ostil::mainwindow
