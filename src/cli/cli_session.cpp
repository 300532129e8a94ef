#include "cli/cli_session.h"

#include "cli/cli_commands.h"
#include "cli/cli_json.h"
#include "mainwindow/simulator_power_up.h"
#include "platform/host.h"
#include "platform/program_folders.h"
#include "platform/tty_bus.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone_bus.h"

#include <istream>
#include <utility>
#include <ostream>

namespace ostil::cli {

Clock* defaultClock() {
    static SystemClock clock;
    return &clock;
}

std::unique_ptr<DeviceBus> makeBus(const GlobalOptions& options, Clock& clock) {
    if (options.simulate.empty()) return std::make_unique<TtyBus>();
    return sim::makeSimulatedDoorPhoneBus(clock, options.simulate == "zemi");
}

const Environment& systemEnvironment() {
    static const Environment env{*defaultClock(), [](const GlobalOptions& o) { return makeBus(o, *defaultClock()); }};
    return env;
}

std::unique_ptr<DeviceBus> makeEmptyBus(Clock& clock) { return std::make_unique<sim::SimulatedBus>(clock); }

namespace {
// Message texts may hold line breaks, and blanks after them that lay out a
// message box; on the terminal each message is one line.
std::string oneLine(const std::string& text) {
    std::string out;
    bool afterBreak = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            afterBreak = true;
            continue;
        }
        if (afterBreak) {
            if (c == ' ') continue;
            if (!out.empty() && out.back() != ' ') out += ' ';
            afterBreak = false;
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // Messages quote file contents: nothing in them may steer the terminal.
    return terminalText(out);
}
}  // namespace

void TerminalUserInterface::showMessage(const std::string& text, const std::string&, form::MessageIcon) {
    ++messages_;
    last_ = oneLine(text);
    if (holding_) {
        held_ += (held_.empty() ? "" : "; ") + last_;
        return;
    }
    if (beforeOutput) beforeOutput();
    io_.err << "ostilctl: " << last_ << "\n";
}

std::string TerminalUserInterface::releaseMessages() {
    holding_ = false;
    return std::exchange(held_, {});
}

form::Answer TerminalUserInterface::ask(const form::Question& question) {
    return yesOrNo(question.text) ? form::Answer::Yes : form::Answer::No;
}

bool TerminalUserInterface::yesOrNo(const std::string& text) {
    if (assumeYes_) return true;
    if (beforeOutput) beforeOutput();
    if (!io_.inIsTerminal) {
        io_.err << "ostilctl: " << oneLine(text) << " -- no answer possible without a terminal; use --yes\n";
        ++declined_;
        return false;
    }
    io_.err << oneLine(text) << " [y/N] ";
    io_.err.flush();
    std::string answer;
    std::getline(io_.in, answer);
    const bool yes = !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
    if (!yes) ++declined_;
    return yes;
}

Session::Session(const Invocation& inv, Streams& io, DeviceBus& bus, Clock& clock, FolderUse use)
    : inv_(inv), io_(io), use_(use), ui_(io, inv.hasFlag("--yes")) {
    std::string folder = inv.global.folder.empty() ? useProgramFolders().folder : inv.global.folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    window_ = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{clock, bus, ui_, folder, {}, use == FolderUse::ReadOnly});
    simulatorPowerUp_ = mainwindow::installSimulatorPowerUp(*window_, bus);
    if (inv.global.model >= 0) window_->overrideModel(inv.global.model);
    if (!inv.global.lang.empty()) {
        const std::string& l = inv.global.lang;
        window_->overrideLanguage(l.find('/') == std::string::npos ? folder + l : l);
    }
}

void Session::start() {
    mainwindow::MainWindow& w = *window_;
    w.Forw({});
    if (inv_.global.log && use_ == FolderUse::ReadWrite && !w.log().LogEnabled()) w.LogFile1Click();
}

Session::~Session() {
    if (window_) window_->log().closeWithTail();
}

}  // namespace ostil::cli
