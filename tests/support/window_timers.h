#pragma once
// The main window's timers in virtual time, for tests.
#include "document/timer_loop.h"

namespace ostil {

class WindowTimers : public document::TimerLoop {
public:
    WindowTimers(VirtualClock& clock, mainwindow::MainWindow& window) : TimerLoop(clock, window) {}
};

}  // namespace ostil
