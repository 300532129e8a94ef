/*
 * Builds and sends the door phone's set-clock command. The three fixed head letters go out first,
 * the PC clock is read only after them, and the time bytes follow one by one, each with a pause.
 */
#include "document/clock_setting.h"

#include "document/document_core.h"
#include "params/door_phone_controls.h"

#include <ctime>

namespace ostil::document {
namespace {

// Two-digit BCD of the last two decimal digits: 47 gives 0x47, a year's 24 gives 0x24, and 123
// gives 0x23.
std::uint8_t bcd(int v) { return static_cast<std::uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

}  // namespace

ClockMoment clockMomentToSend(std::chrono::system_clock::time_point pcNow) {
    using namespace std::chrono;
    // The lead is added before flooring to whole seconds: 59.3 s past a minute plus 0.864 s
    // becomes second 0 of the next minute.
    const auto at = floor<seconds>(pcNow + kClockSendLead);
    std::time_t t = system_clock::to_time_t(at);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

std::vector<std::uint8_t> setClockBytes(const ClockMoment& m) {
    return {'W', 'C', 'S', bcd(m.second), 'N', bcd(m.minute), 'H', bcd(m.hour), 'R', bcd(m.year % 100),
            'M', bcd(m.month), 'D', bcd(m.day), 'W', static_cast<std::uint8_t>(m.weekday), '~'};
}

std::string clockLogLine(const ClockMoment& m) {
    auto n = [](int v) { return std::to_string(v); };
    return n(m.day) + "-" + n(m.month) + "-" + n(m.year) + " - " + n(m.hour) + "-" + n(m.minute) + "-" + n(m.second);
}

void Button1Click(DocumentCore& w, ClockSender& link) {
    if (!w.link().Port) return;
    form::Form& f = w.form();
    f.requestFocus(params::controls::kStatusBar);
    w.clock().processMessages();
    f.progressBar("pbPB").setPosition(250);
    link.beginClockSetting();
    auto send = [&link](std::uint8_t b) { link.send(b, kClockBytePauseMs); };
    // An empty moment is enough here, since only its first three bytes, the fixed letters, are
    // sent.
    const std::vector<std::uint8_t> head = setClockBytes({});
    for (size_t i = 0; i < kClockCommandHeadLength; ++i) send(head[i]);
    // The time is read after the head has gone out, as close to its bytes as possible.
    const ClockMoment moment = clockMomentToSend(w.clock().wallNow());
    const std::vector<std::uint8_t> bytes = setClockBytes(moment);
    for (size_t i = kClockCommandHeadLength; i < bytes.size(); ++i) send(bytes[i]);
    link.endClockSetting();
    w.log().WriteLogLine(">>> Time <<<");
    w.log().WriteLogLine(clockLogLine(moment));
}

void SendtimefromPC1Click(DocumentCore& w, ClockSender& link) { Button1Click(w, link); }

void installClockCommands(DocumentCore& w, ClockSender& link) {
    // The lambdas hold w and link by reference, so both must outlive the form's click rules.
    w.form().setClickRule(params::controls::kSetClockButton, [&w, &link](form::Control&) { Button1Click(w, link); });
    w.form().setClickRule("SendtimefromPC1", [&w, &link](form::Control&) { SendtimefromPC1Click(w, link); });
}

}  // namespace ostil::document
