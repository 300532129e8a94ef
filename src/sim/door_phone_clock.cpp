/*
 * Converts between the clock's register view and std::chrono calendar arithmetic. set() stores a
 * sys_seconds base with the bus time it was taken at. at() adds the elapsed bus time, rounded down
 * to whole seconds, and splits the result back into fields. The weekday is counted on from the
 * stored weekday, not derived from the date.
 */
#include "sim/door_phone_clock.h"

#include <ctime>

namespace ostil::sim {

namespace chr = std::chrono;

namespace {

chr::sys_days dateOf(int year, int month, int day) {
    return chr::sys_days{chr::year{year} / chr::month{unsigned(month)} / chr::day{unsigned(day)}};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Rounds toward negative infinity, so floorDiv(-1, 1000000) is -1 and a read 1 µs before the
    // base time lands on the previous second.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool DeviceDateTime::valid() const {
    if (year < 2000 || year > 2099 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        weekday < 0 || weekday > 6 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return (chr::year{year} / chr::month{unsigned(month)} / chr::day{unsigned(day)}).ok();
}

int weekdayOf(int year, int month, int day) { return int(chr::weekday{dateOf(year, month, day)}.c_encoding()); }

DeviceDateTime localDateTime(chr::system_clock::time_point t) {
    std::time_t tt = chr::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    DeviceDateTime d;
    // Keeps the last two digits: 1999 becomes 2099 and 2105 becomes 2005.
    d.year = 2000 + ((tm.tm_year + 1900) % 100 + 100) % 100;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second is not a register value
    if (!(chr::year{d.year} / chr::month{unsigned(d.month)} / chr::day{unsigned(d.day)}).ok()) d.day = 28;  // 29 Feb moved to a non-leap year
    d.weekday = weekdayOf(d.year, d.month, d.day);
    return d;
}

bool DoorPhoneClock::set(const DeviceDateTime& t, std::int64_t atMicros) {
    if (!t.valid()) return false;
    base_ = dateOf(t.year, t.month, t.day) + chr::hours{t.hour} + chr::minutes{t.minute} + chr::seconds{t.second};
    baseWeekday_ = t.weekday;
    baseMicros_ = atMicros;
    return true;
}

DeviceDateTime DoorPhoneClock::at(std::int64_t nowMicros) const {
    chr::sys_seconds now = base_ + chr::seconds{floorDiv(nowMicros - baseMicros_, 1'000'000)};
    chr::sys_days today = chr::floor<chr::days>(now);
    chr::year_month_day ymd{today};
    chr::hh_mm_ss<chr::seconds> hms{now - today};
    DeviceDateTime d;
    // The chip counts two-digit years: 2099 is followed by 2000.
    d.year = 2000 + ((int(ymd.year()) - 2000) % 100 + 100) % 100;
    d.month = int(unsigned(ymd.month()));
    d.day = int(unsigned(ymd.day()));
    d.hour = int(hms.hours().count());
    d.minute = int(hms.minutes().count());
    d.second = int(hms.seconds().count());
    std::int64_t daysGone = (today - chr::floor<chr::days>(base_)).count();
    // The double modulo keeps the result in 0..6 when reading before the base, e.g. baseWeekday 0
    // and daysGone -1 give 6.
    d.weekday = int(((baseWeekday_ + daysGone) % 7 + 7) % 7);
    return d;
}

}  // namespace ostil::sim
