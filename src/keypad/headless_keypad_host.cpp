/*
 * Counts each exchange, then runs it to its end with a waiting runner on the host's clock.
 */
#include "keypad/headless_keypad_host.h"

namespace ostil::keypad {

void HeadlessKeypadHost::runExchangeWindow(KeypadEngine& engine) {
    ++exchanges_;
    WaitingExchangeRunner(clock_).runExchange(engine);
}

}  // namespace ostil::keypad
