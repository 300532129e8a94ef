#include "keypad/headless_keypad_host.h"

namespace ostil::keypad {

void HeadlessKeypadHost::runExchangeWindow(KeypadLink& link) {
    ++exchanges_;
    std::int64_t due = clock_.nowMicros();
    while (link.exchangeWindowShowing()) {
        due = std::max(due + std::int64_t(link.exchangeTimer().interval()) * 1000, clock_.nowMicros());
        clock_.sleepUntilMicros(due);
        link.Timer1Timer();
    }
}

}  // namespace ostil::keypad
