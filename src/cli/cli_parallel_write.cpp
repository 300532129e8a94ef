/*
 * Writes one settings file to several door phones at once by starting, for each cable, a child run
 * of this program with the single-cable write arguments. The children's output pipes are polled
 * together: their lines are gathered, a progress line per cable is redrawn on a terminal at most
 * every 200 ms, and a signal received is passed on to every child once. When every pipe has
 * closed, each child's lines are printed under its cable's name, then a table of result and time
 * per cable and the log paths. The exit status is 128 plus any signal seen, else OK only when
 * every child returned OK.
 */
#include "cli/cli_parallel_write.h"

#include "cli/cli_cable_choice.h"
#include "cli/cli_output.h"
#include "link/backup_path.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "platform/interrupt_watch.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <set>

namespace ostil::cli {
namespace {

// Poll timeout and redraw interval in milliseconds; the redraw check multiplies it by 1000 to
// compare microseconds.
constexpr int kRedrawMs = 200;
// The terminal controls of the progress lines, which are ours alone: up a line, and
// back to the start of the line and clear it.
constexpr const char* kLineUp = "\x1b[A";
constexpr const char* kClearLine = "\r\x1b[K";

// One child write: endMicros stays -1 until its pipe closes or it fails to start, which is what
// done() tests, and status stays -1 until then.
struct Child {
    std::string device;
    std::string log;  // its communication log, with --log
    ChildProcess process;
    std::vector<std::string> lines;  // what it printed
    std::int64_t startMicros = 0;
    std::int64_t endMicros = -1;
    int status = -1;
    bool done() const { return endMicros >= 0; }
};

// For example 1234567 microseconds gives "1.2 s".
std::string seconds(std::int64_t micros) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(micros) / 1e6);
    return text;
}

// A status above 128 is read as 128 plus a signal number, e.g. 130 becomes "stopped by" the name
// InterruptWatch gives signal 2.
std::string resultText(int status, bool verify) {
    if (status == kExitOk) return verify ? "written, verified" : "written";
    if (status == kExitDiffers) return "refused (exit 1)";
    if (status == kExitUsage) return "not started (exit 2)";
    if (status > 128) return std::string("stopped by ") + InterruptWatch::name(status - 128);
    return "failed (exit " + std::to_string(status) + ")";
}

// Text already at least width long comes back unchanged.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The cables to write, in the order named; empty with a message told when none.
std::optional<std::vector<std::string>> cablesToWrite(const Invocation& inv, Streams& io) {
    std::vector<std::string> devices;
    // An empty cable list under --all-devices comes back as an empty list, not nullopt, so the
    // caller exits with kExitDevice rather than kExitUsage.
    if (inv.hasFlag("--all-devices")) {
        if (!inv.devices.empty()) {
            tell(io, "give either --all-devices or --device, not both");
            return std::nullopt;
        }
        for (const SerialDeviceInfo& d : cablesOfModel(inv)) devices.push_back(d.path);
        if (devices.empty()) tell(io, "--all-devices: no cable of the model's kind is plugged in; run devices to see what is");
        return devices;
    }
    // A cable named twice would get two children on one port, so a repeated name is refused with
    // nullopt.
    std::set<std::string> seen;
    for (const std::string& d : inv.devices)
        if (!seen.insert(d).second) {
            tell(io, "--device ", d, " is given twice; name each cable once");
            return std::nullopt;
        }
    return inv.devices;
}

// How the cable is named in its log's name: its port location or its path's file name
// (as the copies before a write name it), else its place in the command line.
std::string cableName(const std::string& device, const std::vector<SerialDeviceInfo>& cables, std::size_t place) {
    // A plugged-in cable matched by path or port location gives its deviceFileName; otherwise the
    // given text is treated as a path, and a name that is empty, "." or ".." falls back to its
    // one-based place, e.g. place 2 gives "cable3".
    for (const SerialDeviceInfo& d : cables)
        if (d.path == device || d.portLocation == device)
            if (std::string name = link::deviceFileName(d); !name.empty()) return name;
    SerialDeviceInfo given;
    given.path = device;
    const std::string name = link::deviceFileName(given);
    return name.empty() || name == "." || name == ".." ? "cable" + std::to_string(place + 1) : name;
}

