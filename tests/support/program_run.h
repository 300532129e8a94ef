#pragma once
// Runs a built program as a shell would: arguments, extra environment, a working
// folder; collects its exit status and both outputs. A program still running after
// `limitSeconds` is killed and reported as hung (status -1): a guard against a test
// that would wait for ever, not a measure of speed.
#include <functional>
#include <string>
#include <vector>

namespace ostil {

struct ProgramRun {
    int status = -1;  // exit status; 128 + N for a program ended by signal N; -1 hung
    std::string out, err;
};

struct ProgramStart {
    std::string program;  // path of the executable
    std::vector<std::string> args;
    std::vector<std::string> env;  // "NAME=value" added to this process's environment
    std::string folder;            // working folder; empty: this one
    long fileSizeLimit = -1;       // bytes a file may grow to (RLIMIT_FSIZE); -1 no limit
    int limitSeconds = 60;
    // Sent to the program once `signalAfterOutput` appears on its standard error.
    int signal = 0;
    std::string signalAfterOutput;
    // ... or once this returns true (asked every few milliseconds while the program runs).
    std::function<bool()> signalWhen;
};

ProgramRun runProgram(const ProgramStart& start);
// The common case: a program, its arguments, extra environment and working folder.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}, const std::string& folder = {});

// A built program of this tree (OstilSet, Klavin, ostilctl, print_pdf).
std::string builtProgram(const std::string& name);

}  // namespace ostil
