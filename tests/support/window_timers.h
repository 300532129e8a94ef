#pragma once
// The main window's timers in virtual time, for tests.
#include "mainwindow/timer_loop.h"

namespace ostil {

class WindowTimers : public mainwindow::TimerLoop {
public:
    WindowTimers(VirtualClock& clock, mainwindow::MainWindow& window) : TimerLoop(clock, window) {}
};

}  // namespace ostil
