#include "gui/receive_watch_runner.h"

#include <algorithm>

namespace ostil::gui {

ReceiveWatchRunner::ReceiveWatchRunner(Clock& clock, link::ReceiveWatch& watch, QObject* parent)
    : QObject(parent), clock_(clock), watch_(watch) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    watch_.changed = [this] { sync(); };
    sync();
}

ReceiveWatchRunner::~ReceiveWatchRunner() { watch_.changed = nullptr; }

void ReceiveWatchRunner::setPaused(bool paused) {
    paused_ = paused;
    sync();
}

void ReceiveWatchRunner::dropNotifier() {
    if (!notifier_) return;
    // It may be the notifier whose signal is running: deleted once that has returned.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
}

void ReceiveWatchRunner::watchDescriptor(int fd) {
    if (notifier_ && static_cast<int>(notifier_->socket()) == fd) {
        notifier_->setEnabled(true);
        return;
    }
    dropNotifier();
    if (fd < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { check(); });
}

void ReceiveWatchRunner::sync() {
    if (paused_ || !watch_.enabled()) {
        timer_.stop();
        // A stopped watch keeps no notifier: the port may be closed before it is armed again.
        dropNotifier();
        return;
    }
    link::TFT232* port = watch_.port();
    watchDescriptor(port ? port->ReadableDescriptor() : -1);
    std::int64_t wake = watch_.deadlineMicros();
    if (port) {
        const std::int64_t next = port->NextArrivalMicros();
        if (next >= 0) wake = std::min(wake, next);
    }
    // Bytes the port took in before the watch was armed leave no trace on the
    // descriptor: a watch that is due already runs at once. (Bytes still on the line
    // wake the notifier; they are read once, when it does.)
    const std::int64_t now = clock_.nowMicros();
    if (watch_.dueWithoutLooking(now)) wake = now;
    // Whole milliseconds, rounded up: waking early would only look again.
    const std::int64_t waitMicros = std::max<std::int64_t>(0, wake - now);
    timer_.start(static_cast<int>(std::min<std::int64_t>((waitMicros + 999) / 1000, 24 * 3600 * 1000)));
}

void ReceiveWatchRunner::check() {
    if (paused_ || !watch_.enabled()) return;
    if (watch_.due(clock_.nowMicros())) {
        timer_.stop();
        dropNotifier();
        watch_.fire();
    } else {
        sync();
    }
}

}  // namespace ostil::gui
