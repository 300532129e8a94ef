#pragma once
// The progress of a long transfer on standard error: one line that a terminal
// redraws in place, fed by the window's progress bar (pbPB). Nothing is written
// when standard error is not a terminal, so logs and pipes stay clean.
#include "cli/cli_environment.h"
#include "cli/cli_session.h"

#include <string>

namespace ostil::cli {

class TransferProgress {
public:
    TransferProgress(Session& session, Streams& io);
    ~TransferProgress();
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    // Ends the line being drawn, so that the next output starts on a line of its own.
    void endLine();

private:
    void update();

    Session& session_;
    Streams& io_;
    int subscription_ = -1;
    std::string shown_;  // the line on the terminal now; empty when none
};

// "Reading parameters [#######.............]  35%": what a transfer does, by the
// sequencer's pending command, and how far it has come.
std::string progressLine(doorphone::PendingCommand pendingCommand, int position, int maximum);

}  // namespace ostil::cli
