#pragma once
// One running copy of a program per user and display, and the hand-over of a file
// from a second start to it (a double-click on a settings file while the program
// runs opens the file in the running window).
//
// The first start holds the lock (SingleInstanceLock) and listens on a socket beside
// it, in the user's private lock folder (mode 0700; the socket 0600, and only the
// same user's processes are answered). A second start sends the file's path there
// and ends. What arrives is an untrusted name: it is taken only when it is one whole
// absolute path of reasonable length without control characters; the window then
// judges and opens it as its Open command does.
#include "platform/host.h"

#include <optional>
#include <string>

namespace ostil {

// The lock's and socket's name for a program on this display: "OstilSet" plus the
// display ($WAYLAND_DISPLAY, else $DISPLAY) in plain characters ("OstilSet-_0").
std::string instanceName(const std::string& program, const std::string& display);
// The same for this process's display.
std::string instanceName(const std::string& program);

// A handed-over file name as the listener takes it; nullopt when refused.
std::optional<std::string> acceptableHandedPath(const std::string& text);

// The running copy's end: a listening socket in the lock folder.
class HandOverListener {
public:
    // Listens at `socketPath` (a stale socket left by a dead copy is replaced: the
    // caller holds the lock). Without a socket (no trusted folder) it listens nowhere.
    explicit HandOverListener(const std::string& socketPath);
    ~HandOverListener();
    HandOverListener(const HandOverListener&) = delete;
    HandOverListener& operator=(const HandOverListener&) = delete;
    // The descriptor to watch for a connecting second start; -1 when not listening.
    int descriptor() const { return fd_; }
    // Takes one connection waiting on the descriptor: the file it hands over, after
    // answering it; nullopt for a refused name, another user, or a peer that sends
    // nothing usable within a short time. Never blocks for long.
    std::optional<std::string> takeFile();

private:
    int fd_ = -1;
    std::string path_;
};

// The second start's end: hands `file` to the copy listening at `socketPath`; true
// when it took it.
bool handFileOver(const std::string& socketPath, const std::string& file);

// What a program does first: holds the lock and listens when it is the only copy of
// its user and display; otherwise hands the file over (when one was named) and says
// how the process should end.
class SingleInstance {
public:
    SingleInstance(const std::string& program, const std::string& fileArgument);
    // False: another copy runs; end with exitCode().
    bool first() const { return lock_.acquired(); }
    // 0 when nothing was to be handed over or the running copy took the file, 1 when
    // it did not answer (said on stderr).
    int exitCode() const { return exitCode_; }
    // The running copy's listener (listening only when first()).
    HandOverListener& listener() { return *listener_; }

private:
    SingleInstanceLock lock_;
    std::optional<HandOverListener> listener_;
    int exitCode_ = 0;
};

}  // namespace ostil
