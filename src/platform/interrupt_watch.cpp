/*
 * Installs one handler for SIGINT and SIGTERM for the lifetime of an InterruptWatch and restores
 * the previous handlers when the watch ends. The handler only stores the signal number in a shared
 * sig_atomic_t. signal() reads that number, and each new watch resets it to 0.
 */
#include "platform/interrupt_watch.h"

#include <csignal>

namespace ostil {
namespace {

volatile std::sig_atomic_t noted = 0;
struct sigaction previousInt {}, previousTerm {};

void onSignal(int signal) { noted = signal; }

}  // namespace

InterruptWatch::InterruptWatch() {
    noted = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
}

InterruptWatch::~InterruptWatch() {
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
}

int InterruptWatch::signal() { return noted; }
void InterruptWatch::note(int signal) { noted = signal; }
const char* InterruptWatch::name(int signal) { return signal == SIGTERM ? "SIGTERM" : "SIGINT"; }

}  // namespace ostil
