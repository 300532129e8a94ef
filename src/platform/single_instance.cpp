/*
 * Lets one copy of a program run per display and hands a file named on a later copy's command line
 * to the running copy over a Unix-domain socket. SingleInstance builds its lock member from the
 * instance name; the first holder opens a HandOverListener in the private lock folder. A later
 * copy connects, sends one absolute path ending in a newline and waits for "OK\n". takeFile
 * accepts one connection per call, serves only peers of the same user id and checks the path
 * before answering.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ostil {
namespace {

// A path longer than any real one is refused; so is a peer slower than this.
constexpr size_t kLongestPath = 4096;
constexpr int kPeerWaitMs = 1000;
// The running copy may be inside a pause of a transfer: it answers when that ends.
constexpr int kRunningCopyWaitMs = 5000;
constexpr char kTaken[] = "OK\n";

// sun_path must keep room for the terminating zero left by memset, so a path that would not fit is
// refused instead of truncated.
bool socketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Reads until a line ends, the limit passes, the peer closes or the wait runs out.
std::string readLine(int fd, size_t limit, int waitMs) {
    std::string text;
    char buf[512];
    // The limit is checked before each read, so text may exceed it by up to one 512-byte buffer;
    // bytes after the first newline stay in text.
    while (text.size() <= limit && text.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        // A timeout or poll error ends the loop with whatever was read so far.
        if (::poll(&p, 1, waitMs) <= 0) break;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE; the send fails instead.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string socketPathFor(const std::string& name) {
    const std::string folder = privateLockFolder();
    // Without a private lock folder the path is empty, which socketAddress refuses, so both
    // listening and handing over fail.
    return folder.empty() ? std::string() : folder + name + ".socket";
}

}  // namespace

std::string instanceName(const std::string& program, const std::string& display) {
    std::string name = program + "-";
    for (char c : display) {
        // Other characters become '_': display ":0" gives "prog-_0", while "wayland-0" stays as it
        // is.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        name += plain ? c : '_';
    }
    return name;
}

std::string instanceName(const std::string& program) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // A non-empty Wayland display wins over DISPLAY; with neither, the name is just "prog-".
    return instanceName(program, wayland && *wayland ? wayland : (x11 ? x11 : ""));
}

std::optional<std::string> acceptableHandedPath(const std::string& text) {
    // Only absolute paths of at most kLongestPath bytes pass; control bytes are refused, bytes
    // above 0x7F are allowed.
    if (text.empty() || text.front() != '/' || text.size() > kLongestPath) return std::nullopt;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    return text;
}

HandOverListener::HandOverListener(const std::string& socketPath) {
    sockaddr_un address{};
    if (!socketAddress(socketPath, address)) return;
    // Non-blocking, so takeFile's accept4 returns at once when no copy is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // Whatever is at the path was left by a copy that has died: we hold the lock.
    ::unlink(socketPath.c_str());
    // Umask 0177 leaves the socket readable and writable by its owner only; the old mask is
    // restored right after bind.
    const mode_t mask = ::umask(0177);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    path_ = socketPath;
}

HandOverListener::~HandOverListener() {
    // A listener that never bound unlinks nothing, so a second copy cannot remove the running
    // copy's socket.
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.c_str());
}

std::optional<std::string> HandOverListener::takeFile() {
    if (fd_ < 0) return std::nullopt;
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return std::nullopt;
    std::optional<std::string> file;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A peer of another user has its connection closed without any answer.
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::getuid()) {
        // The limit of kLongestPath + 1 leaves room for the newline after a path of the longest
        // accepted length.
        std::string line = readLine(peer, kLongestPath + 1, kPeerWaitMs);
        const size_t end = line.find('\n');
        if (end != std::string::npos) {
            file = acceptableHandedPath(line.substr(0, end));
            // "OK\n" is sent only for an accepted path; the sender counts anything else as
            // refusal.
            if (file) writeAll(peer, kTaken);
        }
    }
    ::close(peer);
    return file;
}

bool handFileOver(const std::string& socketPath, const std::string& file) {
    if (!acceptableHandedPath(file)) return false;
    sockaddr_un address{};
    if (!socketAddress(socketPath, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The answer must equal "OK\n" exactly; sizeof kTaken includes the terminator, which gives
    // readLine one spare byte.
    bool taken = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 writeAll(fd, file + "\n") && readLine(fd, sizeof kTaken, kRunningCopyWaitMs) == kTaken;
    ::close(fd);
    return taken;
}

SingleInstance::SingleInstance(const std::string& program, const std::string& fileArgument)
    : lock_(instanceName(program)) {
    const std::string socketPath = socketPathFor(instanceName(program));
    // Only the first copy listens on the real socket path.
    if (first()) {
        listener_.emplace(socketPath);
        return;
    }
    // A later copy gets a listener on an empty path, which stays unbound, so listener_ is set on
    // every path through the constructor.
    listener_.emplace(std::string());
    // Without a file a second start ends silently, as it always has.
    if (fileArgument.empty() || handFileOver(socketPath, fileArgument)) return;
    std::fprintf(stderr, "%s: another %s runs on this display and did not take the file\n", program.c_str(),
                 program.c_str());
    // Exit code 1 only when a file was given and the running copy did not take it.
    exitCode_ = 1;
}

}  // namespace ostil
