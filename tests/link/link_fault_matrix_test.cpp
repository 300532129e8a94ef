// What a faulty link does to the programs, as one table: every fault of the line
// (silent, garbled, short and long replies, replies in two pieces, an "E", the
// cable pulled while reading and while writing, and no cable) against the door
// phone on the simulated bus in virtual time and behind a pseudo-terminal through
// the real tty backend, for the main window core and for ostilctl. Each run asserts
// the outcome (the window's one message, ostilctl's exit status and error line),
// that it ends within a bound of the program's time, that ostilctl leaves the file
// it was given as it was, and that the program works again once the fault is gone,
// with a pulled cable plugged back in at the same path.
//
// Over the pseudo-terminal the programs and the door phone run in real time on one
// stretched clock (see support/stretched_clock.h): the bounds are in that time, so
// a loaded machine makes the runs longer but not the figures asserted, and neither
// side's time-outs run out because the other was woken late.
#include "cli/cli.h"
#include "files/settings_file.h"
#include "link/cable_kinds.h"
#include "mainwindow/main_window.h"
#include "document/timer_loop.h"
#include "platform/tty_bus.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"
#include "support/installation.h"
#include "support/poll_recording_phone.h"
#include "support/scripted_user_interface.h"
#include "support/stretched_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace ostil {
namespace {

using Phone = PollRecordingPhone;

const char* const kNotConnected = "Communication error - Ostil DoorPhone is not connect";
const char* const kErrorReply = "Error in communication  ...E";
const char* const kNoAnswer = "no door phone answers on the \"VRDK\" cable";
const sim::DeviceDateTime kPhoneStart{2026, 5, 14, 9, 30, 0, 4};

enum class Line { Simulated, Pty };
enum class Program { Window, Ostilctl };
enum class Transfer { Read, Write };
enum class Outcome { Fails, GoesThrough };

struct FaultCase {
    const char* name;
    Transfer transfer;
    std::function<void(Phone&)> fault;
    std::function<void(Phone&)> mend;
    Outcome outcome;
    // When it fails: the start of the window's one message, ostilctl's exit status
    // and the reason in its error output.
    const char* windowSays = nullptr;
    int exitStatus = 0;
    const char* ostilctlSays = nullptr;
};

const auto plugBack = [](Phone& p) { p.setPlugged(true); };
const char* const kBadBlockWindow = "Error in data reading - EEPROM\r\n      - default data -";
const char* const kBadBlockOstilctl = "Error in data reading - EEPROM - default data -";

const FaultCase kCases[] = {
    {"Silent", Transfer::Read, [](Phone& p) { p.faults.silent = true; }, [](Phone& p) { p.faults.silent = false; },
     Outcome::Fails, kNotConnected, 3, kNoAnswer},
    // Every reply garbled at the block's marker (a status record at its last byte):
    // the protocol has no check sum, so garbage elsewhere in a block goes unseen.
    {"Garbage", Transfer::Read,
     [](Phone& p) {
         p.faults.garbleReplies = 1'000'000;
         p.faults.garbleAt = sim::DoorPhoneMemory::kMarkerPosition - 1;
     },
     [](Phone& p) { p.faults.garbleReplies = 0; }, Outcome::Fails, kBadBlockWindow, 3, kBadBlockOstilctl},
    {"Short", Transfer::Read, [](Phone& p) { p.faults.shortReplies = 1'000'000; },
     [](Phone& p) { p.faults.shortReplies = 0; }, Outcome::Fails, kNotConnected, 3, kNoAnswer},
    // A byte more with every reply, in one piece with its last byte: no reply ever
    // has the length the program waits for, so nothing is taken.
    {"Long", Transfer::Read,
     [](Phone& p) {
         p.faults.extraByteReplies = 1'000'000;
         p.faults.extraByte = 'V';
         p.faults.extraByteWithLast = true;
     },
     [](Phone& p) { p.faults.extraByteReplies = 0; }, Outcome::Fails, kNotConnected, 3, kNoAnswer},
    // Pieces with a pause between them make one reply.
    {"Split", Transfer::Read,
     [](Phone& p) {
         p.faults.splitReplies = 1'000'000;
         p.faults.splitPauseMicros = 30'000;
     },
     [](Phone& p) { p.faults.splitReplies = 0; }, Outcome::GoesThrough},
    {"ErrorReply", Transfer::Write, [](Phone& p) { p.faults.errorAtParam = {40, 1}; }, [](Phone&) {}, Outcome::Fails,
     kErrorReply, 3, kErrorReply},
    {"PulledMidRead", Transfer::Read, [](Phone& p) { p.faults.pullCableAfterBytes = 150; }, plugBack, Outcome::Fails,
     kNotConnected, 3, kNotConnected},
    {"PulledMidWrite", Transfer::Write, [](Phone& p) { p.faults.pullCableAfterBytes = 300; }, plugBack,
     Outcome::Fails, kNotConnected, 3, kNotConnected},
    {"NoCable", Transfer::Read, [](Phone& p) { p.setPlugged(false); }, plugBack, Outcome::Fails, kNotConnected, 3,
     kNoAnswer},
};

// Program time a failure may take, from the command to its message or exit.
constexpr std::int64_t kFailureBoundMs = 10'000;
// Real time runs this much slower for the programs over a pseudo-terminal.
constexpr int kPtySlower = 2;

// The door phone on a line of either kind; the programs get its clock and buses.
class DoorPhoneLine {
public:
    explicit DoorPhoneLine(Line line) {
        if (line == Line::Simulated) {
            virtualClock_ = std::make_unique<VirtualClock>();
            phone = std::make_shared<Phone>(link::kVrdkCable, kPhoneStart, virtualClock_->nowMicros());
            holdData();
            return;
        }
        stretchedClock_ = std::make_unique<StretchedClock>(kPtySlower);
        phone = std::make_shared<Phone>(link::kVrdkCable, kPhoneStart);
        holdData();
        bridge_ = std::make_unique<sim::PtyBridge>(phone, *stretchedClock_);
        // The name the adapter keeps across a pulled cable, as /dev/ttyUSB0 does.
        EXPECT_TRUE(bridge_->open(devices_.file("ttyUSB0"))) << bridge_->error();
        bridge_->start();
    }

