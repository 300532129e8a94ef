/*
 * Plays tone samples through a SamplePlayer and passes each end back on the window's thread. A
 * counter silences ends of samples that were superseded or stopped. The busy cursor is pushed at
 * most once.
 */
#include "gui/sound_server_player.h"

#include <QApplication>
#include <QMetaObject>

namespace ostil::gui {
namespace {
// How long the window waits to learn whether the sound server is there.
constexpr auto kServerAnswerWait = std::chrono::seconds(2);
}  // namespace

SoundServerPlayer::SoundServerPlayer() : player_(makeSoundServerOutput("Ostil Set")) {}

// Pops a cursor still pushed, so the override does not outlive the player.
SoundServerPlayer::~SoundServerPlayer() { setBusyCursor(false); }

std::string SoundServerPlayer::outputProblem() {
    std::string problem;
    // Waits up to two seconds for the server. An empty result means the output is reachable.
    return player_.outputReachable(kServerAnswerWait, problem) ? std::string() : problem;
}

void SoundServerPlayer::play(const std::string& path, Ended ended) {
    const std::uint64_t sample = ++started_;
    player_.play(path, [this, sample, ended = std::move(ended)](const std::string& problem) {
        // The end may be reported on the player's thread; a queued call moves it to this object's
        // thread.
        QMetaObject::invokeMethod(
            this,
            [this, sample, ended, problem] {
                // Play gets 1, stop makes it 2, and the late end of sample 1 is dropped here.
                if (sample == started_) ended(problem);
            },
            Qt::QueuedConnection);
    });
}

void SoundServerPlayer::stop() {
    ++started_;
    player_.stop();
}

void SoundServerPlayer::setBusyCursor(bool busy) {
    // Only a real change pushes or pops, so a repeated false cannot pop another part's cursor.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ostil::gui