// One line per cable, redrawn in place: what it does now and for how long.
class ProgressLines {
public:
    explicit ProgressLines(Streams& io) : io_(io) {}
    void draw(const std::vector<Child>& children, std::int64_t nowMicros, bool verify) {
        // Drawn only on a terminal: the cursor moves up over the drawn_ lines of the last draw and
        // each line is cleared before it is rewritten, so the block stays in place.
        if (!io_.errIsTerminal) return;
        for (int i = 0; i < drawn_; ++i) io_.err << kLineUp;
        for (const Child& c : children) {
            // A running child's time counts up to now, a finished one's up to its end.
            const std::int64_t took = (c.done() ? c.endMicros : nowMicros) - c.startMicros;
            const std::string state = c.done() ? resultText(c.status, verify) : "writing";
            io_.err << kClearLine;
            say(io_.err, c.device, "  ", state, "  ", seconds(took));
        }
        drawn_ = static_cast<int>(children.size());
    }

private:
    Streams& io_;
    int drawn_ = 0;
};

// Loops until no child has an open output pipe, then draws once more.
void collect(std::vector<Child>& children, Clock& clock, ProgressLines& progress, bool verify) {
    bool forwarded = false;
    std::int64_t lastDraw = -1;
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Child*> polled;
        for (Child& c : children)
            if (c.process.output() >= 0) {
                fds.push_back({c.process.output(), POLLIN, 0});
                polled.push_back(&c);
            }
        if (fds.empty()) break;
        // forwarded passes the signal on once only, however many rounds follow.
        if (const int sig = InterruptWatch::signal(); sig != 0 && !forwarded) {
            // A signal from the terminal reaches the children too; one sent to us alone is passed on.
            for (Child& c : children) c.process.signal(sig);
            forwarded = true;
        }
        ::poll(fds.data(), fds.size(), kRedrawMs);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            Child& c = *polled[i];
            c.process.readOutput();
            for (std::string& line : c.process.takeLines()) c.lines.push_back(std::move(line));
            // A closed pipe marks the child's end: it is reaped with wait() and its end time
            // taken, which makes done() true.
            if (c.process.output() < 0) {
                c.status = c.process.wait();
                c.endMicros = clock.nowMicros();
            }
        }
        const std::int64_t now = clock.nowMicros();
        // Drawn in the first round and then at most every 200000 microseconds.
        if (lastDraw < 0 || now - lastDraw >= kRedrawMs * 1000) {
            progress.draw(children, now, verify);
            lastDraw = now;
        }
    }
    // A last draw after the loop shows every child finished.
    progress.draw(children, clock.nowMicros(), verify);
}

}  // namespace

bool writesToSeveral(const Invocation& inv) {
    // Only a write naming more than one --device, or giving --all-devices, goes to children; a
    // single --device stays a plain write.
    return inv.command == "write" && (inv.devices.size() > 1 || inv.hasFlag("--all-devices"));
}

// Builds one child's argument list: the global options given, a per-cable --log-file in place of
// --log, --device with this one cable, then write with --yes, --verify and --backup as given; e.g.
// with --verify and file F it ends "--device", D, "write", "--verify", "--", "F".
std::vector<std::string> writeChildArguments(const Invocation& inv, const std::string& executable,
                                             const std::string& device, const std::string& logFile) {
    std::vector<std::string> argv = {executable};
    const GlobalOptions& g = inv.global;
    if (!g.folder.empty()) argv.insert(argv.end(), {"--folder", g.folder});
    if (g.model >= 0) argv.insert(argv.end(), {"--model", std::to_string(g.model)});
    if (!g.lang.empty()) argv.insert(argv.end(), {"--lang", g.lang});
    if (!logFile.empty()) argv.insert(argv.end(), {"--log-file", logFile});
    else if (g.log) argv.push_back("--log");
    argv.insert(argv.end(), {"--device", device, "write"});
    for (const char* flag : {"--yes", "--verify"})
        if (inv.hasFlag(flag)) argv.push_back(flag);
    if (inv.hasFlag("--backup")) argv.insert(argv.end(), {"--backup", inv.value("--backup")});
    // The file comes last, after "--": a name that starts with a dash stays a name.
    argv.insert(argv.end(), {"--", inv.args.at(0)});
    return argv;
}

