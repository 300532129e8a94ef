#pragma once
// Setting the door phone's clock from the PC ("Set time from PC" and the clock
// labels' "Send time from PC"): the command bytes, built from the PC's local time,
// and the command itself over a small sender supplied by the link.
#include "doorphone/door_phone_ports.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace ostil::document {

class DocumentCore;

// One moment of the local calendar, as the clock command carries it.
struct ClockMoment {
    int year = 0;     // four digits
    int month = 0;    // 1-12
    int day = 0;      // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday ... 6 = Saturday
    bool operator==(const ClockMoment&) const = default;
};

// The bytes reach the door phone a little after the time is read: the command
// sends the PC time plus one hundred-thousandth of a day.
constexpr std::chrono::microseconds kClockSendLead{864000};
// Pause after each byte of the command.
constexpr int kClockBytePauseMs = 10;
// "W" "C" "S" open the command; the time follows.
constexpr size_t kClockCommandHeadLength = 3;

// The moment to send for a PC time: pcNow plus kClockSendLead, in local time.
ClockMoment clockMomentToSend(std::chrono::system_clock::time_point pcNow);
// "W" "C" "S" second "N" minute "H" hour "R" year "M" month "D" day "W" weekday "~";
// second to day as two-digit BCD (the year's last two digits), the weekday plain.
std::vector<std::uint8_t> setClockBytes(const ClockMoment& m);
// The log line: day-month-year - hour-minute-second, decimal without leading zeros.
std::string clockLogLine(const ClockMoment& m);

using doorphone::ClockSender;

// Button1Click: sets the door phone's clock, only when a cable port has been opened before.
void Button1Click(DocumentCore& w, ClockSender& link);
// The clock labels' menu item runs the same action.
void SendtimefromPC1Click(DocumentCore& w, ClockSender& link);
// Binds Button1 and SendtimefromPC1 to the command; the link outlives the window's controls.
void installClockCommands(DocumentCore& w, ClockSender& link);

}  // namespace ostil::document
