#pragma once
// Runs a core link::ReceiveWatch in the window's event loop: a socket notifier on
// the port's descriptor wakes it when bytes arrive (the tty backend), a precise
// single-shot timer at its deadline or at the simulated bus's next byte. The window
// stays responsive while a transfer waits for its reply.
#include "link/receive_watch.h"
#include "platform/clock.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace ostil::gui {

class ReceiveWatchRunner : public QObject {
public:
    ReceiveWatchRunner(Clock& clock, link::ReceiveWatch& watch, QObject* parent = nullptr);
    ~ReceiveWatchRunner() override;
    ReceiveWatchRunner(const ReceiveWatchRunner&) = delete;
    ReceiveWatchRunner& operator=(const ReceiveWatchRunner&) = delete;

    // While paused the watch is not woken (a question is open over the window); when
    // resumed, a watch that is still armed waits on, or runs at once if it is due.
    void setPaused(bool paused);
    // Stops waking the watch for good (its window is closing).
    void halt() { setPaused(true); }

private:
    // After every change of the watch: follows its port's descriptor and deadline.
    void sync();
    // A byte or the timer woke us: fire the watch when it is due, else wait on.
    void check();
    void watchDescriptor(int fd);
    void dropNotifier();

    Clock& clock_;
    link::ReceiveWatch& watch_;
    QTimer timer_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool paused_ = false;
};

}  // namespace ostil::gui
