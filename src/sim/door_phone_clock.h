#pragma once
// The simulated door phone's real-time clock: a calendar time and a weekday that
// run with the time the bus passes in (virtual in tests, real under --simulate).
// It keeps no time zone; like the device's clock chip it simply counts from
// whatever it was set to. The weekday is its own register, as on the chip: it is
// set with the time and advances at midnight, whether or not it matches the date.
#include <chrono>
#include <cstdint>

namespace ostil::sim {

struct DeviceDateTime {
    int year = 2000;  // 2000 to 2099
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 6;  // 0 = Sunday ... 6 = Saturday

    bool valid() const;
    bool operator==(const DeviceDateTime&) const = default;
};

// The weekday (0 = Sunday) of a date of the Gregorian calendar.
int weekdayOf(int year, int month, int day);

// The host's local calendar time at this moment, with its weekday; years outside
// the clock's century are kept to it.
DeviceDateTime localDateTime(std::chrono::system_clock::time_point t);

class DoorPhoneClock {
public:
    // Sets the clock to t at atMicros; an invalid time is refused (false).
    bool set(const DeviceDateTime& t, std::int64_t atMicros);
    DeviceDateTime at(std::int64_t nowMicros) const;

private:
    std::chrono::sys_seconds base_{};  // the calendar time at baseMicros_, read as a plain date and time
    int baseWeekday_ = 6;
    std::int64_t baseMicros_ = 0;
};

}  // namespace ostil::sim
