/*
 * Runs a built program as a child process: its output and error streams are captured through two
 * pipes and its input comes from /dev/null. The parent reads both pipes until each closes, kills
 * the child with SIGKILL once the time limit passes, and sends the chosen signal once signalWhen
 * says so or, without it, once the error text holds signalAfterOutput. The status is the exit
 * code, 128 plus the signal number, or -1 for a hung child.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace ostil {

std::string builtProgram(const std::string& name) { return std::string(OSTIL_PROGRAM_DIR) + "/" + name; }

ProgramRun runProgram(const ProgramStart& start) {
    ProgramRun run;
    int outPipe[2], errPipe[2];
    // If a pipe cannot be made, the run comes back as it was built, and no child is started.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        // Exit status 126 marks a folder that could not be entered, and 127 below marks a program
        // that could not be started.
        if (!start.folder.empty() && ::chdir(start.folder.c_str()) != 0) ::_exit(126);
        if (start.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(start.fileSizeLimit), static_cast<rlim_t>(start.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails as on a full disk
        }
        for (const std::string& e : start.env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv{const_cast<char*>(start.program.c_str())};
        for (const std::string& a : start.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execve(start.program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(start.limitSeconds);
    bool signalled = false, hung = false;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            hung = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // A signalWhen callback is polled every 5 ms, otherwise every 100 ms. A failed poll just
        // starts the next round, which checks the deadline first.
        if (::poll(fds, 2, start.signalWhen ? 5 : 100) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            // End of file or a read error closes that pipe, and the loop ends when both are
            // closed.
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? run.out : run.err).append(buf, static_cast<size_t>(n));
        }
        const bool due = start.signalWhen ? start.signalWhen() : run.err.find(start.signalAfterOutput) != std::string::npos;
        // A signal of 0 sends nothing, and a signal is sent at most once.
        if (start.signal && !signalled && due) {
            ::kill(pid, start.signal);
            signalled = true;
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed for hanging reports -1 rather than 128 + SIGKILL.
    if (hung) run.status = -1;
    else if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
    return run;
}

// The time limit, signal and file size limit keep ProgramStart's defaults.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& folder) {
    ProgramStart start;
    start.program = program;
    start.args = args;
    start.env = env;
    start.folder = folder;
    return runProgram(start);
}

}  // namespace ostil
