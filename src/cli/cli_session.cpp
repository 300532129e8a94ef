/*
 * Builds what the commands run on: one process-wide clock, a bus chosen from the options (a tty
 * cable or the simulated door phone), and a Session that owns a door-phone document wired to a
 * terminal user interface. The interface makes each message one line, can keep messages instead of
 * printing them, and answers questions from the terminal or from --yes, declining when standard
 * input is no terminal. A Session is constructed, then start() runs the document's start-up and
 * opens the log, and its destructor closes the log with its tail. checkLanguageAndModel checks
 * --model through a silent, read-only probe session on an empty bus.
 */
#include "cli/cli_session.h"

#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_json.h"
#include "document/comm_log.h"
#include "document/simulator_power_up.h"
#include "lang/file_notices.h"
#include "params/door_phone_controls.h"
#include "platform/host.h"
#include "platform/program_file.h"
#include "platform/program_folders.h"
#include "platform/tty_bus.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone_bus.h"

#include <filesystem>
#include <istream>
#include <sstream>
#include <utility>
#include <ostream>

namespace ostil::cli {

// The clock is built on the first call, and every caller gets the same pointer for the life of the
// process.
Clock* defaultClock() {
    static SystemClock clock;
    return &clock;
}

// An empty --simulate gives a real tty bus, and a --device name is picked on it only when one is
// given. Any other --simulate value gives the simulated door phone, on the Zemi cable only when
// the value is "zemi".
std::unique_ptr<DeviceBus> makeBus(const GlobalOptions& options, Clock& clock) {
    if (options.simulate.empty()) {
        auto bus = std::make_unique<TtyBus>();
        if (!options.device.empty()) bus->pick(options.device);
        return bus;
    }
    return sim::makeSimulatedDoorPhoneBus(clock, options.simulate == "zemi");
}

const Environment& systemEnvironment() {
    // The bus factory uses the same static clock, so every bus built through the environment
    // shares one clock with it.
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
    // Each run of CR or LF is dropped and the blanks after it are skipped; one space then joins
    // the next text unless the output is empty or already ends in a space. Example: "Cannot
    // open\r\n    file.BVS" becomes "Cannot open file.BVS".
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

// Every message is counted and kept as last_, held or not, so a command can judge failure from the
// count either way.
void TerminalUserInterface::showMessage(const std::string& text, const std::string&, form::MessageIcon) {
    ++messages_;
    last_ = oneLine(text);
    // While holding, messages are joined with "; " and nothing reaches standard error, so
    // beforeOutput is not called.
    if (holding_) {
        held_ += (held_.empty() ? "" : "; ") + last_;
        return;
    }
    if (beforeOutput) beforeOutput();
    tell(io_, last_);
}

std::string TerminalUserInterface::releaseMessages() {
    holding_ = false;
    // std::exchange returns the kept text and leaves held_ empty, so a second release returns "".
    return std::exchange(held_, {});
}

form::Answer TerminalUserInterface::ask(const form::Question& question) {
    return yesOrNo(question.text) ? form::Answer::Yes : form::Answer::No;
}

bool TerminalUserInterface::yesOrNo(const std::string& text) {
    // --yes answers before anything is printed: there is no prompt, and declined_ stays unchanged.
    if (assumeYes_) return true;
    if (beforeOutput) beforeOutput();
    // Nobody can answer without a terminal on standard input, so the question is told as a message
    // and counted as declined.
    if (!io_.inIsTerminal) {
        tell(io_, oneLine(text), " -- no answer possible without a terminal; use --yes");
        ++declined_;
        return false;
    }
    printTerminalText(io_.err, oneLine(text) + " [y/N] ");
    std::string answer;
    std::getline(io_.in, answer);
    // Only an answer starting with y or Y counts as yes; an empty line or end of input leaves
    // answer empty, which is no.
    const bool yes = !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
    if (!yes) ++declined_;
    return yes;
}

namespace {

std::string programFolderOf(const GlobalOptions& options) {
    // --folder wins over the program folders' folder; a missing trailing slash is added so that
    // file names can be appended directly.
    std::string folder = options.folder.empty() ? useProgramFolders().folder : options.folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A bare name is a file of the program folder; a name with a folder part is taken as it stands.
std::string languagePathOf(const GlobalOptions& options, const std::string& folder) {
    const std::string& l = options.lang;
    if (l.find('/') != std::string::npos) return l;
    const std::string found = programFilePath(folder, l);
    // When programFilePath finds nothing, folder plus name is returned, so the caller can report
    // that path as missing.
    return found.empty() ? folder + l : found;
}

}  // namespace

Session::Session(const Invocation& inv, Streams& io, DeviceBus& bus, Clock& clock, FolderUse use)
    : inv_(inv), io_(io), use_(use), ui_(io, inv.hasFlag("--yes")) {
    const std::string folder = programFolderOf(inv.global);
    // The document's services hold this interface and the bus; ReadOnly use makes the document
    // leave the program folder unchanged.
    document_ = std::make_unique<document::DoorPhoneDocument>(document::DocumentServices{clock, bus, ui_, folder, {}, use == FolderUse::ReadOnly});
    simulatorPowerUp_ = document::installSimulatorPowerUp(*document_, bus);
    // The overrides apply only when given (model 0 or more, lang non-empty), and before start()
    // runs the start-up.
    if (inv.global.model >= 0) document_->overrideModel(inv.global.model);
    if (!inv.global.lang.empty()) document_->overrideLanguage(languagePathOf(inv.global, folder));
}

std::string checkLanguageAndModel(const GlobalOptions& options, Clock& clock) {
    const std::string folder = programFolderOf(options);
    // A missing language file is refused first; the folder is named only for a bare name, because
    // a path is taken as it stands.
    if (!options.lang.empty() && !isRegularFile(languagePathOf(options, folder)))
        return "--lang: no language file \"" + terminalText(options.lang) + "\"" +
               (options.lang.find('/') == std::string::npos ? " in " + terminalText(folder) : std::string());
    if (options.model < 0) return {};
    // The model list is the language file's: the window's own start-up, reading only, tells its length.
    std::ostringstream quiet;
    std::istringstream none;
    // Output goes into a string stream and input is empty, so the probe prints nothing and cannot
    // be answered; an empty bus and ReadOnly use keep devices and folder untouched.
    Streams silent{quiet, quiet, none};
    Invocation probe;
    probe.global = options;
    auto bus = makeEmptyBus(clock);
    Session session(probe, silent, *bus, clock, FolderUse::ReadOnly);
    session.start();
    const size_t models = session.document().form().combo(params::controls::kModelList).items().size();
    // Example: with 5 models, --model 4 passes and --model 5 is refused with "0 to 4".
    if (static_cast<size_t>(options.model) < models) return {};
    return "--model " + std::to_string(options.model) + " is out of range: the model list has " + std::to_string(models) +
           " models (0 to " + std::to_string(static_cast<int>(models) - 1) + ")";
}

std::string cableLogPath(const GlobalOptions& options, const std::string& cableName) {
    const std::string base =
        options.logFile.empty() ? stateFilePath(programFolderOf(options), document::TCommLog::kFileName) : options.logFile;
    const std::filesystem::path path(base);
    // Example: base "/x/comm.log" and cable "ttyUSB0" give "/x/comm-ttyUSB0.log", so each cable
    // gets its own log next to the base.
    const std::string named = path.stem().string() + "-" + cableName + path.extension().string();
    return (path.parent_path() / named).string();
}

void Session::start() {
    document::DoorPhoneDocument& w = *document_;
    w.Forw({});
    // The start-up runs first in every case; without --log, or in a read-only session, the log is
    // left as it is.
    if (!inv_.global.log || use_ != FolderUse::ReadWrite) return;
    const std::string& file = inv_.global.logFile;
    if (file.empty()) {
        // With no file named, the log that Config.ini names is switched on through the window's
        // own menu handler, and only when it is off.
        if (!w.log().LogEnabled()) w.LogFile1Click();
        return;
    }
    // A log of its own: the one Config.ini switched on is not this command's.
    if (w.log().LogEnabled()) w.log().close();
    // A log that cannot be opened is reported, but the session goes on.
    if (!w.log().open(file)) tell(io_, lang::logNotWrittenText(file, w.log().error()));
}

Session::~Session() {
    if (document_) document_->log().closeWithTail();
}

}  // namespace ostil::cli
