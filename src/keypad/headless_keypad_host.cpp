#include "keypad/headless_keypad_host.h"

namespace ostil::keypad {

void HeadlessKeypadHost::runExchangeWindow(KeypadLink& link) {
    ++exchanges_;
    link::ReceiveWatch& watch = link.exchangeWatch();
    while (link.exchangeWindowShowing() && watch.enabled()) {
        watch.wait(clock_, watch.deadlineMicros());
        watch.fire();
    }
}

}  // namespace ostil::keypad
