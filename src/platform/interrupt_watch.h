#pragma once
// SIGINT and SIGTERM while a long command runs: noted instead of ending the process
// at once, so that the command stops at its next safe point, leaves its files whole
// and ends with 128 + the signal (130, 143). Outside a watch the signals do what
// they always do.
namespace ostil {

class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The signal noted since the watch began; 0 for none.
    static int signal();
    // What the handler does; a test stands in for the signal with it.
    static void note(int signal);
    // "SIGINT", "SIGTERM".
    static const char* name(int signal);
};

}  // namespace ostil
