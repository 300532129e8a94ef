#include "cli/cli_progress.h"

#include <algorithm>
#include <ostream>

namespace ostil::cli {
namespace {

constexpr int kBarWidth = 30;

using doorphone::PendingCommand;

std::string activity(PendingCommand pending) {
    switch (pending) {
        case PendingCommand::ParamRead: return "Reading parameters";
        case PendingCommand::NumberRead: return "Reading phone numbers";
        case PendingCommand::ParamWrite: return "Writing parameters";
        case PendingCommand::NumberWrite: return "Writing phone numbers";
        default: return {};  // a status poll, or a command not yet under way
    }
}

}  // namespace

std::string progressLine(doorphone::PendingCommand pendingCommand, int position, int maximum) {
    std::string what = activity(pendingCommand);
    // Number transfers run a little past the bar's end (index x 4 / 3).
    const int percent = maximum > 0 ? std::clamp(position * 100 / maximum, 0, 100) : 0;
    const int filled = percent * kBarWidth / 100;
    std::string line = (what.empty() ? std::string("Working") : what) + " [" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(kBarWidth - filled), '.') + "] ";
    const std::string digits = std::to_string(percent);
    return line + std::string(3 - digits.size(), ' ') + digits + "%";
}

TransferProgress::TransferProgress(Session& session, Streams& io) : session_(session), io_(io) {
    if (!io_.errIsTerminal) return;
    subscription_ = session_.document().form().subscribe([this](form::Control& c, form::Change change) {
        if (change == form::Change::Position && c.name() == "pbPB") update();
    });
    session_.ui().beforeOutput = [this] { endLine(); };
}

TransferProgress::~TransferProgress() {
    if (subscription_ < 0) return;
    session_.document().form().unsubscribe(subscription_);
    session_.ui().beforeOutput = nullptr;
    endLine();
}

void TransferProgress::update() {
    document::DoorPhoneDocument& w = session_.document();
    const form::ProgressBar& bar = w.form().progressBar("pbPB");
    // The bar is reset when a transfer ends, and set before the command it belongs
    // to is pending: the line follows only a transfer under way.
    const PendingCommand command = w.doorPhone().pendingCommand();
    if (!bar.visible() || !w.doorPhone().inTransferMode() || activity(command).empty()) return;
    std::string line = progressLine(command, bar.position(), bar.maximum());
    if (line == shown_) return;
    // A new activity starts a new line; the same one is redrawn in place.
    const bool sameActivity = !shown_.empty() && shown_.substr(0, shown_.find('[')) == line.substr(0, line.find('['));
    if (!shown_.empty() && !sameActivity) io_.err << "\n";
    io_.err << "\r" << line;
    io_.err.flush();
    shown_ = line;
}

void TransferProgress::endLine() {
    if (shown_.empty()) return;
    io_.err << "\n";
    io_.err.flush();
    shown_.clear();
}

}  // namespace ostil::cli
