#include "gui/qt_sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace ostil::gui {
namespace {
// No sample is this long; a sound system that never reports the end cannot hang the program.
constexpr int kLongestSampleMs = 30000;
}  // namespace

int QtSoundPlayer::outputCount() { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

void QtSoundPlayer::playToEnd(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return;  // a missing sample plays nothing

    QSoundEffect effect;
    QEventLoop loop;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Ready) effect.play();
        else if (effect.status() == QSoundEffect::Error) loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying()) loop.quit();
    });
    QTimer::singleShot(kLongestSampleMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(file));
    if (effect.status() == QSoundEffect::Ready) effect.play();
    // Synchronous as far as the user can tell: no press reaches a button until the
    // sample has ended, but the windows still repaint.
    if (effect.status() != QSoundEffect::Error) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtSoundPlayer::setBusyCursor(bool busy) {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace ostil::gui
