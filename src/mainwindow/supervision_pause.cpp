#include "mainwindow/supervision_pause.h"

#include "mainwindow/main_window.h"

namespace ostil::mainwindow {

SupervisionPause::SupervisionPause(MainWindow& w) : w_(w) {
    w_.supervisor().setPollEnabled(false);
    w_.Timer1.stop();
    w_.Timer2.stop();
}

SupervisionPause::~SupervisionPause() {
    w_.supervisor().setPollEnabled(true);
    // The sequencer looks at once, as a restarted tick would.
    w_.Timer1.armAt(w_.clock().nowMicros());
    w_.Timer2.start();
}

}  // namespace ostil::mainwindow
