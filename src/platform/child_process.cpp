/*
 * Runs a program with posix_spawn and collects its combined output as lines through a pipe that
 * the caller polls. start creates the pipe, spawns the child and keeps only the read end.
 * readOutput is called whenever that end is readable and splits the output at line breaks,
 * takeLines hands the lines over, and wait reaps the child. The destructor terminates and reaps a
 * child it still holds.
 */
#include "platform/child_process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ostil {

std::string ownExecutable() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the length it returns is used to build the string.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

ChildProcess::~ChildProcess() {
    if (output_ >= 0) ::close(output_);
    // SIGTERM followed by a blocking wait leaves no zombie when the object goes away while the
    // child is still running.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), output_(other.output_), pending_(std::move(other.pending_)), lines_(std::move(other.lines_)),
      error_(std::move(other.error_)) {
    // The moved-from object gives up its pid and pipe, so its destructor neither kills the child
    // nor closes the descriptor.
    other.pid_ = -1;
    other.output_ = -1;
}

bool ChildProcess::start(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        error_ = "no program to start";
        return false;
    }
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of the child, except where dup2 places the write end on
    // descriptors 1 and 2.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error_ = std::string("no pipe for the child: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // args[0] is taken as a path; posix_spawn does not search PATH.
    const int failed = ::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    // The parent then closes its write end, so the read end reaches end of file once the child's
    // copies close.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        pid_ = -1;
        ::close(pipeEnds[0]);
        error_ = "cannot start " + argv[0] + ": " + std::strerror(failed);
        return false;
    }
    output_ = pipeEnds[0];
    return true;
}

void ChildProcess::readOutput() {
    if (output_ < 0) return;
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    // EAGAIN is treated as nothing to read yet, not as the end.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        ::close(output_);
        output_ = -1;
        if (!pending_.empty()) lines_.push_back(std::move(pending_));
        pending_.clear();
        return;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    // Example: pending "ab\ncd" yields the line "ab" and keeps "cd" until its break arrives or the
    // output ends.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

std::vector<std::string> ChildProcess::takeLines() { return std::exchange(lines_, {}); }

int ChildProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t got;
    while ((got = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {}
    pid_ = -1;
    if (got < 0) return -1;
    // Example: a child ended by SIGTERM (15) gives 143.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

void ChildProcess::signal(int sig) const {
    if (pid_ > 0) ::kill(pid_, sig);
}

}  // namespace ostil
