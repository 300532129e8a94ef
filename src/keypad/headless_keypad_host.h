#pragma once
// The keypad window's host without a window (print_pdf, tests and benchmarks):
// the exchange window's watch waits on the clock and the port; closing and the
// intro are only noted.
#include "keypad/keypad_main_window.h"

namespace ostil::keypad {

class HeadlessKeypadHost : public KeypadWindowHost {
public:
    explicit HeadlessKeypadHost(Clock& clock) : clock_(clock) {}

    void runExchangeWindow(KeypadEngine& engine) override;
    void closeIntro() override { introClosed_ = true; }
    void closeWindow() override { closeRequested_ = true; }

    bool introClosed() const { return introClosed_; }
    bool closeRequested() const { return closeRequested_; }
    int exchangesRun() const { return exchanges_; }

private:
    Clock& clock_;
    bool introClosed_ = false;
    bool closeRequested_ = false;
    int exchanges_ = 0;
};

}  // namespace ostil::keypad
