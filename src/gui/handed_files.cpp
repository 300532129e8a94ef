/*
 * Queues the files the hand-over listener takes and opens them in the window from the event loop.
 * A socket notifier on the listener's descriptor puts each file into a shared queue and schedules
 * a drain. The drain opens files in order while no modal window is up and ready() holds, and
 * otherwise tries again every 300 ms. retryArmed stops the notifier from scheduling a drain while
 * one is pending.
 */
#include "gui/handed_files.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <memory>

namespace ostil::gui {
namespace {

// How often a file waiting for a modal window or a transfer looks again.
constexpr int kRetryMs = 300;

struct HandedFiles {
    QWidget* window;
    std::function<bool()> ready;
    std::function<void(const std::string&)> open;
    std::deque<std::string> waiting;
    bool retryArmed = false;

    void openWaiting(const std::shared_ptr<HandedFiles>& self) {
        retryArmed = false;
        while (!waiting.empty()) {
            // Checked before each file, so a modal window that open() shows holds back the rest of
            // the queue.
            if (QApplication::activeModalWidget() || !ready()) {
                retryArmed = true;
                QTimer::singleShot(kRetryMs, window, [self] { self->openWaiting(self); });
                return;
            }
            const std::string file = waiting.front();
            waiting.pop_front();
            window->showNormal();
            window->raise();
            window->activateWindow();
            open(file);
        }
    }
};

}  // namespace

void watchHandedFiles(QWidget& window, HandOverListener& listener, std::function<bool()> ready,
                      std::function<void(const std::string&)> open) {
    if (listener.descriptor() < 0) return;
    // The notifier's slot and each timer share this state, so the queue outlives this call; all of
    // them use the window as context, so none runs after the window is gone.
    auto state = std::make_shared<HandedFiles>(HandedFiles{&window, std::move(ready), std::move(open), {}, false});
    auto* notifier = new QSocketNotifier(listener.descriptor(), QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [state, &listener] {
        std::optional<std::string> file = listener.takeFile();
        if (!file) return;
        state->waiting.push_back(*file);
        // Opened from the event loop, not inside the notifier's signal.
        if (state->retryArmed) return;
        state->retryArmed = true;
        QTimer::singleShot(0, state->window, [state] { state->openWaiting(state); });
    });
}

}  // namespace ostil::gui