    Clock& clock() { return virtualClock_ ? static_cast<Clock&>(*virtualClock_) : *stretchedClock_; }
    std::unique_ptr<DeviceBus> bus() {
        // No adapters of this machine: sysfs and /dev are an empty folder.
        if (bridge_) return std::make_unique<TtyBus>(bridge_->extraDevicesEntry(), noAdapters_.path(), noAdapters_.path());
        auto bus = std::make_unique<sim::SimulatedBus>(*virtualClock_);
        bus->attach(phone);
        return bus;
    }
    // Changes the door phone; the bridge's thread is held meanwhile.
    void change(const std::function<void(Phone&)>& what) {
        if (bridge_) bridge_->stop();
        what(*phone);
        if (bridge_) bridge_->start();
    }

    std::shared_ptr<Phone> phone;

private:
    // Pulse dialling: a read changes what the program shows.
    void holdData() { phone->memory().setParam(1, 1); }

    TempDir devices_;
    TempDir noAdapters_;
    std::unique_ptr<VirtualClock> virtualClock_;
    std::unique_ptr<StretchedClock> stretchedClock_;
    std::unique_ptr<sim::PtyBridge> bridge_;
};

// The main window core as OstilSet starts it, on the line, its timers run by the
// loop the command-line tool uses (real waits on a real clock).
struct WindowOnLine {
    explicit WindowOnLine(DoorPhoneLine& line) : bus(line.bus()) {
        installShippedData(folder.path());
        ui.defaultAnswer = form::Answer::Yes;  // the button-count question before a write
        window = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{
            line.clock(), *bus, ui, folder.path(), [](const std::string&) { return false; }});
        window->Forw({});
        loop = std::make_unique<document::TimerLoop>(line.clock(), *window);
    }
    std::string firmwarePanel() { return window->form().panel("StatusPanel1").caption(); }
    bool sees() {
        return loop->runUntil([this] { return firmwarePanel() == "Firmware: 2.52"; }, 20'000);
    }
    bool idle() {
        return !window->doorPhone().inTransferMode() && window->supervisorTimer().enabled() &&
               !window->doorPhone().numberHalfPending();
    }
    bool run(Transfer t) {
        window->form().userClick(t == Transfer::Read ? "Readparameters1" : "Writeparameters1");
        return loop->runUntil([this] { return idle(); }, 60'000);
    }

    std::unique_ptr<DeviceBus> bus;
    TempDir folder;
    form::ScriptedUserInterface ui;
    std::unique_ptr<mainwindow::MainWindow> window;
    std::unique_ptr<document::TimerLoop> loop;
};

// ostilctl run in-process on the line, in a program folder with the shipped data.
struct OstilctlOnLine {
    explicit OstilctlOnLine(DoorPhoneLine& line)
        : env{line.clock(), [&line](const cli::GlobalOptions&) { return line.bus(); }} {
        installShippedData(folder.path());
    }
    struct Result {
        int status;
        std::string err;
    };
    Result operator()(std::vector<std::string> args) {
        args.insert(args.begin(), {"--folder", folder.path(), "--model", "0"});
        std::ostringstream out, err;
        std::istringstream in;
        const int status = cli::run(args, cli::Streams{out, err, in, false, false}, &env);
        return {status, err.str()};
    }
    std::string path(const std::string& name) const { return folder.file(name); }
    std::string contents(const std::string& name) const {
        std::ifstream in(folder.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    cli::Environment env;
    TempDir folder;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

using Param = std::tuple<FaultCase, Line, Program>;

class LinkFault : public testing::TestWithParam<Param> {
protected:
    const FaultCase& fault() const { return std::get<0>(GetParam()); }
    Line lineKind() const { return std::get<1>(GetParam()); }

    void windowRun() {
        DoorPhoneLine line(lineKind());
        WindowOnLine w(line);
        ASSERT_TRUE(w.sees());
        line.change(fault().fault);
        const std::int64_t start = line.clock().nowMs();
        ASSERT_TRUE(w.run(fault().transfer));
        const std::int64_t took = line.clock().nowMs() - start;
        const std::string taken = files::encodeSettingsFile(w.window->form());
        const bool failed = !w.ui.messages.empty();
        EXPECT_EQ(failed, fault().outcome == Outcome::Fails);
        if (failed) {
            ASSERT_EQ(w.ui.messages.size(), 1u);
            // The message, then what to do about it.
            EXPECT_EQ(w.ui.messages[0].text.rfind(fault().windowSays, 0), 0u) << w.ui.messages[0].text;
            EXPECT_LT(took, kFailureBoundMs);
        }

        // Mended (a pulled cable back at its path), the status shows again after
        // the supervisor's next look, and the transfer goes through.
        line.change(fault().mend);
        w.loop->runFor(w.window->supervisorTimer().interval());
        ASSERT_TRUE(w.sees());
        w.ui.messages.clear();
        ASSERT_TRUE(w.run(fault().transfer));
        EXPECT_TRUE(w.ui.messages.empty()) << w.ui.messages[0].text;
        // A read that went through despite the fault took what a clean one takes.
        if (!failed && fault().transfer == Transfer::Read) {
            EXPECT_TRUE(files::encodeSettingsFile(w.window->form()) == taken) << "the values read differ";
        }
    }

    void ostilctlRun() {
        DoorPhoneLine line(lineKind());
        OstilctlOnLine ostilctl(line);
        std::vector<std::string> command;
        std::string before;
        if (fault().transfer == Transfer::Read) {
            command = {"read", ostilctl.path("a.BVS")};
            before = "the earlier file";
            std::ofstream(ostilctl.path("a.BVS"), std::ios::binary) << before;
        } else {
            ASSERT_EQ(ostilctl({"new", ostilctl.path("a.BVS")}).status, 0);
            command = {"write", ostilctl.path("a.BVS"), "--yes"};
            before = ostilctl.contents("a.BVS");
        }
        line.change(fault().fault);
        const std::int64_t start = line.clock().nowMs();
        const auto r = ostilctl(command);
        const std::int64_t took = line.clock().nowMs() - start;
        const bool failed = r.status != 0;
        EXPECT_EQ(failed, fault().outcome == Outcome::Fails);
        if (failed) {
            EXPECT_EQ(r.status, fault().exitStatus) << r.err;
            EXPECT_NE(r.err.find(fault().ostilctlSays), std::string::npos) << r.err;
            EXPECT_TRUE(ostilctl.contents("a.BVS") == before) << "the file was changed";
            EXPECT_LT(took, kFailureBoundMs);
        } else {
            EXPECT_EQ(r.err, "");
        }

        // A read that went through despite the fault wrote what a clean one writes
        // (on the simulated bus, in virtual time: the same door phone's file).
        if (!failed && fault().transfer == Transfer::Read) {
            DoorPhoneLine clean(Line::Simulated);
            OstilctlOnLine reference(clean);
            ASSERT_EQ(reference({"read", reference.path("a.BVS")}).status, 0);
            EXPECT_TRUE(ostilctl.contents("a.BVS") == reference.contents("a.BVS")) << "the file read differs";
        }
        // Mended (a pulled cable back at its path), the door phone answers again.
        line.change(fault().mend);
        const auto status = ostilctl({"status"});
        EXPECT_EQ(status.status, 0) << status.err;
    }
};

TEST_P(LinkFault, EndsClearlyInTimeAndTheLineWorksAgain) {
    if (std::get<2>(GetParam()) == Program::Window) windowRun();
    else ostilctlRun();
}

std::string caseName(const testing::TestParamInfo<Param>& info) {
    const auto& [c, line, program] = info.param;
    return std::string(c.name) + (line == Line::Pty ? "_OverPty" : "_Simulated") +
           (program == Program::Window ? "_Window" : "_Ostilctl");
}

INSTANTIATE_TEST_SUITE_P(Matrix, LinkFault,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(Line::Simulated, Line::Pty),
                                          testing::Values(Program::Window, Program::Ostilctl)),
                         caseName);

// A status reply that comes short is dropped by the next poll's flush, one poll a
// supervisor period: never a second poll while an answer may still be arriving.
TEST(ShortStatusReply, OnePollAPeriodOverThePseudoTerminal) {
    DoorPhoneLine line(Line::Pty);
    line.change([](Phone& p) { p.faults.shortReplies = 1'000'000; });
    OstilctlOnLine ostilctl(line);
    EXPECT_EQ(ostilctl({"status"}).status, 3);
    std::vector<std::int64_t> polls;
    line.change([&polls](Phone& p) { polls = p.polls; });
    ASSERT_GE(polls.size(), 2u);
    for (std::size_t i = 1; i < polls.size(); ++i) EXPECT_GE(polls[i] - polls[i - 1], 500'000) << "poll " << i;
}

}  // namespace
}  // namespace ostil
