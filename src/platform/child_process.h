#pragma once
// Our own program started again as a child, with an argument vector handed to the
// kernel as it is (posix_spawn; never through a shell, so no argument can become a
// command), its standard input /dev/null and its standard output and error in one
// pipe that the parent reads.
#include <string>
#include <sys/types.h>
#include <vector>

namespace ostil {

// The path of the running executable (/proc/self/exe resolved); empty when unknown.
std::string ownExecutable();

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with argv; false with a message in error() when it cannot.
    bool start(const std::vector<std::string>& argv);
    const std::string& error() const { return error_; }
    // The read end of the child's output; -1 once it has reached its end.
    int output() const { return output_; }
    // Reads what is there (call when output() is readable); the complete lines are
    // handed out by takeLines(), a last line without its break once the output ends.
    void readOutput();
    std::vector<std::string> takeLines();
    // Waits for the child once its output has ended; its exit status, or 128 +
    // the signal that ended it.
    int wait();
    void signal(int sig) const;
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::string error_;
};

}  // namespace ostil