int commandWriteToSeveral(const Invocation& inv, Streams& io) {
    if (!inv.global.simulate.empty()) {
        tell(io, "the simulated door phone (--simulate) is one; to write to several, run simulate --pty once for each");
        return kExitUsage;
    }
    // No child may ask a question, so --yes is demanded here and is then passed on to each child.
    if (!inv.hasFlag("--yes")) {
        tell(io, "writing to several door phones asks nothing: confirm with --yes that the number of buttons on the"
                 " basic module is right; nothing was written");
        return kExitUsage;
    }
    const auto devices = cablesToWrite(inv, io);
    if (!devices) return kExitUsage;
    // No cable found for --all-devices counts as a device problem, not a usage error.
    if (devices->empty()) return kExitDevice;
    const std::string executable = ownExecutable();
    if (executable.empty()) {
        tell(io, "this program cannot find its own executable (/proc/self/exe); nothing was written");
        return kExitDevice;
    }
    InterruptWatch interrupts;
    Clock& clock = inv.env->clock;
    std::vector<Child> children;
    // With room reserved, no later emplace_back moves the children already started.
    children.reserve(devices->size());
    // Cables are listed only when logs are kept, since only cableName uses them.
    const std::vector<SerialDeviceInfo> cables = inv.global.log ? cablesOfModel(inv) : std::vector<SerialDeviceInfo>();
    for (const std::string& device : *devices) {
        Child& c = children.emplace_back();
        c.device = device;
        // children.size() - 1 is this child's place, so the first cable is place 0 and gets
        // "cable1" when it has no better name.
        if (inv.global.log) c.log = cableLogPath(inv.global, cableName(device, cables, children.size() - 1));
        c.startMicros = clock.nowMicros();
        // A child that cannot start is marked finished at once with kExitDevice and the start
        // error as its only line, so it shows as failed with 0.0 s.
        if (!c.process.start(writeChildArguments(inv, executable, device, c.log))) {
            c.lines.push_back("ostilctl: " + c.process.error());
            c.status = kExitDevice;
            c.endMicros = c.startMicros;
        }
    }
    const bool verify = inv.hasFlag("--verify");
    ProgressLines progress(io);
    collect(children, clock, progress, verify);

    // What each child said, under its cable's name, then the table.
    for (const Child& c : children)
        for (const std::string& line : c.lines) say(io.err, c.device, ": ", line);
    // Each column is as wide as its longest entry or its header.
    std::size_t width = std::string("Device").size();
    for (const Child& c : children) width = std::max(width, c.device.size());
    std::size_t resultWidth = std::string("Result").size();
    for (const Child& c : children) resultWidth = std::max(resultWidth, resultText(c.status, verify).size());
    say(io.out, padded("Device", width), "  ", padded("Result", resultWidth), "  Time");
    bool allWritten = true;
    for (const Child& c : children) {
        say(io.out, padded(c.device, width), "  ", padded(resultText(c.status, verify), resultWidth), "  ",
            seconds(c.endMicros - c.startMicros));
        allWritten = allWritten && c.status == kExitOk;
    }
    for (const Child& c : children)
        if (!c.log.empty()) say(io.out, "Log of ", c.device, ": ", c.log);
    // A signal seen during the run decides the exit status over the children's results, e.g.
    // signal 2 gives 130.
    if (const int sig = InterruptWatch::signal(); sig != 0) return 128 + sig;
    return allWritten ? kExitOk : kExitDevice;
}

}  // namespace ostil::cli
