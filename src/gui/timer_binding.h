#pragma once
// A window timer of the core run by a QTimer: the QTimer follows the core's
// enabled state and period from then on; its timeout is the caller's to connect.
#include "form/timer_control.h"

#include <QTimer>

namespace ostil::gui {

inline void runTimerFrom(form::TimerControl& control, QTimer& timer) {
    control.changed = [&control, &timer] {
        timer.setInterval(control.interval());
        if (control.enabled() && !timer.isActive()) timer.start();
        if (!control.enabled()) timer.stop();
    };
    control.changed();
}

}  // namespace ostil::gui
